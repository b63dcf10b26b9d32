/*
 * Wraps the shared header core in a drawing area. Gestures and resizes flow into the core as
 * points and bounds; the core answers through the shell callbacks set in the constructor, which
 * redraw, animate the height or open an editor. The core can outlive the widget because others may
 * share it, so the destructor cuts those callbacks first.
 */
#include "views/outline/gtk/GtkColumnHeader.h"

#include <glibmm/main.h>
#include <gtkmm/eventcontrollermotion.h>

#include <algorithm>
#include <chrono>

#include "foundation/graphics/DC.h"
#include "views/outline/gtk/GtkColumnEditor.h"

namespace weft {

GtkColumnHeader::GtkColumnHeader(KlxColumnable* outline)
    : core_(std::make_shared<ColumnHeaderView>(outline)) {
    // The bar starts shut; it gains height when the core calls the shell's height callback.
    set_content_height(0);
    set_draw_func(sigc::mem_fun(*this, &GtkColumnHeader::draw));
    // These callbacks capture the bare this pointer, which is why the destructor has to replace
    // them.
    core_->setShell({[this] { queue_draw(); }, [this](double height) { animateHeight(height); },
                     [this](std::shared_ptr<ColumnEditor> editor, SRect const& beneath) {
                         showEditor(std::move(editor), beneath);
                     }});
    click_ = Gtk::GestureClick::create();
    // Button 0 makes the gesture listen to every button; without it the right button would not
    // arrive.
    click_->set_button(0);
    click_->signal_pressed().connect([this](int clicks, double x, double y) {
        pressed(clicks, x, y, click_->get_current_event_state());
        // pressed() ignores button 3, so a right press reaches the core by this call alone.
        if (click_->get_current_button() == 3) core_->rightMouseDown(SPoint(x, y));
    });
    click_->signal_released().connect([this](int clicks, double x, double y) {
        released(clicks, x, y, click_->get_current_event_state());
    });
    add_controller(click_);
    auto drag = Gtk::GestureDrag::create();
    drag->signal_drag_begin().connect([this](double x, double y) {
        pressX_ = x;
        pressY_ = y;
    });
    // The gesture reports offsets from the press, while the core takes positions: a press at x 40
    // moved by -5 is passed on as 35.
    drag->signal_drag_update().connect([this](double dx, double dy) { dragged(pressX_ + dx, pressY_ + dy); });
    add_controller(drag);
    signal_resize().connect([this](int width, int height) { core_->setBounds(SRect(0, 0, width, height)); });
    auto motion = Gtk::EventControllerMotion::create();
    motion->signal_motion().connect([this](double x, double y) { moved(x, y); });
    add_controller(motion);
}

GtkColumnHeader::~GtkColumnHeader() {
    // The timer's callback captures this too, so it must stop before the widget goes.
    animation_.disconnect();
    // The coordinator may still hold the core: it must not reach this widget any more.
    core_->setShell({});
    // Comes after the shell is emptied, so nothing the core does while closing can call back into
    // this half-destroyed widget.
    core_->willClose();
}

void GtkColumnHeader::pressed(int clicks, double x, double y, Gdk::ModifierType state) {
    if (click_->get_current_button() == 3) return;
    bool const control = (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
    core_->mouseDown(SPoint(x, y), clicks, control);
}

void GtkColumnHeader::released(int clicks, double x, double y, Gdk::ModifierType state) {
    bool const control = (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
    core_->mouseUp(SPoint(x, y), clicks, control);
}

void GtkColumnHeader::dragged(double x, double y) {
    core_->mouseDragged(SPoint(x, y));
}

void GtkColumnHeader::moved(double x, double y) {
    SPoint const point(x, y);
    core_->mouseMoved(point);
    bool overDivider = false;
    // The bound is inclusive, so there is one divider more than there are columns: three columns
    // are tested with k from 0 to 3. With the columns hidden no divider is tested and the cursor
    // stays default.
    for (int k = 0; core_->showColumns() && k <= core_->columnCount() && !overDivider; ++k)
        overDivider = core_->columnDividerRect(k).HitBy(point);
    set_cursor(overDivider ? "col-resize" : "default");
}

void GtkColumnHeader::draw(Cairo::RefPtr<Cairo::Context> const& cr, int width, int height) {
    // Sets the bounds again so that the core draws for the size GTK gives now.
    core_->setBounds(SRect(0, 0, width, height));
    QuartzDC dc(cr->cobj());
    dc.SetDrawingToScreen(true);
    core_->draw(dc);
}

void GtkColumnHeader::animateHeight(double height) {
    // A running slide is dropped and the new one starts from the height reached so far, so two
    // timers never pull against each other.
    animation_.disconnect();
    int const from = get_content_height();
    int const to = static_cast<int>(height);
    auto const start = std::chrono::steady_clock::now();
    // Ease-in over the animation's length, a step per frame.
    animation_ = Glib::signal_timeout().connect(
        [this, from, to, start] {
            double const elapsed =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // Progress follows the clock, not the number of ticks, so late ticks do not lengthen
            // the slide. Opening from 0 to 24, t is 0.5 after 50 ms and the height 6; at t = 1 it
            // is exactly 24 and the timer ends by returning false.
            double const t = std::min(1.0, elapsed / kAnimationMilliseconds);
            set_content_height(static_cast<int>(from + (to - from) * t * t));
            return t < 1;
        },
        16);
}

void GtkColumnHeader::showEditor(std::shared_ptr<ColumnEditor> editor, SRect const& beneath) {
    // Replacing the pointer destroys the previous editor, whose destructor detaches it from this
    // widget. The new one needs its parent before showBeneath pops it up.
    editor_ = std::make_unique<GtkColumnEditor>(std::move(editor));
    editor_->set_parent(*this);
    editor_->showBeneath(beneath);
}

}  // namespace weft
