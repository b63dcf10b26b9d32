/*
 * Builds a linked row of toggle buttons in a header bar and keeps one of them chosen. A click
 * reaches the chosen callback with the segment's index, while a change made through
 * setSelectedSegment, directly or by way of the ToolbarItems adapter, only moves the selection.
 * Both raise the same toggled signal, and showing_ tells them apart.
 */
#include "app/windows/gtk/GtkMapToolbar.h"

#include <string>
#include <utility>

namespace weft {

namespace {

// In the order of the view type numbers.
constexpr char const* kSegmentTitles[GtkMapToolbar::kSegments] = {"Map",        "Outline",  "Chart",
                                                                  "Attributes", "Timeline", "Treemap"};

// What the view sees of the toolbar.
class ToolbarItems : public MapToolbar {
public:
    explicit ToolbarItems(GtkMapToolbar& toolbar) : toolbar_(toolbar) {}
    int itemCount() const override { return 1; }
    std::string identifier(int item) const override { return item == 0 ? "Views" : std::string(); }
    void setSelectedSegment(int item, int segment) override {
        if (item == 0) toolbar_.setSelectedSegment(segment);
    }

private:
    GtkMapToolbar& toolbar_;
};

}  // namespace

GtkMapToolbar::GtkMapToolbar(SegmentChosen chosen) : chosen_(std::move(chosen)) {
    views_.add_css_class("linked");
    for (int index = 0; index < kSegments; ++index) {
        Gtk::ToggleButton& button = segments_[index];
        button.set_label(kSegmentTitles[index]);
        button.set_focus_on_click(false);
        // Grouped with the first button, the segments exclude each other: turning one on turns the
        // former one off.
        if (index > 0) button.set_group(segments_[0]);
        button.signal_toggled().connect([this, index] {
            // A change of segment toggles two buttons, so the active test lets only the one coming
            // on report.
            if (!showing_ && segments_[index].get_active() && chosen_) chosen_(index);
        });
        views_.append(button);
    }
    // A window's view starts as a map; recorded tabs of other types say so when they are shown.
    setSelectedSegment(0);
    pack_start(views_);
}

std::unique_ptr<MapToolbar> GtkMapToolbar::items() {
    return std::make_unique<ToolbarItems>(*this);
}

int GtkMapToolbar::selectedSegment() const {
    for (int index = 0; index < kSegments; ++index)
        if (segments_[index].get_active()) return index;
    return -1;
}

void GtkMapToolbar::setSelectedSegment(int segment) {
    if (segment < 0 || segment >= kSegments) return;
    // set_active emits toggled before it returns, so the flag need only span this call.
    showing_ = true;
    segments_[segment].set_active(true);
    showing_ = false;
}

}  // namespace weft
