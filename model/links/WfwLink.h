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

    bool IsTextLink() const override { return source_.Start() >= 0; }
    bool IsGraphicLink() const override { return IsTextLink() && rect_.Right() >= 0; }
    bool IsPlainLink() const override { return source_.IsEmpty(); }

    int GetSourceStart() const override { return source_.Start(); }
    int GetSourceLength() const override { return static_cast<int>(source_.Length()); }
    int GetSourceEnd() const override { return source_.End(); }
    int GetDestStart() const override { return dest_.Start(); }
    int GetDestLength() const override { return static_cast<int>(dest_.Length()); }
    int GetDestEnd() const override { return dest_.End(); }
    void SetSourceStart(int start) override { source_.Set(start, source_.Length(), false); }
    void SetSourceLength(int length) override {
        source_.Set(source_.Start(), static_cast<unsigned>(length), false);
    }
    void SetSourceEnd(int end) override { SetSourceLength(end - source_.Start()); }
    void SetDestStart(int start) override { dest_.Set(start, dest_.Length(), false); }
    void SetDestEnd(int end) override { SetDestLength(end - dest_.Start()); }
    void SetDestLength(int length) override {
        dest_.Set(dest_.Start(), static_cast<unsigned>(length), false);
    }
    SRect GetGraphicRect() const override { return rect_; }
    void SetGraphicRect(SRect const& rect) override { rect_ = rect; }

private:
    TextSpan source_{0, 0, false};
    TextSpan dest_{0, 0, false};
    SRect rect_;
};

}  // namespace weft
