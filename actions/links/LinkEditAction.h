#pragma once

#include <memory>
#include <string>

#include "model/edits/NodeAction.h"
#include "actions/links/WebLinkCreator.h"
#include "model/links/LinkHandle.h"
#include "model/links/LinkStyle.h"

namespace weft {

class Link;
class LinkRecord;

// Changes a link's type name, guard, web texts and own style to a record's.
class LinkEditAction : public NodeAction {
public:
    LinkEditAction(Link* link, LinkRecord const& record, std::shared_ptr<WebLinkCreator> requester);

    std::unique_ptr<LAction> Clone() const override;

    // Moving the link's type off the prototype type leaves its destination without a prototype;
    // moving it onto that type makes the link's source the destination's prototype.
    static void MovePrototype(Link* link, std::string const& from, std::string const& to);

protected:
    LinkEditAction(LinkEditAction const&) = default;
    void RedoSelf() override;
    void UndoSelf() override;

private:
    struct Values {
        std::string name;
        std::string guard;
        std::string url;
        std::string target;
        std::string title;
        std::string cssClass;
        LinkStyle style;
    };
    // Moves from one set of values to the other, the prototype link of the destination too.
    void Apply(Values const& from, Values const& to);

    LinkHandle link_;
    Values old_;
    Values new_;
    std::shared_ptr<WebLinkCreator> requester_;
};

}  // namespace weft
