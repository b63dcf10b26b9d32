#pragma once

#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class LayoutInfo;

// The controls of a selected leaf-shaped note (bend, base and tip, direction) and a
// container's summary-table widget, for one drawing pass. An empty rectangle draws nothing.
class KlxLeafWidgets {
public:
    static constexpr int kLeafPart = 34;
    static constexpr int kLeafShapePart = 35;
    static constexpr int kLeafDirectionPart = 36;
    static constexpr int kSummaryTablePart = 38;

    void forRecord(LayoutInfo const* record, SRect const& bounds, DC* dc);

    void drawLeafWidget(SRect const& rect) const;
    void drawLeafShapeWidget(SRect const& rect) const;
    void drawLeafDirectionWidget(SRect const& rect) const;
    void drawVerticalDirectionWidget(SRect const& rect) const;
    void drawSummaryTableWidget(SRect const& rect) const;

    LayoutInfo const* info() const { return info_; }
    SRect bounds() const { return bounds_; }
    DC* dc() const { return dc_; }

private:
    bool Tracked(int part) const;

    LayoutInfo const* info_ = nullptr;
    SRect bounds_;
    DC* dc_ = nullptr;
};

}  // namespace weft
