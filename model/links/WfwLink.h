#pragma once

#include <string>

#include "model/links/Link.h"

namespace weft {

class LinkRecord;

// The link of the legacy document format: a picture rectangle besides its text ranges, nothing
// taken from link types and none of a record's web texts, style or colour.
class WfwLink : public Link {
public:
    WfwLink();
    explicit WfwLink(LinkHolder* holder);
    // Adds itself to the holder, which must not be null.
    WfwLink(LinkHolder* holder, std::string const& name, std::string const& guard, Node* source, Node* dest);
    explicit WfwLink(LinkRecord const& record);
    explicit WfwLink(Link const* other);

    Link* Clone(Node* note) const override;

    bool IsGraphicLink() const override { return IsTextLink() && GetGraphicRect().Right() >= 0; }

    SRect GetGraphicRect() const override;
    void SetGraphicRect(SRect const& rect) override;

private:
    SRect rect_;
};

}  // namespace weft
