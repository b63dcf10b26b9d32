/*
 * Shows the timeline settings controller's values in GTK controls inside a pop-over and hands the
 * user's edits back to it. The controller holds the values: refresh copies them into the controls,
 * and the signal handlers call the controller's setters. Several controls signal a change made by
 * code just as they signal one made by the user, so refreshing flags silence their handlers during
 * a copy. openFor points the controller at a container and a view, refreshes, and then hangs the
 * pop-over on the anchor widget; unhang takes it off again. The installer at the end makes the
 * timeline drawing policy open all this.
 */
#include "views/timeline/gtk/GtkTimelineSettings.h"

#include <gdkmm/rectangle.h>
#include <gdkmm/rgba.h>
#include <gtkmm/adjustment.h>
#include <gtkmm/label.h>

#include <cstdint>

#include "foundation/menus/PopupButton.h"
#include "views/map/KlxMap.h"
#include "views/timeline/TimelineDrawingPolicy.h"

namespace weft {

namespace {

// Scales 16-bit components to GTK's range of 0 to 1, so 65535 becomes 1 and 13107 becomes 0.2. The
// result is opaque, which suits the wells, as their alpha is switched off.
Gdk::RGBA AsRGBA(PColor const& colour) {
    Gdk::RGBA rgba;
    rgba.set_rgba(colour.Red() / 65535.0, colour.Green() / 65535.0, colour.Blue() / 65535.0, 1);
    return rgba;
}

// A map view seen by the settings: held weakly, so the pop-over never keeps a view alive.
class MapSettingsView : public TimelineSettingsView {
public:
    explicit MapSettingsView(std::weak_ptr<KlxMap> map) : map_(std::move(map)) {}
    SRect PortRect() const override {
        // The map is locked anew in each call, so it may go between two calls; the caller then
        // gets an empty rectangle.
        auto map = map_.lock();
        return map ? map->portRect() : SRect();
    }
    SRect Bounds() const override {
        auto map = map_.lock();
        return map ? map->bounds() : SRect();
    }
    LayoutMap* GetLayout() override {
        auto map = map_.lock();
        // The lock ends with the return, so nothing here keeps the map alive while the caller uses
        // the pointer.
        return map ? &map->GetLayout() : nullptr;
    }
    void DoLayoutAndRedraw() override {
        if (auto map = map_.lock()) map->doLayoutAndRedraw();
    }
    void PopoverDidClose() override {
        auto map = map_.lock();
        // The controller stays null both when the map has gone and when the map has none; in
        // either case there are no clicks to restore.
        if (MapViewController* controller = map != nullptr ? map->viewController() : nullptr)
            controller->setIgnoreClicks(false);
    }

private:
    std::weak_ptr<KlxMap> map_;
};

}  // namespace

// The handler listens to the selected property, which changes for the user's choice and for
// refresh alike.
GtkTimelineDropDown::GtkTimelineDropDown(std::shared_ptr<PopupButton> popup, std::function<void()> chosen)
    : popup_(std::move(popup)), chosen_(std::move(chosen)), titles_(Gtk::StringList::create({})) {
    dropDown_.set_model(titles_);
    dropDown_.property_selected().signal_changed().connect([this] {
        if (refreshing_) return;
        guint const row = dropDown_.get_selected();
        // Choosing the row the button already has runs no action. The invalid position is tested
        // first because it is the largest unsigned value and would turn into a negative index in
        // the cast.
        if (row == GTK_INVALID_LIST_POSITION || static_cast<int>(row) == popup_->SelectedIndex()) return;
        popup_->SelectItem(static_cast<int>(row));
        chosen_();
    });
}

// Copies the button's rows and selection into the drop-down. Both the splice and the new selection
// can fire the handler, which would otherwise take a passing row for the user's choice, so the
// flag stays up until the end.
void GtkTimelineDropDown::refresh() {
    refreshing_ = true;
    std::vector<Glib::ustring> rows;
    // A separator keeps a row of its own so that row numbers equal item indices: with items A,
    // separator, B, choosing B gives row 2, which is also its index in the button.
    for (MenuItem const& item : popup_->GetMenu().Items())
        rows.emplace_back(item.separator ? "—" : item.title);
    titles_->splice(0, titles_->get_n_items(), rows);
    int const index = popup_->SelectedIndex();
    // Replacing the rows can move the selection, so it is set again last. A negative index means
    // no selection and leaves the drop-down without one.
    dropDown_.set_selected(index >= 0 ? static_cast<guint>(index) : GTK_INVALID_LIST_POSITION);
    refreshing_ = false;
}

// Members are built in the order of their declaration, and controller_ comes first, so its pop-up
// buttons exist when the drop-downs take their pointers. Each drop-down keeps the pointer it got
// here. The width limits given here hold only until the first refresh, which takes them from the
// controller.
GtkTimelineSettings::GtkTimelineSettings()
    : width_(Gtk::Adjustment::create(1000, 100, 5000, 1, 50)),
      scaleButton_(controller_.scaleColor.button, [this] { controller_.setScaleColor(Sender::kButton); }),
      scaleModButton_(controller_.scaleColor.modButton,
                      [this] { controller_.setScaleColor(Sender::kModButton); }),
      bandButton_(controller_.bandColor.button, [this] { controller_.setBandColor(Sender::kButton); }),
      bandModButton_(controller_.bandColor.modButton,
                     [this] { controller_.setBandColor(Sender::kModButton); }),
      labelButton_(controller_.labelColor.button, [this] { controller_.setLabelColor(Sender::kButton); }),
      labelModButton_(controller_.labelColor.modButton,
                      [this] { controller_.setLabelColor(Sender::kModButton); }),
      opacity_(Gtk::Adjustment::create(0, 0, 100, 1, 10)),
      startAttribute_(controller_.startAttributeButton, [this] { controller_.setStartAttribute(); }),
      endAttribute_(controller_.endAttributeButton, [this] { controller_.setEndAttribute(); }) {
    grid_.set_row_spacing(6);
    grid_.set_column_spacing(6);
    int at = 0;
    // Adds one line to the grid: the title in column 0 and the controls from column 1 on. The
    // second call, for the scale, fills row 1 with its two drop-downs and its well in columns 1 to
    // 3. The counter is captured by reference, so the lambda must not outlive the constructor.
    auto row = [this, &at](char const* title, std::initializer_list<Gtk::Widget*> controls) {
        grid_.attach(*Gtk::make_managed<Gtk::Label>(title, Gtk::Align::END), 0, at);
        int column = 1;
        for (Gtk::Widget* control : controls) grid_.attach(*control, column++, at);
        ++at;
    };
    row("Width", {&width_});
    row("Scale", {&scaleButton_.widget(), &scaleModButton_.widget(), &scaleWell_});
    row("Bands", {&bandButton_.widget(), &bandModButton_.widget(), &bandWell_});
    row("Labels", {&labelButton_.widget(), &labelModButton_.widget(), &labelWell_});
    row("Label opacity", {&opacity_});
    row("Band names", {&labels_});
    row("Start", {&start_});
    row("End", {&end_});
    row("", {&aliases_, &descendants_});
    row("Start attribute", {&startAttribute_.widget()});
    row("End attribute", {&endAttribute_.widget()});
    for (Gtk::Scale* slider : {&width_, &opacity_}) {
        slider->set_hexpand(true);
        slider->set_draw_value(false);
    }
    width_.signal_value_changed().connect([this] {
        // The slider holds a double and the setter gets a whole number, cut rather than rounded:
        // 250.9 is passed as 250.
        if (!refreshing_) controller_.setWidth(static_cast<int>(width_.get_value()));
    });
    opacity_.signal_value_changed().connect([this] {
        if (!refreshing_) controller_.setLabelOpacity(static_cast<int>(opacity_.get_value()));
    });
    // The three text fields send their text on activate, which the Enter key causes and set_text
    // does not, so these handlers need no refreshing_ test.
    labels_.signal_activate().connect([this] { controller_.setLabels(labels_.get_text()); });
    start_.signal_activate().connect([this] { controller_.setStart(start_.get_text()); });
    end_.signal_activate().connect([this] { controller_.setEnd(end_.get_text()); });
    aliases_.signal_toggled().connect([this] {
        // set_active emits toggled when it changes the state, so without the test a refresh would
        // come back to the controller as an edit.
        if (!refreshing_) controller_.setAliases(aliases_.get_active() ? 1 : 0);
    });
    descendants_.signal_toggled().connect([this] {
        if (!refreshing_) controller_.setDescendants(descendants_.get_active() ? 1 : 0);
    });
    // Each well is tied to the colour it edits inside the controller and to the setter to run
    // afterwards.
    wellChosen(scaleWell_, controller_.scaleColor.well, &KlxTimelineSettingsViewController::setScaleColor);
    wellChosen(bandWell_, controller_.bandColor.well, &KlxTimelineSettingsViewController::setBandColor);
    wellChosen(labelWell_, controller_.labelColor.well, &KlxTimelineSettingsViewController::setLabelColor);
    popover_.set_child(grid_);
    popover_.set_position(Gtk::PositionType::BOTTOM);
    popover_.signal_closed().connect([this] { controller_.popoverDidClose(); });
}

// The pop-over must leave its parent before its own destruction, and the anchor's destroy signal
// must not reach a settings object that has gone.
GtkTimelineSettings::~GtkTimelineSettings() {
    unhang();
}

// Connects a well to its colour. The handler keeps references to both, which is sound because both
// belong to this object, the colour through controller_. The color-set signal comes only from a
// user's choice, so the set_rgba calls in refresh do not set it off.
void GtkTimelineSettings::wellChosen(Gtk::ColorButton& well, PColor& colour,
                                     void (KlxTimelineSettingsViewController::*action)(Sender)) {
    well.set_use_alpha(false);
    well.signal_color_set().connect([this, &well, &colour, action] {
        Gdk::RGBA const rgba = well.get_rgba();
        // Adding 0.5 rounds to the nearest step instead of cutting: 0.5 gives 32768. A full 1
        // gives 65535.5, which is cut to 65535 and still fits 16 bits.
        auto component = [](double value) { return static_cast<std::uint16_t>(value * 65535 + 0.5); };
        // The action receives only the sender, not the colour, so the new colour has to be in the
        // controller before the call.
        colour = PColor(component(rgba.get_red()), component(rgba.get_green()), component(rgba.get_blue()));
        (controller_.*action)(Sender::kWell);
        // Brings all the controls in line with what the controller holds after the action.
        refresh();
    });
}

void GtkTimelineSettings::openFor(Node* container, std::shared_ptr<TimelineSettingsView> view,
                                  Gtk::Widget& anchor) {
    // The controller must have the new container and view first: both refresh and AnchorRect below
    // read from it.
    controller_.ForIn(container, std::move(view));
    refresh();
    // A widget has one parent at a time, so moving to another anchor takes the pop-over off the
    // old one first. With the same anchor, the parent and the destroy connection stay as they are.
    if (popover_.get_parent() != &anchor) {
        unhang();
        popover_.set_parent(anchor);
        // The anchor may be destroyed while the pop-over hangs on it; the pop-over then has to let
        // go in time.
        anchorGoing_ = anchor.signal_destroy().connect([this] { unhang(); });
    }
    // GTK reads this rectangle in the coordinates of the pop-over's parent, here the anchor.
    SRect const rect = controller_.AnchorRect();
    popover_.set_pointing_to(Gdk::Rectangle(static_cast<int>(rect.Left()), static_cast<int>(rect.Top()),
                                            static_cast<int>(rect.Width()), static_cast<int>(rect.Height())));
    if (!popover_.get_visible()) popover_.popup();
}

void GtkTimelineSettings::refresh() {
    refreshing_ = true;
    // The range goes first because the slider clamps its value to it: a width of 6000 set under an
    // old maximum of 5000 would show as 5000.
    width_.set_range(controller_.widthMinimum, controller_.widthMaximum);
    width_.set_value(controller_.width);
    opacity_.set_value(controller_.labelOpacity);
    labels_.set_text(controller_.labels);
    start_.set_text(controller_.start);
    end_.set_text(controller_.end);
    aliases_.set_active(controller_.aliases != 0);
    descendants_.set_active(controller_.descendants != 0);
    // The drop-downs do not look at refreshing_ here; each raises a flag of its own while it
    // refills.
    for (GtkTimelineDropDown* drop : {&scaleButton_, &scaleModButton_, &bandButton_, &bandModButton_,
                                      &labelButton_, &labelModButton_, &startAttribute_, &endAttribute_})
        drop->refresh();
    scaleWell_.set_rgba(AsRGBA(controller_.scaleColor.well));
    bandWell_.set_rgba(AsRGBA(controller_.bandColor.well));
    labelWell_.set_rgba(AsRGBA(controller_.labelColor.well));
    refreshing_ = false;
}

// Undoes what openFor set up with the anchor. It may run when nothing hangs, as on the first
// opening or in the destructor after the anchor has gone: disconnecting an empty connection does
// nothing, and the parent is tested.
void GtkTimelineSettings::unhang() {
    anchorGoing_.disconnect();
    if (popover_.get_parent() != nullptr) popover_.unparent();
}

void InstallTimelineSettings(std::function<Gtk::Widget*(KlxMap&)> widgetFor) {
    TimelineDrawingPolicy::InstallSettingsEditor(
        [widgetFor = std::move(widgetFor)](Node* container, KlxMapView& view) {
            // Only a KlxMap can be handed to widgetFor; for other views no pop-over opens.
            auto* map = dynamic_cast<KlxMap*>(&view);
            // Calling an empty std::function throws, so widgetFor itself is tested too.
            Gtk::Widget* anchor = map != nullptr && widgetFor ? widgetFor(*map) : nullptr;
            if (anchor == nullptr) return;
            // The pop-over of the last opening stays up; a new opening replaces it.
            static auto* shown = new std::unique_ptr<GtkTimelineSettings>();
            *shown = std::make_unique<GtkTimelineSettings>();
            (*shown)->openFor(container, std::make_shared<MapSettingsView>(map->weak_from_this()), *anchor);
        });
}

}  // namespace weft
