/*
 * Passes pointer and drop events to the child items of one layer, and draws those items near the
 * shown part. Controllers report points in the layer's coordinates; the handlers find the item,
 * convert the point and call it, while weak holders remember which item is pressed, hovered,
 * dragged over or last clicked. Drawing goes straight to the children until a shown part is set or
 * when the renderer is not Cairo's, and through tiles otherwise. After a tiled frame, idle-time
 * frames fill in missing tiles and then paint those one scroll step ahead.
 */
#include "views/map/gtk/GtkItemLayer.h"

#include <glibmm/main.h>
#include <gtkmm/droptarget.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/gesturedrag.h>
#include <sigc++/adaptors/track_obj.h>

#include <chrono>
#include <vector>

#include "views/map/drawing/MapItemShadow.h"
#include "views/map/gtk/GtkItemShadow.h"

namespace weft {

namespace {

// Where a child of the layer may draw: its allocation and its shadow, with a little room, for
// a blur reaches about one and a half times its radius.
SRect DrawnBounds(Gtk::Widget& child) {
    constexpr double kRoom = 4;
    Gtk::Allocation const at = child.get_allocation();
    SRect drawn(at.get_x(), at.get_y(), at.get_x() + at.get_width(), at.get_y() + at.get_height());
    if (auto const* caster = dynamic_cast<ShadowCaster const*>(&child)) {
        ItemShadow const& shadow = caster->shadow();
        if (shadow.opacity > 0 && !shadow.rect.IsEmpty()) {
            SRect cast = shadow.rect;
            // The shadow's rectangle is in the child's coordinates, so the child's position is
            // added. For a child at x 50 to 150 with a shadow rectangle 0 to 100, offset 2 and
            // radius 3, the cast spans 52 to 152, then 46 to 158 once inflated, and the result
            // with its room is 42 to 162.
            cast.Offset(at.get_x() + shadow.offset.x, at.get_y() + shadow.offset.y);
            cast.Inflate(2 * shadow.radius, 2 * shadow.radius);
            drawn = drawn.Union(cast);
        }
    }
    drawn.Inflate(kRoom, kRoom);
    return drawn;
}

// The event's point in the widget, as the toolkit works out the point it gives the widget's own
// controllers: from the window's point, in the toolkit's single precision. Through the layer's
// point it can land a hair off where a frame lies a hair off whole points, and a menu popped up
// at the point, truncated to whole pixels, a pixel off.
bool EventPointIn(GtkEventController* controller, Gtk::Widget& widget, double& x, double& y) {
    GdkEvent* event = controller != nullptr ? gtk_event_controller_get_current_event(controller) : nullptr;
    double eventX = 0;
    double eventY = 0;
    // Without a current event or a position in it, the caller falls back to subtracting the
    // child's place in the layer.
    if (event == nullptr || !gdk_event_get_position(event, &eventX, &eventY)) return false;
    GtkNative* native = gtk_native_get_for_surface(gdk_event_get_surface(event));
    if (native == nullptr) return false;
    double surfaceX = 0;
    double surfaceY = 0;
    // Event positions are relative to the surface, which may also hold the window's shadow; taking
    // off this transform gives the point in the native widget.
    gtk_native_get_surface_transform(native, &surfaceX, &surfaceY);
    graphene_point_t const at = GRAPHENE_POINT_INIT(float(eventX - surfaceX), float(eventY - surfaceY));
    graphene_point_t in;
    if (!gtk_widget_compute_point(GTK_WIDGET(native), widget.gobj(), &at, &in)) return false;
    x = in.x;
    y = in.y;
    return true;
}

// How long a frame at rest paints the tiles of the step to come before it lets the next frame
// in; a tile takes a few milliseconds.
constexpr std::chrono::milliseconds kAheadSlice(4);

// False as well while the widget has no native or no renderer yet, so such a widget is drawn
// without tiles.
bool DrawnByCairo(Gtk::Widget& widget) {
    GtkNative* native = gtk_widget_get_native(widget.gobj());
    GskRenderer* renderer = native != nullptr ? gtk_native_get_renderer(native) : nullptr;
    return renderer != nullptr && GSK_IS_CAIRO_RENDERER(renderer);
}

}  // namespace

GtkItemLayerClass::GtkItemLayerClass()
    : Glib::ExtraClassInit([](void* klass, void*) {
          // Picking tries the children before it asks the widget itself, so items are still found
          // and only the empty space between them lets the pointer through.
          GTK_WIDGET_CLASS(klass)->contains = [](GtkWidget*, double, double) -> gboolean { return FALSE; };
      }) {}

GtkItemLayer::HeldChild::HeldChild() {
    g_weak_ref_init(&ref_, nullptr);
}

GtkItemLayer::HeldChild::~HeldChild() {
    g_weak_ref_clear(&ref_);
}

// Null clears the holder, after which it yields no child.
void GtkItemLayer::HeldChild::hold(Gtk::Widget* child) {
    g_weak_ref_set(&ref_, child != nullptr ? child->gobj() : nullptr);
}

Gtk::Widget* GtkItemLayer::HeldChild::in(Gtk::Widget& layer) const {
    // The weak reference hands out a strong one, or null once the object is gone, so it has to be
    // released again below.
    GObject* object = static_cast<GObject*>(g_weak_ref_get(&ref_));
    if (object == nullptr) return nullptr;
    // The layer keeps its children alive.
    g_object_unref(object);
    GtkWidget* child = GTK_WIDGET(object);
    // A child moved to another parent is still alive, so the parent is checked too.
    return gtk_widget_get_parent(child) == layer.gobj() ? Glib::wrap(child) : nullptr;
}

GtkItemLayer::Handling::Handling(GtkItemLayer& layer, Gtk::EventController& controller)
    : layer_(layer), before_(layer.handling_) {
    // The previous controller is kept and put back at the end, so a handler that runs inside
    // another leaves the outer one's event in place.
    layer.handling_ = controller.gobj();
}

GtkItemLayer::Handling::~Handling() {
    layer_.handling_ = before_;
}

// The name gives the layer a registered type of its own, so the changed class function does not
// touch other fixed containers.
GtkItemLayer::GtkItemLayer() : Glib::ObjectBase("WeftItemLayer") {
    addControllers();
}

void GtkItemLayer::addControllers() {
    auto click = Gtk::GestureClick::create();
    // The handlers capture the bare controller: a counted pointer held by its own signal would
    // keep the controller alive for good.
    click->signal_pressed().connect([this, click = click.get()](int clicks, double x, double y) {
        Handling const handling(*this, *click);
        pressed(clicks, x, y, click->get_current_event_state());
    });
    click->signal_released().connect([this, click = click.get()](int, double x, double y) {
        Handling const handling(*this, *click);
        released(x, y, click->get_current_event_state());
    });
    add_controller(click);

    auto menu = Gtk::GestureClick::create();
    menu->set_button(GDK_BUTTON_SECONDARY);
    menu->signal_pressed().connect([this, menu = menu.get()](int, double x, double y) {
        Handling const handling(*this, *menu);
        rightPressed(x, y, menu->get_current_event_state());
    });
    add_controller(menu);

    // A press that became a drag is no click: its release comes only as the drag's end.
    auto drag = Gtk::GestureDrag::create();
    drag->signal_drag_update().connect([this, drag = drag.get()](double dx, double dy) {
        double x = 0;
        double y = 0;
        Handling const handling(*this, *drag);
        // The gesture reports offsets from where it began: a start at (40, 30) with an offset of
        // (5, -2) is the point (45, 28).
        if (drag->get_start_point(x, y)) dragged(x + dx, y + dy, drag->get_current_event_state());
    });
    drag->signal_drag_end().connect([this, drag = drag.get()](double dx, double dy) {
        double x = 0;
        double y = 0;
        Handling const handling(*this, *drag);
        if (drag->get_start_point(x, y)) released(x + dx, y + dy, drag->get_current_event_state());
    });
    add_controller(drag);

    auto motion = Gtk::EventControllerMotion::create();
    auto moved = [this, motion = motion.get()](double x, double y) {
        Handling const handling(*this, *motion);
        pointerMoved(x, y);
    };
    motion->signal_enter().connect(moved);
    motion->signal_motion().connect(moved);
    motion->signal_leave().connect([this] { pointerLeft(); });
    add_controller(motion);

    auto target = Gtk::DropTarget::create(G_TYPE_STRING, Gdk::DragAction::COPY);
    auto over = [this, target = target.get()](double x, double y) {
        Handling const handling(*this, *target);
        // An empty action tells the drag's source that nothing here takes the text. Entering and
        // moving share this handler, since dragMoved works out by itself when an item is new.
        return dragMoved(x, y) ? Gdk::DragAction::COPY : Gdk::DragAction{};
    };
    target->signal_enter().connect(over, false);
    target->signal_motion().connect(over, false);
    target->signal_leave().connect([this] { dragLeft(); });
    target->signal_drop().connect(
        [this, target = target.get()](Glib::ValueBase const& value, double x, double y) {
            if (!G_VALUE_HOLDS_STRING(value.gobj())) return false;
            Handling const handling(*this, *target);
            char const* text = g_value_get_string(value.gobj());
            return dropped(text != nullptr ? text : "", x, y);
        },
        false);
    add_controller(target);
}

// Returns an empty result for null or for a child that is no LayerItem, so callers need to test
// only the item.
GtkItemLayer::Reached GtkItemLayer::reach(Gtk::Widget* child, double x, double y) {
    auto* item = dynamic_cast<LayerItem*>(child);
    if (item == nullptr) return {};
    Reached reached{child, item, 0, 0};
    if (EventPointIn(handling_, *child, reached.x, reached.y)) return reached;
    double left = 0;
    double top = 0;
    // Outside a controller's handler there is no event to read. The layer's point (120, 80) over a
    // child placed at (100, 50) then becomes (20, 30).
    get_child_position(*child, left, top);
    reached.x = x - left;
    reached.y = y - top;
    return reached;
}

GtkItemLayer::Reached GtkItemLayer::itemAt(double x, double y) {
    GtkWidget* picked = gtk_widget_pick(Gtk::Widget::gobj(), x, y, GTK_PICK_DEFAULT);
    // The pick may land on a widget deep inside an item, so this climbs to the ancestor that is
    // the layer's direct child.
    while (picked != nullptr && gtk_widget_get_parent(picked) != Gtk::Widget::gobj())
        picked = gtk_widget_get_parent(picked);
    return picked != nullptr ? reach(Glib::wrap(picked), x, y) : Reached();
}

void GtkItemLayer::pressed(int clicks, double x, double y, Gdk::ModifierType state) {
    Reached const at = itemAt(x, y);
    pressed_.hold(at.widget);
    // Set before the item is called, so that a drag or release arriving during its handler is
    // already accepted.
    pressOpen_ = at.item != nullptr;
    if (at.item == nullptr) return;
    // A click on another item is its first: the layer's gesture counts on over items.
    if (clicks == 1 || clicked_.in(*this) != at.widget) clicksBefore_ = clicks - 1;
    clicked_.hold(at.widget);
    at.item->pressed(clicks - clicksBefore_, at.x, at.y, state);
}

void GtkItemLayer::dragged(double x, double y, Gdk::ModifierType state) {
    if (!pressOpen_) return;
    // The point is converted for the pressed item wherever the pointer is now, so it may lie
    // outside the item. If the item has gone, nothing is called.
    if (Reached const at = reach(pressed_.in(*this), x, y); at.item != nullptr)
        at.item->dragged(at.x, at.y, state);
}

void GtkItemLayer::released(double x, double y, Gdk::ModifierType state) {
    if (!pressOpen_) return;
    // Both the click's release and the drag's end arrive here. Closing the press first makes the
    // second of them do nothing, even if it comes while the item is handling the first.
    pressOpen_ = false;
    if (Reached const at = reach(pressed_.in(*this), x, y); at.item != nullptr)
        at.item->released(at.x, at.y, state);
}

void GtkItemLayer::rightPressed(double x, double y, Gdk::ModifierType state) {
    if (Reached const at = itemAt(x, y); at.item != nullptr) at.item->rightPressed(at.x, at.y, state);
}

void GtkItemLayer::pointerMoved(double x, double y) {
    // The pressed item holds the pointer till the release, as a grab does.
    if (pressOpen_) {
        if (Reached const at = reach(pressed_.in(*this), x, y); at.item != nullptr)
            at.item->pointerMoved(at.x, at.y);
        return;
    }
    Reached const at = itemAt(x, y);
    // The item test matters: over empty space both sides could be null and would compare equal.
    if (at.item != nullptr && hovered_.in(*this) == at.widget) {
        at.item->pointerMoved(at.x, at.y);
        return;
    }
    // The old item is left before the new one is entered, and the new one is recorded before its
    // handler runs.
    pointerLeft();
    hovered_.hold(at.widget);
    if (at.item != nullptr) at.item->pointerEntered(at.x, at.y);
}

void GtkItemLayer::pointerLeft() {
    if (auto* item = dynamic_cast<LayerItem*>(hovered_.in(*this))) item->pointerLeft();
    // Clearing the holder keeps a second leave from reaching the same item.
    hovered_.hold(nullptr);
}

bool GtkItemLayer::dragMoved(double x, double y) {
    Reached const at = itemAt(x, y);
    // An item already under the drag is asked again at each move, as its answer may depend on the
    // point; a new one is asked through dragEntered after the old one is left.
    if (at.item != nullptr && dragOver_.in(*this) == at.widget) return at.item->dragMoved(at.x, at.y);
    dragLeft();
    dragOver_.hold(at.widget);
    return at.item != nullptr && at.item->dragEntered(at.x, at.y);
}

void GtkItemLayer::dragLeft() {
    if (auto* item = dynamic_cast<LayerItem*>(dragOver_.in(*this))) item->dragLeft();
    dragOver_.hold(nullptr);
}

bool GtkItemLayer::dropped(std::string const& text, double x, double y) {
    Reached const at = itemAt(x, y);
    // The item is looked up afresh at the drop point, without relying on the one last dragged
    // over.
    return at.item != nullptr && at.item->dropped(text, at.x, at.y);
}

void GtkItemLayer::setShown(SRect const& rect) {
    // An unchanged part asks for no frame, so repeated reports of the same scroll position cost
    // nothing.
    if (shown_ == rect) return;
    shown_ = rect;
    queue_draw();
}

void GtkItemLayer::showsMap(bool map) {
    if (map == showingMap_) return;
    showingMap_ = map;
    if (map) {
        // The other view's tiles are dropped here, and only the map's survive a switch.
        tiles_ = std::move(mapTiles_);
        mapTiles_.clear();
        tiles_.showAfresh();
    } else {
        mapTiles_ = std::move(tiles_);
        tiles_.clear();
    }
    // A step is the movement between two frames of the same view, so neither the last part nor the
    // step may carry over to another.
    drawnShown_.reset();
    step_.reset();
    queue_draw();
}

// The children near the shown part, snapshot only when the tiles ask for their nodes.
class GtkItemLayer::NearChildren : public ItemTiles::Items {
public:
    explicit NearChildren(GtkItemLayer& layer) : layer_(layer) {}
    void add(Gtk::Widget& child, SRect const& reach) {
        children_.push_back(&child);
        reaches_.push_back(reach);
        nodes_.emplace_back();
        asked_.push_back(false);
    }
    std::size_t Count() const override { return children_.size(); }
    SRect Reach(std::size_t item) const override { return reaches_[item]; }
    // The node is made at most once per item for this object's lifetime. The flag is separate from
    // the node because an item that draws nothing gives a null node, which would otherwise be
    // asked for again each time.
    GskRenderNode* Node(std::size_t item) override {
        if (!asked_[item]) {
            asked_[item] = true;
            GtkSnapshot* own = gtk_snapshot_new();
            gtk_widget_snapshot_child(layer_.Gtk::Widget::gobj(), children_[item]->gobj(), own);
            nodes_[item].reset(gtk_snapshot_free_to_node(own));
        }
        return nodes_[item].get();
    }

private:
    // The layer and children are held bare, so this object must not outlive the drawing pass it is
    // built for.
    GtkItemLayer& layer_;
    std::vector<Gtk::Widget*> children_;
    std::vector<SRect> reaches_;
    std::vector<RenderNodeRef> nodes_;
    std::vector<bool> asked_;
};

void GtkItemLayer::snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const& snapshot) {
    if (!shown_ || !DrawnByCairo(*this)) {
        // Tiles left from an earlier tiled frame would not follow what is drawn here, so they go,
        // and the next tiled frame starts with no earlier part to measure a step from.
        tiles_.clear();
        drawnShown_.reset();
        for (Gtk::Widget* child = get_first_child(); child != nullptr; child = child->get_next_sibling())
            if (!shown_ || DrawnBounds(*child).Overlaps(*shown_)) snapshot_child(*child, snapshot);
        return;
    }
    NearChildren near = nearChildren(*shown_);
    int const scale = get_scale_factor();
    if (RenderNodeRef const node = tiles_.draw(near, *shown_, scale))
        gtk_snapshot_append_node(snapshot->gobj(), node.get());
    stepped(scale);
}

// Called only after tiles were drawn, when the shown part is known to be set.
void GtkItemLayer::stepped(int scale) {
    SRect const shown = *shown_;
    // The mark is read and cleared at once, so it counts for a single frame.
    bool const atRest = restFrame_;
    restFrame_ = false;
    // The cases run in order: a fresh step puts off all extra painting, missing tiles of the shown
    // part come next, and tiles ahead are painted only once the view is whole and unmoved.
    if (std::optional<SPoint> const step =
            drawnShown_ ? ItemTiles::Step(*drawnShown_, shown) : std::nullopt) {
        // The new step replaces the old, and whatever was painted ahead for that one no longer
        // counts.
        step_ = step;
        aheadPainted_ = false;
        // Once the items near the view are made for this step, in a frame of its own: only a
        // frame has every item placed.
        askFrameAtRest();
    } else if (!tiles_.whole(shown)) {
        // A view shown afresh: the rest of its tiles, a slice a frame at rest.
        if (atRest) {
            NearChildren near = nearChildren(shown);
            tiles_.paintAhead(near, shown, scale, ItemTiles::Clock::now() + kAheadSlice);
        }
        // Then, after a step, the tiles of the next.
        if (!tiles_.whole(shown) || (step_ && !aheadPainted_)) askFrameAtRest();
    } else if (drawnShown_ && *drawnShown_ == shown && !aheadPainted_ && !aheadAsked_ && step_) {
        SRect next = shown;
        // The next step is taken to repeat the last: with 0 to 600 shown and a step of 100 down,
        // the part painted ahead is 100 to 700.
        next.Offset(step_->x, step_->y);
        NearChildren near = nearChildren(next);
        // Painting stops at the deadline, and an unfinished part is taken up again in another
        // frame at rest.
        aheadPainted_ = tiles_.paintAhead(near, next, scale, ItemTiles::Clock::now() + kAheadSlice);
        if (!aheadPainted_) askFrameAtRest();
    }
    // Recorded last, since the comparisons above need the part of the frame before.
    drawnShown_ = shown;
}

GtkItemLayer::NearChildren GtkItemLayer::nearChildren(SRect const& part) {
    // Tiles are painted whole, with the items near the view in their part not shown yet.
    NearChildren near(*this);
    SRect const reached = ItemTiles::Reached(part);
    for (Gtk::Widget* child = get_first_child(); child != nullptr; child = child->get_next_sibling())
        if (SRect const drawn = DrawnBounds(*child); drawn.Overlaps(reached)) near.add(*child, drawn);
    return near;
}

void GtkItemLayer::askFrameAtRest() {
    // One request stands at a time, so several callers in a row still lead to a single frame.
    if (aheadAsked_) return;
    aheadAsked_ = true;
    // Tracking the layer drops the callback if the layer is destroyed before the loop gets to it.
    Glib::signal_idle().connect_once(sigc::track_object(
                                         [this] {
                                             aheadAsked_ = false;
                                             restFrame_ = true;
                                             queue_draw();
                                         },
                                         *this),
                                     Glib::PRIORITY_LOW);
}

}  // namespace weft
