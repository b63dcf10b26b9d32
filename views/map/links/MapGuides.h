#pragma once

#include "views/map/MapParts.h"
#include "views/map/links/LayoutVector.h"
#include "views/map/links/MapGuide.h"

namespace weft {

// The alignment guides of one map view: the records that may serve as guides, and the four
// sides' guides computed for the dragged note. It holds plain pointers to the view's records;
// the view rebuilds the candidates whenever its layout map changes. Main thread only.
class MapGuides : public AlignmentGuides {
public:
    MapGuides() = default;

    // Takes every shown record that is drawn as its own item.
    void Add(LayoutMap const& layout) override;
    int Count() const { return static_cast<int>(candidates.size()); }
    // Keeps the guides of the last computation while disabled.
    void For(LayoutInfo* record) override;
    void DrawFor(DC* dc, LayoutInfo* record) override;
    void Draw(DC* dc) const;
    void Reset() override;
    void Enabled(bool flag) override { enabled = flag; }
    bool Enabled() const { return enabled; }
    // The first record of each side, in candidate order; the record asked about is not used.
    LayoutInfo* Top(LayoutInfo const*) const override { return First(top); }
    LayoutInfo* Bottom(LayoutInfo const*) const override { return First(bottom); }
    LayoutInfo* Left(LayoutInfo const*) const override { return First(left); }
    LayoutInfo* Right(LayoutInfo const*) const override { return First(right); }

private:
    static LayoutInfo* First(MapGuide const& guide) { return guide.empty() ? nullptr : guide.front(); }

    LayoutInfo* target = nullptr;
    LayoutVector candidates;
    TopGuide top;
    BottomGuide bottom;
    LeftGuide left;
    RightGuide right;
    bool enabled = true;
};

}  // namespace weft
