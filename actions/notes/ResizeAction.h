#pragma once

#include "foundation/graphics/SPoint.h"
#include "model/edits/NodeAction.h"

namespace weft {

// Gives a note a new size and, when its top-left corner moved, a new place among the same
// siblings. The corners are in view units; dividing by the scale gives map units.
class ResizeAction : public NodeAction {
public:
    ResizeAction(Node* note, double width, double height, SPoint const& newTopLeft, SPoint const& oldTopLeft,
                 double scale);

protected:
    void RedoSelf() override { Apply(newWidth_, newHeight_, newTopLeft_); }
    void UndoSelf() override { Apply(oldWidth_, oldHeight_, oldTopLeft_); }

private:
    void Apply(double width, double height, SPoint const& topLeft);

    double newWidth_;
    double oldWidth_ = 0;
    double newHeight_;
    double oldHeight_ = 0;
    SPoint newTopLeft_;
    SPoint oldTopLeft_;
    double scale_;
};

}  // namespace weft
