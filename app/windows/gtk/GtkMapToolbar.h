#pragma once

#include <gtkmm/box.h>
#include <gtkmm/headerbar.h>
#include <gtkmm/togglebutton.h>

#include <array>
#include <functional>
#include <memory>

#include "views/map/MapParts.h"

namespace weft {

// A document window's toolbar, in its title bar. Its one item, "Views", is a segmented control
// whose segments choose the view type of the window's tab: map, outline, chart, attribute
// browser, timeline, treemap. Main thread only.
class GtkMapToolbar : public Gtk::HeaderBar {
public:
    static constexpr int kSegments = 6;
    // Told the segment the user chose.
    using SegmentChosen = std::function<void(int segment)>;

    explicit GtkMapToolbar(SegmentChosen chosen);

    // The items as the window's view reads and sets them; the toolbar outlives the view.
    std::unique_ptr<MapToolbar> items();
    // -1 when none is.
    int selectedSegment() const;
    // Shows the segment as chosen without telling anyone.
    void setSelectedSegment(int segment);
    Gtk::ToggleButton& segment(int index) { return segments_.at(index); }

private:
    SegmentChosen chosen_;
    Gtk::Box views_;
    std::array<Gtk::ToggleButton, kSegments> segments_;
    // Set while the view, not the user, moves the selection.
    bool showing_ = false;
};

}  // namespace weft
