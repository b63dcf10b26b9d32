#pragma once

#include <string>

#include "views/map/drawing/MapScribe.h"

namespace weft {

class PNGImage;

// The scribe of an adornment, the flat background note of a map: its colour, pattern, fill or
// picture at a reduced opacity, a sunken edge, an optional labelled grid, and on a selected
// adornment the lock, sticky and grid switches in a column below its badge.
class AdornmentScribe : public MapScribe {
public:
    using MapScribe::MapScribe;

    SRect TitleBarRect() const override;
    // 32 × 32 at the top right of an adornment at least 40 square; none otherwise.
    SRect BadgeRect() const override;

    virtual PNGImage* GetLockImage() const;
    virtual PNGImage* GetStickyImage() const;
    virtual PColor GridColor() const;
    // The label of a cell counted row by row; empty past the end of "GridLabels".
    virtual std::string GridLabel(int index) const;
    virtual double AdornmentOpacity() const;

protected:
    void DrawBody() override;
    void DrawTitle() override;
    PColor BorderColor() const override;
    void DrawAdditionalControls() override;

    virtual void DrawSticky();
    virtual void DrawLock();
    virtual void DrawNormalBody();
    virtual void DrawShapeBody(Shape* shape);
    virtual void DrawInteriorShadow();
    virtual void DrawGrid();
    virtual void DrawGridColumns(int n);
    virtual void DrawGridRows(int n);
    virtual void DrawGridLabel(int row, int column);
    virtual void DrawGridWidget();
};

}  // namespace weft
