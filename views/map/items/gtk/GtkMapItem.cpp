#include "views/map/items/gtk/GtkMapItem.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/separator.h>
#include <gtkmm/window.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "foundation/graphics/DC.h"
#include "foundation/menus/Menu.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/gtk/GdkModifiers.h"
#include "views/map/gtk/GtkItemShadow.h"
#include "views/map/items/ItemDragPolicy.h"
#include "views/map/items/MapItemController.h"
#include "views/map/items/MapItemGeometry.h"
#include "views/map/items/MapItemView.h"
#include "views/map/items/gtk/FirstNoteFrame.h"
#include "views/map/items/gtk/GtkItemField.h"

namespace weft {

namespace {

constexpr char kDroppedType[] = "text/plain;charset=utf-8";

// The widget's part in the pick: only where the item view's hit test takes the point.
gboolean Contains(GtkWidget* widget, double x, double y) {
    auto* item = dynamic_cast<GtkMapItem*>(Glib::wrap(widget));
    MapItemView* view = item != nullptr ? item->view() : nullptr;
    if (view == nullptr) return FALSE;
    SRect const frame = view->Frame();
    return view->hitTest(SPoint(x + frame.Left(), y + frame.Top())) != MapItemView::Hit::kNone;
}

// How far past whole pixels of the screen a place lies, in Cairo's steps of a 256th of a pixel:
// a place reached by another sum, a move by whole pixels, lies as far past them though its
// fraction differs in the last bits.
double PastPixels(double at, int scale) {
    double const steps = std::round((at * scale - std::floor(at * scale)) * 256);
    return std::fmod(steps, 256) / 256 / scale;
}

// Drawn by Cairo, where the item lies on the screen's pixels; the map's layer itself lies on
// whole pixels.
std::optional<ShadowPicture> PictureOf(Gtk::Widget& item) {
    GtkNative* native = gtk_widget_get_native(item.gobj());
    GskRenderer* renderer = native != nullptr ? gtk_native_get_renderer(native) : nullptr;
    if (renderer == nullptr || !GSK_IS_CAIRO_RENDERER(renderer)) return std::nullopt;
    int const scale = item.get_scale_factor();
    double x = 0;
    double y = 0;
    if (auto* fixed = dynamic_cast<Gtk::Fixed*>(item.get_parent())) fixed->get_child_position(item, x, y);
    return ShadowPicture{scale, SPoint(PastPixels(x, scale), PastPixels(y, scale))};
}

void InitClass(void* klass, void*) {
    GTK_WIDGET_CLASS(klass)->contains = &Contains;
    // A note: its drawing and its fields, named after its title.
    gtk_widget_class_set_accessible_role(GTK_WIDGET_CLASS(klass), GTK_ACCESSIBLE_ROLE_GROUP);
}

}  // namespace

GtkMapItemClass::GtkMapItemClass() : Glib::ExtraClassInit(&InitClass) {}

std::shared_ptr<MapItemController> GtkMapItem::MakeController(std::unique_ptr<ItemDragPolicy> drag) {
    auto item = std::make_unique<GtkMapItem>();
    GtkMapItem* widget = item.get();
    auto name = std::make_unique<GtkItemField>();
    auto subtitle = std::make_unique<GtkItemField>();
    auto caption = std::make_unique<GtkItemField>();
    for (GtkItemField* field : {name.get(), subtitle.get(), caption.get()}) widget->adopt(*field);
    // Assistive technologies name the item after its title.
    name->setNamesHost();
    ItemWidgets widgets;
    widgets.surface = std::move(item);
    widgets.name = std::move(name);
    widgets.subtitle = std::move(subtitle);
    widgets.caption = std::move(caption);
    auto controller = MapItemController::Make(std::move(widgets), std::move(drag));
    widget->view_ = controller->itemView();
    return controller;
}

GtkMapItem::GtkMapItem() : Glib::ObjectBase("WeftMapItem") {
    set_focusable(true);
}

GtkMapItem::~GtkMapItem() {
    // Focus moves while the widget goes; it may reach the view no more.
    view_ = nullptr;
    if (menu_ != nullptr) menu_->unparent();
    if (get_parent() != nullptr) unparent();
}

void GtkMapItem::adopt(GtkItemField& field) {
    field.setHost(*this);
}

SPoint GtkMapItem::inMap(double x, double y) const {
    SRect const frame = view_ != nullptr ? view_->Frame() : SRect();
    return SPoint(frame.Left() + x, frame.Top() + y);
}

void GtkMapItem::pointerMoved(double x, double y) {
    MapItemGeometry* geometry = view_ != nullptr ? view_->geometry() : nullptr;
    if (geometry == nullptr) return;
    auto const& rects = geometry->cursorRects();
    auto over = std::find_if(rects.rbegin(), rects.rend(),
                             [x, y](CursorRect const& r) { return r.rect.HitBy(SPoint(x, y)); });
    set_cursor(Glib::ustring(over != rects.rend() ? over->cursor : std::string()));
}

// The widget reaches the view's frame only at the next layout, and a drag moves the frame
// under the pointer: the point goes through the layer the items lie on, whose coordinates are
// the map's.
SPoint GtkMapItem::inView(double x, double y) {
    Gtk::Widget* layer = get_parent();
    double inLayerX = x;
    double inLayerY = y;
    if (view_ == nullptr || layer == nullptr || !translate_coordinates(*layer, x, y, inLayerX, inLayerY))
        return SPoint(x, y);
    SRect const frame = view_->Frame();
    return SPoint(inLayerX - frame.Left(), inLayerY - frame.Top());
}

void GtkMapItem::pressed(int clicks, double x, double y, Gdk::ModifierType state) {
    pressOpen_ = true;
    if (view_ != nullptr) view_->mouseDown({inView(x, y), ModifiersOf(state), clicks});
}

void GtkMapItem::rightPressed(double x, double y, Gdk::ModifierType state) {
    if (view_ != nullptr) view_->rightMouseDown({inView(x, y), ModifiersOf(state), 1});
}

void GtkMapItem::dragged(double x, double y, Gdk::ModifierType state) {
    if (view_ != nullptr) view_->mouseDragged({inView(x, y), ModifiersOf(state), 1});
}

void GtkMapItem::released(double x, double y, Gdk::ModifierType state) {
    // The click and the drag both report the one release.
    if (!pressOpen_) return;
    pressOpen_ = false;
    if (view_ != nullptr) view_->mouseUp({inView(x, y), ModifiersOf(state), 1});
}

void GtkMapItem::pointerEntered(double x, double y) {
    if (view_ == nullptr) return;
    if (view_->geometry() != nullptr) view_->geometry()->resetCursorRects();
    view_->mouseEntered();
    pointerMoved(x, y);
}

void GtkMapItem::pointerLeft() {
    if (view_ != nullptr) view_->mouseExited();
}

bool GtkMapItem::dragEntered(double x, double y) {
    MapItemController* controller = view_ != nullptr ? view_->controller() : nullptr;
    return controller != nullptr && controller->draggingEntered({{kDroppedType, {}}, inMap(x, y)}) != 0;
}

bool GtkMapItem::dragMoved(double x, double y) {
    MapItemController* controller = view_ != nullptr ? view_->controller() : nullptr;
    if (controller == nullptr) return false;
    controller->draggingUpdated({{kDroppedType, {}}, inMap(x, y)});
    return true;
}

void GtkMapItem::dragLeft() {
    if (view_ != nullptr && view_->controller() != nullptr) view_->controller()->draggingExited();
}

bool GtkMapItem::dropped(std::string const& text, double x, double y) {
    MapItemController* controller = view_ != nullptr ? view_->controller() : nullptr;
    return controller != nullptr && controller->performDragOperation({{kDroppedType, text}, inMap(x, y)});
}

void GtkMapItem::on_state_flags_changed(Gtk::StateFlags previous) {
    Gtk::Fixed::on_state_flags_changed(previous);
    bool const had = (previous & Gtk::StateFlags::FOCUS_WITHIN) == Gtk::StateFlags::FOCUS_WITHIN;
    bool const has = (get_state_flags() & Gtk::StateFlags::FOCUS_WITHIN) == Gtk::StateFlags::FOCUS_WITHIN;
    if (view_ == nullptr || had == has) return;
    if (has)
        view_->becomeFirstResponder();
    else
        view_->resignFirstResponder();
}

void GtkMapItem::FrameChanged(SRect const& frame) {
    int const width = static_cast<int>(frame.Width());
    int const height = static_cast<int>(frame.Height());
    set_size_request(width, height);
    if (auto* fixed = dynamic_cast<Gtk::Fixed*>(get_parent())) fixed->move(*this, frame.Left(), frame.Top());
    // A shadow drawn as a picture is made for where the item lies past whole pixels.
    int const scale = get_scale_factor();
    if (shadow_.opacity > 0 && (PastPixels(frame.Left(), scale) != PastPixels(placed_.x, scale) ||
                                PastPixels(frame.Top(), scale) != PastPixels(placed_.y, scale)))
        redraw();
    placed_ = frame.TopLeft();
}

void GtkMapItem::Removed() {
    if (get_parent() != nullptr) unparent();
}

bool GtkMapItem::IsKeyWindow() const {
    auto const* window = dynamic_cast<Gtk::Window const*>(get_root());
    return window != nullptr && window->is_active();
}

void GtkMapItem::SetShadow(ItemShadow shadow) {
    shadow_ = std::move(shadow);
    redraw();
}

void GtkMapItem::SetTitleBlur(double radius) {
    if (radius == titleBlur_) return;
    titleBlur_ = radius;
    redraw();
}

GskRenderNode* GtkMapItem::drawing() {
    int width = 0;
    int height = 0;
    get_size_request(width, height);
    if (view_ == nullptr || width <= 0 || height <= 0) return nullptr;
    GtkSnapshot* own = gtk_snapshot_new();
    graphene_rect_t const bounds = GRAPHENE_RECT_INIT(0, 0, float(width), float(height));
    cairo_t* cg = gtk_snapshot_append_cairo(own, &bounds);
    {
        QuartzDC dc(cg);
        // The renderer replays the recording at the screen's scale.
        dc.SetReplayScale(get_scale_factor());
        view_->draw(dc);
    }
    cairo_destroy(cg);
    FirstNoteFrameDrawn();
    return gtk_snapshot_free_to_node(own);
}

void GtkMapItem::redraw() {
    ++redraws_;
    queue_draw();
}

GtkMapItem::SnapshotFrom GtkMapItem::snapshotFrom() {
    SnapshotFrom from;
    from.redraws = redraws_;
    from.scale = get_scale_factor();
    get_size_request(from.width, from.height);
    from.picture = PictureOf(*this);
    // A field without a font of its own takes the widget's, which the desktop may change.
    PangoContext* text = get_pango_context()->gobj();
    from.font = pango_font_description_hash(pango_context_get_font_description(text));
    from.resolution = pango_cairo_context_get_resolution(text);
    // A selected note's controls are drawn as the window has the focus or not.
    LayoutInfo const* record = view_ != nullptr ? view_->Info() : nullptr;
    from.activeLook = record != nullptr && record->IsSelected() && IsKeyWindow();
    return from;
}

void GtkMapItem::snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const& snapshot) {
    // A field being edited, or the menu, is a widget of its own, whose drawing the item does
    // not know of: it is drawn afresh each time.
    if (get_first_child() != nullptr) {
        keptFrom_.reset();
        kept_.reset();
        snapshotItem(*snapshot, PictureOf(*this));
        return;
    }
    SnapshotFrom const from = snapshotFrom();
    if (keptFrom_ != from) {
        Glib::RefPtr<Gtk::Snapshot> const own = Gtk::Snapshot::create();
        snapshotItem(*own, from.picture);
        kept_.reset(gtk_snapshot_to_node(own->gobj()));
        keptFrom_ = from;
    }
    if (kept_ != nullptr) gtk_snapshot_append_node(snapshot->gobj(), kept_.get());
}

void GtkMapItem::snapshotItem(Gtk::Snapshot& snapshot, std::optional<ShadowPicture> const& picture) {
    AppendItemShadow(snapshot, shadow_, picture ? &*picture : nullptr);
    if (GskRenderNode* drawn = drawing()) {
        gtk_snapshot_append_node(snapshot.gobj(), drawn);
        ItemField const* title = view_->name();
        if (titleBlur_ > 0 && title != nullptr && title->Shown()) {
            SRect const r = title->Frame();
            graphene_rect_t const behind =
                GRAPHENE_RECT_INIT(float(r.Left()), float(r.Top()), float(r.Width()), float(r.Height()));
            gtk_snapshot_push_clip(snapshot.gobj(), &behind);
            gtk_snapshot_push_blur(snapshot.gobj(), titleBlur_);
            gtk_snapshot_append_node(snapshot.gobj(), drawn);
            gtk_snapshot_pop(snapshot.gobj());
            gtk_snapshot_pop(snapshot.gobj());
        }
        gsk_render_node_unref(drawn);
    }
    for (Gtk::Widget* child = get_first_child(); child != nullptr; child = child->get_next_sibling())
        gtk_widget_snapshot_child(Gtk::Widget::gobj(), child->gobj(), snapshot.gobj());
    if (view_ == nullptr) return;
    for (ItemField* field : {view_->name(), view_->subtitle(), view_->caption()})
        if (auto* drawn = dynamic_cast<GtkItemField*>(field)) drawn->snapshotText(*this, snapshot);
}

void GtkMapItem::PopUpMenu(Menu const& menu, std::function<void(std::string const&)> chosen) {
    if (menu_ != nullptr) menu_->unparent();
    menu_ = std::make_unique<Gtk::Popover>();
    menu_->set_parent(*this);
    auto* list = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
    for (MenuItem const& item : menu.Items()) {
        if (item.separator) {
            list->append(*Gtk::make_managed<Gtk::Separator>());
            continue;
        }
        auto* button = Gtk::make_managed<Gtk::Button>(item.checked ? "✓ " + item.title : item.title);
        button->set_has_frame(false);
        button->set_sensitive(item.enabled);
        button->signal_clicked().connect([this, title = item.title, chosen] {
            menu_->popdown();
            chosen(title);
        });
        list->append(*button);
    }
    menu_->set_child(*list);
    menu_->popup();
}

}  // namespace weft
