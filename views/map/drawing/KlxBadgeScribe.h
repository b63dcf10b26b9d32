#pragma once

#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class LayoutInfo;

// Draws one note's badge: the picture of that name from the badge folders, the name itself
// when it is short and has no picture, or on a selected note without a badge a small widget
// that invites adding one. Made for one drawing.
class KlxBadgeScribe {
public:
    // The add-badge widget is grey #777777 unless the caller sets another colour.
    KlxBadgeScribe(std::string badge, SRect const& rect);

    void draw(DC* dc, LayoutInfo const* record, bool darkBackground) const;
    void drawWidget(DC* dc, LayoutInfo const* record) const;
    PColor fontColor(LayoutInfo const* record) const { return color_; }

    PColor color() const { return color_; }
    void setColor(PColor const& colour) { color_ = colour; }
    SRect rect() const { return rect_; }
    void setRect(SRect const& rect) { rect_ = rect; }
    std::string const& badge() const { return badge_; }
    void setBadge(std::string badge) { badge_ = std::move(badge); }

    // Names of at most this many UTF-16 units are drawn as text when they have no picture.
    static constexpr int kLongestTextBadge = 4;

private:
    std::string badge_;
    PColor color_;
    SRect rect_;
};

}  // namespace weft
