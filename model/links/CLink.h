#pragma once

#include <string>

#include "model/links/Link.h"

namespace weft {

class LinkRecord;

// The link every document makes. It keeps its own CSS class, style and colour, and shows its link type's
// label, colour, style and visibility where it has none of its own.
class CLink : public Link {
public:
    // Adds itself to the record's document when the record has a source.
    explicit CLink(LinkRecord const& record);
    CLink();
    // Adds itself to the holder, which must not be null.
    CLink(LinkHolder* holder, std::string const& name, std::string const& guard, Node* source, Node* dest);
    // Takes the other link's effective style as its own.
    explicit CLink(Link const* other);

    Link* Clone(Node* note) const override;
    // A prototype link marks its source as a prototype.
    void SetSource(Node* end) override;

    bool IsGraphicLink() const override { return false; }
    // The guard holds on the source for the word and the destination meets its requirements.
    bool GuardSatisfied(std::string const& word) const override;

    std::string Label() const override;
    PColor GetColor() const override;
    std::string GetColorString() const override;
    std::string GetColorImmediate() const override;
    LinkStyle GetStyle() const override;
    LinkStyle GetStyleImmediate() const override;
    void SetStyle(LinkStyle const& style) override;
    void SetColor(std::string const& colour) override;
    LinkType GetType() const override;
    void SetBold(bool on) override;
    void SetDashed(bool on) override;
    void SetDotted(bool on) override;
    void SetLinear(bool on) override;
    bool Visible() const override;
    bool ShowLabel() const override;
    std::string GetCSSClass() const override;
    void SetCSSClass(std::string const& name) override;

    SRect GetGraphicRect() const override { return SRect(); }
    void SetGraphicRect(SRect const& rect) override {}

private:
    // The link's own colour; empty when it shows its type's.
    std::string OwnColour() const;

    std::string cssClass_;
    LinkStyle style_;
    std::string colour_;
};

}  // namespace weft
