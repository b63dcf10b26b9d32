#include "model/links/LinkType.h"

#include "foundation/xml/XMLItem.h"

namespace weft {

namespace {
constexpr char kUntitled[] = "*untitled";
}

LinkType::LinkType(std::string const& name) : name_(name), label_(name) {}

LinkType::LinkType(XMLItem const* element)
    : name_(std::string(element->Get("name"))),
      label_(std::string(element->Get("label"))),
      colour_(element->GetColor("color")),
      colourString_(std::string(element->Get("colorString"))),
      visible_(!element->Has("visible") || element->GetBoolean("visible")),
      showLabel_(!element->Has("showLabel") || element->GetBoolean("showLabel")),
      style_(element->GetLong("style")),
      required_(element->GetBoolean("required")) {
    if (!element->Has("label")) label_ = name_;
    if (colourString_.empty()) colourString_ = colour_.AsString();
    if (colourString_ == "#000000") colourString_ = "black";
    if (name_ == kUntitled) showLabel_ = false;
}

void LinkType::SetColor(PColor const& colour) {
    colour_ = colour;
    colourString_ = colour.AsString();
}

}  // namespace weft
