#pragma once

#include "foundation/graphics/SRect.h"
#include "views/map/links/LayoutVector.h"

namespace weft {

class DC;

// The records aligned with the dragged note on one side; each kind compares one edge.
class MapGuide : public LayoutVector {
public:
    // Edges closer than this, in view points, are aligned.
    static constexpr double threshold = 10.0;

    // A segment to each record that is drawn as its own item, in the current stroke colour.
    virtual void Draw(DC* dc, LayoutInfo const* target) const;
    // Appends the candidate when its edge lies within the threshold of the target's.
    virtual void AddIfClose(LayoutInfo* candidate, LayoutInfo const* target) = 0;

protected:
    virtual void DoDraw(DC* dc, SRect const& target, SRect const& guide) const {}
    virtual bool IsGuide(LayoutInfo const* record) const;
    void JoinIfClose(LayoutInfo* candidate, double edge, double targetEdge);
};

class TopGuide : public MapGuide {
public:
    void AddIfClose(LayoutInfo* candidate, LayoutInfo const* target) override;

protected:
    void DoDraw(DC* dc, SRect const& target, SRect const& guide) const override;
};

class BottomGuide : public MapGuide {
public:
    void AddIfClose(LayoutInfo* candidate, LayoutInfo const* target) override;

protected:
    void DoDraw(DC* dc, SRect const& target, SRect const& guide) const override;
};

class LeftGuide : public MapGuide {
public:
    void AddIfClose(LayoutInfo* candidate, LayoutInfo const* target) override;

protected:
    void DoDraw(DC* dc, SRect const& target, SRect const& guide) const override;
};

class RightGuide : public MapGuide {
public:
    void AddIfClose(LayoutInfo* candidate, LayoutInfo const* target) override;

protected:
    void DoDraw(DC* dc, SRect const& target, SRect const& guide) const override;
};

}  // namespace weft
