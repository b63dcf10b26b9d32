#pragma once

#include <string>

#include "foundation/graphics/PColor.h"
#include "model/links/LinkStyle.h"

namespace weft {

class Hypertext;
class XMLItem;
class XMLWriter;

// A named kind of link: the label, colour and line style its links show when they have none
// of their own, and whether they are drawn and labelled.
class LinkType {
public:
    // The type of a link without link types.
    LinkType() = default;
    // A black, visible, labelled type of the plain style, named and labelled name.
    explicit LinkType(std::string const& name);
    // Reads a "linkType" element.
    explicit LinkType(XMLItem const* element);
    // A type that is not required, from all its values.
    LinkType(std::string const& name, std::string const& label, PColor const& colour,
             std::string const& colourString, bool visible, bool showLabel, LinkStyle const& style);
    LinkType(LinkType const&) = default;
    LinkType& operator=(LinkType const&) = default;
    virtual ~LinkType() = default;

    virtual std::string Name() const { return name_; }
    virtual std::string Label() const { return label_; }
    virtual void SetName(std::string const& name) { name_ = name; }
    virtual void SetLabel(std::string const& label) { label_ = label; }
    virtual PColor Color() const { return colour_; }
    // Sets the colour and its text form.
    virtual void SetColor(PColor const& colour);
    virtual std::string ColorString() const { return colourString_; }
    virtual bool Visible() const { return visible_; }
    virtual void SetVisible(bool flag) { visible_ = flag; }
    virtual bool ShowLabel() const { return showLabel_; }
    virtual void SetShowLabel(bool flag) { showLabel_ = flag; }
    virtual bool Required() const { return required_; }
    // Whether some link of the document is of this type.
    virtual bool InUse(Hypertext* document) const;
    virtual LinkStyle Style() const { return style_; }
    virtual void SetStyle(int bits) { style_ = LinkStyle(bits); }
    virtual void SetStyle(LinkStyle const& style) { style_ = style; }
    // One empty "linkType" element; the label only when it differs from the name.
    virtual void ToXML(XMLWriter& writer) const;

private:
    std::string name_;
    std::string label_;
    PColor colour_{0, 0, 0};
    std::string colourString_ = "black";
    bool visible_ = true;
    bool showLabel_ = true;
    LinkStyle style_;
    bool required_ = false;
};

}  // namespace weft
