#pragma once

#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class LayoutInfo;
class MapDrawingPolicy;

// Decides whether a note shows its body text on the map, finds the box for it under the
// title, and draws the text there, or the summary table of the note's children when it has
// a table expression.
class TextScribe {
public:
    TextScribe(MapDrawingPolicy const* policy, LayoutInfo const* record);

    bool DrawingText() const;
    SRect TextDrawingBox() const;
    bool HasTable() const;
    std::string GetText() const;
    PColor BodyTextColor(PColor const& colour) const;
    PColor BlendedTextColor(PColor const& colour) const;
    void Format(SRect const& box, double size) const;
    void Draw() const;

    // Texts shorter than this many bytes also need a note twice as wide as the body font.
    static constexpr std::size_t kShortText = 27;

private:
    void FormatText(SRect const& box, double size) const;
    void FormatTable(SRect const& box, double size) const;

    MapDrawingPolicy const* policy_;
    LayoutInfo const* record_;
    DC* dc_;
};

}  // namespace weft
