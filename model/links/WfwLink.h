#pragma once

#include <string>

#include "model/links/Link.h"
#include "model/links/TextSpan.h"

namespace weft {

class LinkRecord;

// The link of the legacy document format: text ranges and a picture rectangle, nothing taken
// from link types and none of a record's web texts, style or colour.
class WfwLink : public Link {
public:
    WfwLink();
    explicit WfwLink(LinkHolder* holder);
    // Adds itself to the holder, which must not be null.
    WfwLink(LinkHolder* holder, std::string const& name, std::string const& guard, Node* source, Node* dest);
    explicit WfwLink(LinkRecord const& record);
    explicit WfwLink(Link const* other);

    Link* Clone(Node* note) const override;

    bool IsTextLink() const override { return GetSourceStart() >= 0; }
    bool IsGraphicLink() const override { return IsTextLink() && GetGraphicRect().Right() >= 0; }
    bool IsPlainLink() const override { return GetSourceLength() == 0; }

    int GetSourceStart() const override;
    int GetSourceLength() const override;
    int GetSourceEnd() const override;
    int GetDestStart() const override;
    int GetDestLength() const override;
    int GetDestEnd() const override;
    void SetSourceStart(int start) override;
    void SetSourceLength(int length) override;
    void SetSourceEnd(int end) override;
    void SetDestStart(int start) override;
    void SetDestEnd(int end) override;
    void SetDestLength(int length) override;
    SRect GetGraphicRect() const override;
    void SetGraphicRect(SRect const& rect) override;

private:
    TextSpan source_{0, 0, false};
    TextSpan dest_{0, 0, false};
    SRect rect_;
};

}  // namespace weft
