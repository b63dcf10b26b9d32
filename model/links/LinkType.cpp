/*
 * Reads a link type from XML, writes it back, and renews the colour text whenever the colour is
 * set. The XML constructor fills in the label that ToXML may omit. Whether a type is in use is not
 * stored here but asked of the document's links.
 */
#include "model/links/LinkType.h"

#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLWriter.h"
#include "model/links/NodeLinks.h"

namespace weft {

namespace {
constexpr char kUntitled[] = "*untitled";
}

LinkType::LinkType(std::string const& name) : name_(name), label_(name) {}

LinkType::LinkType(XMLItem const* element)
    : name_(std::string(element->Get("name"))),
      label_(std::string(element->Get("label"))),
      colour_(element->Has("color") ? element->GetColor("color") : PColor(0, 0, 0)),
      colourString_(std::string(element->Get("colorString"))),
      visible_(!element->Has("visible") || element->GetBoolean("visible")),
      showLabel_(!element->Has("showLabel") || element->GetBoolean("showLabel")),
      style_(element->GetLong("style")),
      required_(element->GetBoolean("required")) {
    // Depends on the attribute being absent, not empty: a label stored as empty stays empty, while
    // one that ToXML left out because it equalled the name comes back.
    if (!element->Has("label")) label_ = name_;
    if (colourString_.empty()) colourString_ = colour_.AsString();
    // Runs after the fallback above, so #000000 becomes the word black whether it was read or
    // derived from the colour.
    if (colourString_ == "#000000") colourString_ = "black";
    // Overrides whatever the element stored for showLabel.
    if (name_ == kUntitled) showLabel_ = false;
}

LinkType::LinkType(std::string const& name, std::string const& label, PColor const& colour,
                   std::string const& colourString, bool visible, bool showLabel, LinkStyle const& style)
    : name_(name),
      label_(label),
      colour_(colour),
      colourString_(colourString),
      visible_(visible),
      showLabel_(showLabel),
      style_(style) {}

bool LinkType::InUse(Hypertext* document) const {
    return document != nullptr && NodeLinks::ForHypertext(document).UsesLinkType(*this);
}

void LinkType::ToXML(XMLWriter& writer) const {
    writer.Open("linkType");
    writer.Put("name", name_);
    if (label_ != name_) writer.Put("label", label_);
    writer.PutBoolean("visible", visible_);
    writer.PutBoolean("showLabel", showLabel_);
    writer.PutBoolean("required", required_);
    writer.Put("color", colour_.AsString());
    writer.Put("colorString", colourString_);
    writer.Put("style", style_.AsInt());
    writer.Close();
}

void LinkType::SetColor(PColor const& colour) {
    colour_ = colour;
    colourString_ = colour.AsString();
}

}  // namespace weft
