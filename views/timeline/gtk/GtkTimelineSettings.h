#pragma once

#include <gtkmm/checkbutton.h>
#include <gtkmm/colorbutton.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/entry.h>
#include <gtkmm/grid.h>
#include <gtkmm/popover.h>
#include <gtkmm/scale.h>
#include <gtkmm/stringlist.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "views/timeline/KlxTimelineSettingsViewController.h"

namespace weft {

class KlxMap;

// A drop-down showing a pop-up button's titles and selection; a choice is handed back to the
// button before the action runs.
class GtkTimelineDropDown {
public:
    GtkTimelineDropDown(std::shared_ptr<PopupButton> popup, std::function<void()> chosen);
    Gtk::DropDown& widget() { return dropDown_; }
    void refresh();

private:
    std::shared_ptr<PopupButton> popup_;
    std::function<void()> chosen_;
    Gtk::DropDown dropDown_;
    Glib::RefPtr<Gtk::StringList> titles_;
    bool refreshing_ = false;
};

// The timeline settings pop-over: its controls over the settings' core, pointing into the
// widget that shows the map. Main thread only.
class GtkTimelineSettings {
public:
    using Sender = KlxTimelineSettingsViewController::Sender;

    GtkTimelineSettings();
    ~GtkTimelineSettings();
    GtkTimelineSettings(GtkTimelineSettings const&) = delete;
    GtkTimelineSettings& operator=(GtkTimelineSettings const&) = delete;

    // Fills the controls and shows the pop-over; one already shown is only refilled.
    void openFor(Node* container, std::shared_ptr<TimelineSettingsView> view, Gtk::Widget& anchor);
    KlxTimelineSettingsViewController& controller() { return controller_; }
    Gtk::Popover& popover() { return popover_; }
    Gtk::Scale& widthSlider() { return width_; }
    Gtk::Scale& labelOpacitySlider() { return opacity_; }
    Gtk::Entry& labelField() { return labels_; }
    Gtk::Entry& startField() { return start_; }
    Gtk::Entry& endField() { return end_; }
    Gtk::CheckButton& aliasButton() { return aliases_; }
    Gtk::CheckButton& descendantButton() { return descendants_; }
    Gtk::ColorButton& bandColorWell() { return bandWell_; }
    Gtk::DropDown& bandColorButton() { return bandButton_.widget(); }

private:
    void refresh();
    void unhang();
    void wellChosen(Gtk::ColorButton& well, PColor& colour,
                    void (KlxTimelineSettingsViewController::*action)(Sender));

    KlxTimelineSettingsViewController controller_;
    Gtk::Popover popover_;
    Gtk::Grid grid_;
    Gtk::Scale width_;
    GtkTimelineDropDown scaleButton_;
    GtkTimelineDropDown scaleModButton_;
    Gtk::ColorButton scaleWell_;
    GtkTimelineDropDown bandButton_;
    GtkTimelineDropDown bandModButton_;
    Gtk::ColorButton bandWell_;
    GtkTimelineDropDown labelButton_;
    GtkTimelineDropDown labelModButton_;
    Gtk::ColorButton labelWell_;
    Gtk::Scale opacity_;
    Gtk::Entry labels_;
    Gtk::Entry start_;
    Gtk::Entry end_;
    Gtk::CheckButton aliases_{"Show aliases"};
    Gtk::CheckButton descendants_{"Show descendants"};
    GtkTimelineDropDown startAttribute_;
    GtkTimelineDropDown endAttribute_;
    bool refreshing_ = false;
    sigc::connection anchorGoing_;
};

// Opens the pop-over from a timeline's settings widget, over the widget that shows the map.
void InstallTimelineSettings(std::function<Gtk::Widget*(KlxMap&)> widgetFor);

}  // namespace weft
