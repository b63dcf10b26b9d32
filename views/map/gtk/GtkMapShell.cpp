#include "views/map/gtk/GtkMapShell.h"

#include <gdkmm/frameclock.h>
#include <giomm/memoryoutputstream.h>
#include <giomm/menu.h>
#include <giomm/simpleactiongroup.h>
#include <glibmm/main.h>
#include <gtkmm/adjustment.h>
#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/eventcontrollerscroll.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/gesturedrag.h>
#include <gtkmm/gesturezoom.h>
#include <gtkmm/viewport.h>
#include <sigc++/adaptors/track_obj.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/graphics/DC.h"
#include "foundation/menus/Menu.h"
#include "views/framework/ItemViews.h"
#include "views/map/ContextMenus.h"
#include "views/map/DropKinds.h"
#include "views/map/KlxMap.h"
#include "views/map/gtk/GdkModifiers.h"
#include "views/map/gtk/GtkAnimationClock.h"
#include "views/map/items/MapItemView.h"

namespace weft {

namespace {

Glib::RefPtr<Gdk::ContentFormats> AcceptedFormats() {
    std::vector<Glib::ustring> types;
    for (DropKind const& kind : MapDropKinds()) {
        Glib::ustring const type(kind.mimeType);
        if (!type.empty() && std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    }
    return Gdk::ContentFormats::create(types);
}

// Each section's items send their command as the view's action of the same name.
void AppendSections(Gio::Menu& menu, std::vector<ContextMenuSection> const& sections) {
    for (ContextMenuSection const& items : sections) {
        auto section = Gio::Menu::create();
        for (ContextMenuItem const& item : items) {
            std::string_view const name = item.selector.substr(0, item.selector.find(':'));
            section->append(std::string(item.title), "map." + std::string(name));
        }
        menu.append_section(section);
    }
}

std::vector<std::string> OfferedTypes(Glib::RefPtr<Gdk::Drop> const& drop) {
    std::vector<std::string> offered;
    for (auto const& type : drop->get_formats()->get_mime_types()) offered.push_back(type);
    return offered;
}

}  // namespace

GtkMapShell::GtkMapShell() {
    GtkAnimationClock::Install();
    scroller_.set_child(overlay_);
    // The drawing spans the whole map; the toolkit, showing a focused widget whole, would scroll
    // to its far corner at every press on the background. The map scrolls to its notes itself.
    if (auto* viewport = dynamic_cast<Gtk::Viewport*>(scroller_.get_child())) viewport->set_scroll_to_focus(false);
    overlay_.set_child(canvas_);
    overlay_.add_overlay(items_);

    canvas_.set_draw_func(sigc::mem_fun(*this, &GtkMapShell::draw));
    for (auto const& adjustment : {scroller_.get_hadjustment(), scroller_.get_vadjustment()}) {
        adjustment->signal_value_changed().connect(sigc::mem_fun(*this, &GtkMapShell::scrolled));
        adjustment->signal_changed().connect(sigc::mem_fun(*this, &GtkMapShell::resizedSoon));
    }

    auto keys = Gtk::EventControllerKey::create();
    keys->signal_modifiers().connect(sigc::mem_fun(*this, &GtkMapShell::modifiersChanged), false);
    scroller_.add_controller(keys);
    // Only while the drawing has the keys: a field of an item view keeps its own.
    auto presses = Gtk::EventControllerKey::create();
    presses->signal_key_pressed().connect(
        sigc::track_object(
            [this](guint keyval, guint, Gdk::ModifierType state) { return keyPressed(keyval, state); },
            *this),
        false);
    canvas_.add_controller(presses);

    // The drawing takes the keys for the view; an item view taking them is the view giving
    // them up.
    canvas_.set_focusable(true);
    canvas_.set_focus_on_click(true);
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_enter().connect(sigc::track_object(
        [this] {
            if (auto map = map_.lock()) map->updateBackdrop(true);
        },
        *this));
    focus->signal_leave().connect(sigc::track_object(
        [this] {
            if (auto map = map_.lock()) map->updateBackdrop(false);
        },
        *this));
    canvas_.add_controller(focus);

    actions_ = Gio::SimpleActionGroup::create();
    actions_->add_action("smart-zoom", sigc::track_object(
                                           [this] {
                                               if (auto map = map_.lock()) map->smartMagnify();
                                           },
                                           *this));
    scroller_.insert_action_group("map", actions_);

    auto motion = Gtk::EventControllerMotion::create();
    motion->signal_enter().connect(sigc::track_object(
        [this](double x, double y) {
            refreshPointerAreas();
            pointerMoved(SPoint(x, y));
        },
        *this));
    motion->signal_motion().connect(
        sigc::track_object([this](double x, double y) { pointerMoved(SPoint(x, y)); }, *this));
    motion->signal_leave().connect(sigc::mem_fun(*this, &GtkMapShell::pointerLeft));
    canvas_.add_controller(motion);

    auto pinch = Gtk::GestureZoom::create();
    pinch->signal_begin().connect(
        sigc::track_object([this](Gdk::EventSequence*) { pinchScale_ = 1; }, *this));
    pinch->signal_scale_changed().connect(sigc::mem_fun(*this, &GtkMapShell::zoomed));
    canvas_.add_controller(pinch);

    addPointerControllers();

    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_SECONDARY);
    click->signal_pressed().connect(
        sigc::track_object([this](int, double x, double y) { rightClicked(x, y); }, *this));
    canvas_.add_controller(click);
    menu_.set_parent(canvas_);
    menu_.set_has_arrow(false);

    auto target = Gtk::DropTargetAsync::create(AcceptedFormats(), Gdk::DragAction::COPY);
    target->signal_accept().connect(
        [](Glib::RefPtr<Gdk::Drop> const& drop) { return PreferredDropKind(OfferedTypes(drop)) != nullptr; },
        false);
    auto dragEntered = [this](Glib::RefPtr<Gdk::Drop> const& drop, double, double) {
        DropKind const* kind = PreferredDropKind(OfferedTypes(drop));
        auto map = map_.lock();
        if (kind == nullptr || map == nullptr) return Gdk::DragAction{};
        return map->draggingEntered(DropData{kind->mimeType, {}}) != 0 ? Gdk::DragAction::COPY
                                                                       : Gdk::DragAction{};
    };
    target->signal_drag_enter().connect(sigc::track_object(dragEntered, *this), false);
    target->signal_drag_leave().connect(sigc::track_object(
        [this](Glib::RefPtr<Gdk::Drop> const&) {
            if (auto map = map_.lock()) map->draggingExited();
        },
        *this));
    target->signal_drop().connect(sigc::track_object([this](Glib::RefPtr<Gdk::Drop> const& drop, double x,
                                                            double y) { return dropped(drop, SPoint(x, y)); },
                                                     *this),
                                  false);
    canvas_.add_controller(target);
}

GtkMapShell::~GtkMapShell() {
    // Before any member goes: a widget destroyed below may still report focus or pointer moves.
    notify_callbacks();
    menu_.unparent();
}

void GtkMapShell::attach(std::shared_ptr<KlxMap> map) {
    map_ = map;
}

void GtkMapShell::addPointerControllers() {
    // A press reports its click count; the drag that follows it, to the release, moves it.
    auto press = Gtk::GestureClick::create();
    press->set_button(GDK_BUTTON_PRIMARY);
    press->signal_pressed().connect(sigc::track_object(
        [this, gesture = press.get()](int count, double x, double y) {
            pressed(count, SPoint(x, y), gesture->get_current_event_state());
        },
        *this));
    canvas_.add_controller(press);

    auto drag = Gtk::GestureDrag::create();
    drag->set_button(GDK_BUTTON_PRIMARY);
    drag->signal_drag_update().connect(sigc::track_object(
        [this, gesture = drag.get()](double dx, double dy) {
            dragged(SPoint(pressedAt_.x + dx, pressedAt_.y + dy), gesture->get_current_event_state());
        },
        *this));
    drag->signal_drag_end().connect(sigc::track_object(
        [this, gesture = drag.get()](double dx, double dy) {
            released(SPoint(pressedAt_.x + dx, pressedAt_.y + dy), gesture->get_current_event_state());
        },
        *this));
    canvas_.add_controller(drag);

    auto wheel = Gtk::EventControllerScroll::create();
    wheel->set_flags(Gtk::EventControllerScroll::Flags::BOTH_AXES);
    wheel->signal_scroll().connect(sigc::track_object(
                                       [this](double dx, double dy) {
                                           wheeled(dx, dy);
                                           return false;
                                       },
                                       *this),
                                   false);
    canvas_.add_controller(wheel);
}

void GtkMapShell::pressed(int count, SPoint const& point, Gdk::ModifierType state) {
    pressedAt_ = point;
    // A press on the background gives the view the keys.
    canvas_.grab_focus();
    if (auto map = map_.lock()) map->mouseDown(MouseEvent{point, ModifiersOf(state), count});
}

void GtkMapShell::dragged(SPoint const& point, Gdk::ModifierType state) {
    if (auto map = map_.lock()) map->mouseDragged(MouseEvent{point, ModifiersOf(state)});
}

void GtkMapShell::released(SPoint const& point, Gdk::ModifierType state) {
    if (auto map = map_.lock()) map->mouseUp(MouseEvent{point, ModifiersOf(state)});
}

void GtkMapShell::wheeled(double dx, double dy) {
    if (auto map = map_.lock()) map->scrollWheel(ScrollEvent{dx, dy});
}

void GtkMapShell::addCommands(std::vector<std::string_view> const& selectors) {
    for (std::string_view selector : selectors) {
        std::string const name(selector.substr(0, selector.find(':')));
        auto action = Gio::SimpleAction::create(name);
        action->signal_activate().connect(sigc::track_object(
            [this, chosen = std::string(selector)](Glib::VariantBase const&) {
                if (auto map = map_.lock()) map->tryToPerform(chosen, nullptr);
            },
            *this));
        actions_->add_action(action);
        commands_.emplace_back(selector, action);
    }
}

void GtkMapShell::validateCommands() {
    auto map = map_.lock();
    for (auto const& [selector, action] : commands_) {
        MenuItem item = MenuItem::Titled({}, selector);
        action->set_enabled(map != nullptr && map->validateMenuItem(item).value_or(false));
    }
}

Glib::RefPtr<Gio::SimpleAction> GtkMapShell::command(std::string_view selector) const {
    for (auto const& [name, action] : commands_)
        if (name == selector) return action;
    return {};
}

void GtkMapShell::watchWindow(Gtk::Window& window) {
    window.property_is_active().signal_changed().connect(sigc::track_object(
        [this, &window] {
            auto map = map_.lock();
            if (map == nullptr) return;
            if (window.is_active())
                map->activate();
            else
                map->deactivate();
        },
        *this));
}

void GtkMapShell::setNeedsDisplay() {
    canvas_.queue_draw();
}

// A scroll asked for while the view is still to grow is kept until it has grown.
void GtkMapShell::scrollToPoint(SPoint const& point) {
    keepNotesAt_ = point;
    followNotes();
}

void GtkMapShell::scrollRectToVisible(SRect const& rect) {
    auto reveal = [](Glib::RefPtr<Gtk::Adjustment> const& adjustment, double value, double low, double high) {
        double const page = adjustment->get_page_size();
        if (high > value + page) value = high - page;
        if (low < value) value = low;
        return value;
    };
    SPoint const from = keepNotesAt_.value_or(
        SPoint(scroller_.get_hadjustment()->get_value(), scroller_.get_vadjustment()->get_value()));
    scrollToPoint(SPoint(reveal(scroller_.get_hadjustment(), from.x, rect.Left(), rect.Right()),
                         reveal(scroller_.get_vadjustment(), from.y, rect.Top(), rect.Bottom())));
}

namespace {

// The widget that shows an item view, when it has one.
Gtk::Widget* WidgetOf(ItemView* view) {
    auto* item = dynamic_cast<MapItemView*>(view);
    return item != nullptr ? dynamic_cast<Gtk::Widget*>(item->surface()) : dynamic_cast<Gtk::Widget*>(view);
}

}  // namespace

void GtkMapShell::addItemView(ItemView* view, std::span<ItemView* const> above) {
    // Item views go on the item layer, below the controller's overlay, at their frames.
    Gtk::Widget* widget = WidgetOf(view);
    if (widget == nullptr) return;
    SRect const frame = view->Frame();
    if (widget->get_parent() == &items_) {
        items_.move(*widget, frame.Left(), frame.Top());
    } else {
        if (widget->get_parent() != nullptr) widget->unparent();
        items_.put(*widget, frame.Left(), frame.Top());
    }
    // Later children are drawn over earlier ones.
    for (ItemView* over : above) {
        Gtk::Widget* next = WidgetOf(over);
        if (next == nullptr || next == widget || next->get_parent() != &items_) continue;
        widget->insert_before(items_, *next);
        return;
    }
    widget->insert_at_end(items_);
}

void GtkMapShell::setItemOrder(std::vector<ItemView*> const& views) {
    // Later children are drawn over earlier ones and take the pointer first.
    for (ItemView* view : views)
        if (Gtk::Widget* widget = WidgetOf(view); widget != nullptr && widget->get_parent() == &items_)
            widget->insert_at_end(items_);
}

void GtkMapShell::layoutNow() {
    auto map = map_.lock();
    if (map == nullptr) return;
    SRect const frame = map->frame();
    // The map grew on the left or at the top: its notes moved right or down in the view by the
    // change of offset, and the view scrolls as much, so on screen they stay where they were.
    // A change under a pixel is the layout's rounding: following it would scroll, and the
    // scroll lay the map out again, for ever.
    SPoint const offset = map->offset();
    if (!laidOutOffset_) laidOutOffset_ = offset;
    SPoint const moved(offset.x - laidOutOffset_->x, offset.y - laidOutOffset_->y);
    if (std::fabs(moved.x) >= 1 || std::fabs(moved.y) >= 1) {
        SPoint const from = keepNotesAt_.value_or(
            SPoint(scroller_.get_hadjustment()->get_value(), scroller_.get_vadjustment()->get_value()));
        keepNotesAt_ = SPoint(from.x + moved.x, from.y + moved.y);
        laidOutOffset_ = offset;
    }
    canvas_.set_size_request(static_cast<int>(frame.Width()), static_cast<int>(frame.Height()));
    items_.set_size_request(static_cast<int>(frame.Width()), static_cast<int>(frame.Height()));
    followNotes();
    refreshPointerAreas();
}

void GtkMapShell::followNotes() {
    if (!keepNotesAt_) return;
    auto h = scroller_.get_hadjustment();
    auto v = scroller_.get_vadjustment();
    SPoint const from(h->get_value(), v->get_value());
    // The view hears of the move once both values are set: told of each, it gave items to the
    // notes of a place between, on the way, and took them back at once.
    following_ = true;
    h->set_value(keepNotesAt_->x);
    v->set_value(keepNotesAt_->y);
    following_ = false;
    if (h->get_value() != from.x || v->get_value() != from.y) showScrolled();
    if (h->get_value() == keepNotesAt_->x && v->get_value() == keepNotesAt_->y) keepNotesAt_.reset();
}

bool GtkMapShell::isShown() const {
    return scroller_.get_visible() && scroller_.get_parent() != nullptr;
}

SPoint GtkMapShell::constrainScrollPoint(SPoint const& point) const {
    auto within = [](Glib::RefPtr<Gtk::Adjustment const> const& adjustment, double value) {
        double const last = adjustment->get_upper() - adjustment->get_page_size();
        return std::clamp(value, adjustment->get_lower(), std::max(adjustment->get_lower(), last));
    };
    return SPoint(within(scroller_.get_hadjustment(), point.x), within(scroller_.get_vadjustment(), point.y));
}

void GtkMapShell::refreshPointerAreas() {
    auto map = map_.lock();
    if (map == nullptr) return;
    map->resetCursorRects();
    map->updateTrackingAreas();
    // The areas are new: the pointer has entered none of them yet.
    inside_.assign(map->trackingAreas().size(), false);
}

void GtkMapShell::pointerMoved(SPoint const& point) {
    auto map = map_.lock();
    if (map == nullptr) return;
    auto const& rects = map->cursorRects();
    auto over = std::find_if(rects.rbegin(), rects.rend(),
                             [&point](CursorRect const& r) { return r.rect.HitBy(point); });
    canvas_.set_cursor(Glib::ustring(over != rects.rend() ? over->cursor : std::string()));

    auto const& areas = map->trackingAreas();
    inside_.resize(areas.size(), false);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        bool const now = areas[i].HitBy(point);
        if (now == inside_[i]) continue;
        inside_[i] = now;
        if (now)
            map->mouseEntered(point);
        else
            map->mouseExited();
    }
}

void GtkMapShell::pointerLeft() {
    auto map = map_.lock();
    canvas_.set_cursor(Glib::ustring());
    bool const wasInside = std::find(inside_.begin(), inside_.end(), true) != inside_.end();
    std::fill(inside_.begin(), inside_.end(), false);
    if (map != nullptr && wasInside) map->mouseExited();
}

void GtkMapShell::resizedSoon() {
    if (resizePending_) return;
    resizePending_ = true;
    // The page's size changes while the scrolled window is being laid out, and the view answers
    // by adding and moving item views: that must wait until the layout is over, or the frame
    // would draw widgets that have no place yet.
    auto const resized = [this] {
        if (!resizePending_) return;
        resizePending_ = false;
        // The view has its new size: as near as it goes. A drawing still to take the size its
        // layout asked for tells once it has, and the scroll, and the view, wait for it.
        followNotes();
        int width = 0;
        int height = 0;
        canvas_.get_size_request(width, height);
        if (keepNotesAt_ && (canvas_.get_width() < width || canvas_.get_height() < height)) return;
        keepNotesAt_.reset();
        // The drawing's size changes at the end of every layout, which gave the notes their
        // items: only a part of it the view has not shown asks for more, in this frame.
        auto map = map_.lock();
        if (map == nullptr || map->portRect() != shownRect()) showScrolled();
    };
    // The first size, once the layout of its frame is over, so that the first frame paints the
    // notes' items rather than the map without them; so too a size a scroll waits for, or the
    // frame would paint the view where it is about to leave. Only those: the items' own layout
    // may resize the view, and answering each resize in its frame would lay the window out
    // again and again. The idle answers the rest, and these where no frame is laid out.
    bool const inFrame = !firstSizeAnswered_ || keepNotesAt_.has_value();
    Glib::RefPtr<Gdk::FrameClock> clock = inFrame ? scroller_.get_frame_clock() : nullptr;
    if (clock) {
        firstSizeAnswered_ = true;
        auto laidOut = std::make_shared<sigc::connection>();
        *laidOut = clock->signal_layout().connect(sigc::track_object(
                                                      [laidOut, resized] {
                                                          laidOut->disconnect();
                                                          resized();
                                                      },
                                                      *this),
                                                  true);
        clock->request_phase(Gdk::FrameClock::Phase::LAYOUT);
    }
    Glib::signal_idle().connect_once(sigc::track_object(resized, *this), Glib::PRIORITY_HIGH_IDLE);
}

void GtkMapShell::beforeFrame(std::function<void()> block) {
    Glib::RefPtr<Gdk::FrameClock> clock = scroller_.get_frame_clock();
    if (!clock) {
        block();
        return;
    }
    // The update comes before the layout, which places what the block adds in the same frame.
    auto updating = std::make_shared<sigc::connection>();
    *updating = clock->signal_update().connect(sigc::track_object(
        [updating, block = std::move(block)] {
            updating->disconnect();
            block();
        },
        *this));
    clock->request_phase(Gdk::FrameClock::Phase::UPDATE);
}

void GtkMapShell::afterFrame(std::function<void()> block) {
    Glib::RefPtr<Gdk::FrameClock> clock = scroller_.get_frame_clock();
    if (!clock) {
        block();
        return;
    }
    // At an idle's priority once the frame is painted: events waiting go first.
    auto painted = std::make_shared<sigc::connection>();
    *painted = clock->signal_paint().connect(sigc::track_object(
        [painted, block = std::move(block), this] {
            painted->disconnect();
            Glib::signal_idle().connect_once(sigc::track_object(block, *this));
        },
        *this));
    clock->request_phase(Gdk::FrameClock::Phase::PAINT);
}

void GtkMapShell::atRest(std::function<void()> block) {
    // Below the frames' priority and after the tiles painted ahead, which the next step shows.
    Glib::signal_idle().connect_once(sigc::track_object(std::move(block), *this), Glib::PRIORITY_LOW);
}

void GtkMapShell::scrolled() {
    // Following the notes, the view hears once both values are set. Scrolled otherwise (by the
    // person), the view is where it is to stay.
    if (following_) return;
    keepNotesAt_.reset();
    showScrolled(true);
}

SRect GtkMapShell::shownRect() const {
    auto h = scroller_.get_hadjustment();
    auto v = scroller_.get_vadjustment();
    return SRect(h->get_value(), v->get_value(), h->get_value() + h->get_page_size(),
                 v->get_value() + v->get_page_size());
}

void GtkMapShell::showScrolled(bool byPerson) {
    auto map = map_.lock();
    if (map == nullptr) return;
    SRect const shown = shownRect();
    if (!shown.IsEmpty()) items_.setShown(shown);
    if (byPerson)
        map->scrolledByPerson(shown);
    else
        map->scrolled(shown);
    refreshPointerAreas();
}

void GtkMapShell::draw(Cairo::RefPtr<Cairo::Context> const& cr, int width, int height) {
    auto map = map_.lock();
    if (map == nullptr) return;
    QuartzDC dc(cr->cobj());
    dc.SetDrawingToScreen(true);
    double left = 0, top = 0, right = width, bottom = height;
    cr->get_clip_extents(left, top, right, bottom);
    map->draw(dc, SRect(left, top, right, bottom));
}

bool GtkMapShell::modifiersChanged(Gdk::ModifierType state) {
    auto map = map_.lock();
    if (map == nullptr) return false;
    // A view that cannot zoom keeps the keys from going further.
    return !map->flagsChanged(ModifiersOf(state));
}

KeyEvent GtkMapShell::keyEventFor(guint keyval, Gdk::ModifierType state) {
    char32_t character = 0;
    switch (keyval) {
        case GDK_KEY_Tab:
        case GDK_KEY_KP_Tab:
            character = keys::kTab;
            break;
        // Shift-Tab is a back-tab, but with Control too it stays a tab, for the previous tab.
        case GDK_KEY_ISO_Left_Tab:
            character = ModifiersOf(state).control ? keys::kTab : keys::kBackTab;
            break;
        case GDK_KEY_Return:
            character = keys::kReturn;
            break;
        case GDK_KEY_KP_Enter:
            character = keys::kEnter;
            break;
        case GDK_KEY_BackSpace:
            character = keys::kDelete;
            break;
        case GDK_KEY_Delete:
        case GDK_KEY_KP_Delete:
            character = keys::kForwardDelete;
            break;
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up:
            character = keys::kUpArrow;
            break;
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down:
            character = keys::kDownArrow;
            break;
        case GDK_KEY_Page_Up:
        case GDK_KEY_KP_Page_Up:
            character = keys::kPageUp;
            break;
        case GDK_KEY_Page_Down:
        case GDK_KEY_KP_Page_Down:
            character = keys::kPageDown;
            break;
        default:
            character = gdk_keyval_to_unicode(keyval);
            break;
    }
    KeyEvent event{.characters = {}, .held = ModifiersOf(state)};
    if (character != 0) event.characters.push_back(character);
    return event;
}

bool GtkMapShell::keyPressed(guint keyval, Gdk::ModifierType state) {
    auto map = map_.lock();
    if (map == nullptr) return false;
    if (map->keyDown(keyEventFor(keyval, state))) return true;
    // Escape that nobody took cancels, as the standard key binding does.
    return keyval == GDK_KEY_Escape && map->tryToPerform(Responder::kCancelOperation, nullptr);
}

void GtkMapShell::zoomed(double scale) {
    auto map = map_.lock();
    if (map == nullptr || scale <= 0 || pinchScale_ <= 0) return;
    double const factor = scale / pinchScale_;
    pinchScale_ = scale;
    map->magnify(factor);
}

void GtkMapShell::rightClicked(double x, double y) {
    auto map = map_.lock();
    if (map == nullptr) return;
    SPoint const local(x, y);
    MapGeometry const* geometry = map->geometry();
    SPoint const mapPoint = geometry != nullptr ? geometry->mapPointFor(local) : local;
    auto model = Gio::Menu::create();
    // An item without an action shows disabled; other view types have no point to show, and
    // an empty row would only look broken.
    std::string const title = map->menuTitleFor(mapPoint, local);
    if (!title.empty()) {
        auto section = Gio::Menu::create();
        section->append(title, "");
        model->append_section(section);
    }
    AppendSections(*model, ViewContextMenu());
    popUpMenu(model, local);
}

void GtkMapShell::showItemMenu(SPoint const& point) {
    auto model = Gio::Menu::create();
    AppendSections(*model, ItemContextMenu());
    popUpMenu(model, point);
}

void GtkMapShell::popUpMenu(Glib::RefPtr<Gio::Menu> const& model, SPoint const& point) {
    validateCommands();
    menu_.set_menu_model(model);
    menu_.set_pointing_to(Gdk::Rectangle(static_cast<int>(point.x), static_cast<int>(point.y), 1, 1));
    menu_.popup();
}

bool GtkMapShell::dropped(Glib::RefPtr<Gdk::Drop> const& drop, SPoint const& location) {
    DropKind const* kind = PreferredDropKind(OfferedTypes(drop));
    if (kind == nullptr) return false;
    std::string const type = kind->mimeType;
    // The shell may be gone when the data arrives; the view is held weakly.
    drop->read_async(
        {type}, G_PRIORITY_DEFAULT,
        [weak = map_, drop, type, location](Glib::RefPtr<Gio::AsyncResult>& result) {
            Glib::ustring chosen;
            Glib::RefPtr<Gio::InputStream> input;
            try {
                input = drop->read_finish(result, chosen);
            } catch (Glib::Error const& error) {
                g_warning("drop not read: %s", error.what());
                drop->finish(Gdk::DragAction{});
                return;
            }
            deliverDrop(
                weak, input, type,
                [drop](bool done) { drop->finish(done ? Gdk::DragAction::COPY : Gdk::DragAction{}); },
                location);
        });
    return true;
}

void GtkMapShell::deliverDrop(std::weak_ptr<KlxMap> const& map, Glib::RefPtr<Gio::InputStream> const& input,
                              std::string const& type, std::function<void(bool)> finished,
                              SPoint const& location) {
    auto output = Gio::MemoryOutputStream::create();
    output->splice_async(
        input,
        [map, type, location, output,
         finished = std::move(finished)](Glib::RefPtr<Gio::AsyncResult>& spliced) {
            bool done = false;
            try {
                output->splice_finish(spliced);
                auto bytes = output->steal_as_bytes();
                gsize size = 0;
                auto const* data = static_cast<char const*>(bytes->get_data(size));
                DropData const received{type, std::string(data != nullptr ? data : "", size), location};
                if (auto view = map.lock()) {
                    done = view->performDragOperation(received);
                    if (done) view->concludeDragOperation(received);
                }
            } catch (Glib::Error const& error) {
                g_warning("drop not read: %s", error.what());
            }
            finished(done);
        },
        Gio::OutputStream::SpliceFlags::CLOSE_SOURCE | Gio::OutputStream::SpliceFlags::CLOSE_TARGET);
}

}  // namespace weft
