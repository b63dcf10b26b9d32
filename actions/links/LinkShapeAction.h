#pragma once

#include "model/edits/NodeAction.h"
#include "foundation/graphics/SRect.h"
#include "model/links/LinkHandle.h"

namespace weft {

class Link;

// Changes the rectangle of a picture link. A caller that has reshaped the link already
// passes done.
class LinkShapeAction : public NodeAction {
public:
    LinkShapeAction(Link* link, SRect const& oldRect, SRect const& newRect, bool done);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Shape(SRect const& rect);

    LinkHandle link_;
    SRect old_;
    SRect new_;
};

}  // namespace weft
