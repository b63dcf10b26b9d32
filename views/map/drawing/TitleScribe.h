#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SFont.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class LayoutInfo;
class MapDrawingPolicy;
class PStyle;

// Measures a note's title and subtitle, places them in its title area and draws them for notes
// inside a container's interior. The measured height is cached in the record for the width it
// was measured at, so asking again about an unchanged note does not measure again.
class TitleScribe {
public:
    TitleScribe(MapDrawingPolicy const* policy, LayoutInfo const* record, SRect const& area);

    SRect GetTitleRect() const { return titleRect_; }
    SRect GetSubtitleRect() const { return subtitleRect_; }
    bool HasSubtitle() const { return !subtitle_.empty(); }
    double SubtitleTextSize() const;
    std::unique_ptr<PStyle> Style(double size, PColor const& colour, int alignment) const;
    PColor SubtitleColor() const;
    // The size the subtitle is drawn at: its own size, or the rectangle's height when that is
    // over 9 and smaller.
    double SubtitleDrawingSize() const;

    void DrawMainTitle() const;
    void DrawSubtitle() const;

private:
    SRect MeasureTitle() const;
    SRect MeasureSubtitle() const;
    double VerticalSlack() const;
    LayoutInfo& Cache() const { return const_cast<LayoutInfo&>(*record_); }

    MapDrawingPolicy const* policy_;
    LayoutInfo const* record_;
    DC* dc_;
    std::string title_;
    std::string subtitle_;
    PColor colour_;
    SRect area_;
    double size_ = 0;
    SFont font_;
    // The title's rectangle in the record's frame, which the subtitle and the slack are measured in.
    SRect frameTitle_;
    SRect titleRect_;
    SRect subtitleRect_;
};

}  // namespace weft
