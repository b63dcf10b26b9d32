#pragma once

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "views/map/links/LinkPadDescriptor.h"

namespace weft {

class LinkInfo;

// Chooses where a link leaves its source note and enters its destination, from the two
// body frames of a record: from a side towards the next note, entering it from above or
// below, unless the notes sit side by side or one above the other. Made on the stack.
class LinkPadValet {
public:
    explicit LinkPadValet(LinkInfo const& info);

    // Strict: a link with no horizontal (vertical) distance goes left (up).
    bool GoesRight() const { return dx > 0; }
    bool GoesDown() const { return dy > 0; }
    // The notes overlap, or nearly, in x (in y).
    bool IsStackedVertically() const;
    bool IsStackedHorizontally() const;

    LinkPadDescriptor StartingPad() const;
    LinkPadDescriptor EndingPad() const;
    LinkPadDescriptor TopPad(SRect const& rect) const;
    LinkPadDescriptor BottomPad(SRect const& rect) const;
    LinkPadDescriptor LeftPad(SRect const& rect) const;
    LinkPadDescriptor RightPad(SRect const& rect) const;

private:
    void Initialize();

    LinkInfo const& info;
    double absDx = 0;
    double absDy = 0;
    double dx = 0;
    double dy = 0;
    double horizontalGap = 0;
    double verticalGap = 0;
    double sourceWidth = 0;
    double sourceHeight = 0;
    SPoint sourceCenter;
    SPoint destCenter;
    SRect sourceRect;
    SRect destRect;
};

}  // namespace weft
