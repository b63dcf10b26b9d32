#pragma once

#include <memory>

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class KlxHintView;

// What the hint overlay draws for one view type: where and how to hint at making a note, a
// sketched sample, the headline, and the sketched arrows every hint uses. The base draws the
// note-making text only; each view type with hints has its own subclass.
class KlxHintStrategy {
public:
    virtual ~KlxHintStrategy() = default;
    // A new strategy for the view type number; none for types without hints.
    static std::unique_ptr<KlxHintStrategy> strategyFor(int viewType);

    virtual int type() const { return 0; }
    // Keeps the context and the view for the drawing pass.
    void For(DC* dc, KlxHintView* view) {
        dc_ = dc;
        view_ = view;
    }
    void createHint();
    virtual SRect createHintPosition() const;
    virtual void drawCreateHint(SRect const& rect);
    virtual void drawSampleNear(SRect const&) {}
    virtual void drawHint() {}

    void drawPointer(SPoint const& from, SPoint const& to);
    void drawVerticalPointer(SPoint const& from, SPoint const& to);
    void drawLine(SPoint const& from, SPoint const& to);

protected:
    DC* dc() const { return dc_; }
    KlxHintView& view() const { return *view_; }
    // The view's bounds centre moved by the offset, as the top left of a 200 × 100 rectangle.
    SRect CreateHintAt(SPoint const& offset) const;

private:
    void DrawCurvedPointer(SPoint const& from, SPoint const& to, double startSlope, double endSlope);

    DC* dc_ = nullptr;
    KlxHintView* view_ = nullptr;
};

}  // namespace weft
