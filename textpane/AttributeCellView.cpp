/*
 * Chooses the text, font and style of an attribute's name cell from what the note allows and
 * holds.
 */
#include "textpane/AttributeCellView.h"

#include "model/attributes/AttributeInfo.h"
#include "model/nodes/NodeDefaults.h"

namespace weft {

CellLook AttributeCellView::showAttribute(std::string const& attrib, Node const* node) {
    if (node == nullptr) return {};
    CellLook look{attrib, CellLook::Style::Normal, kKeyAttributeFont, kFontSize};
    // Editability is tested first, so a read-only attribute stays grey even when the note holds
    // its own value.
    if (!AttributeInfo(node).AttributeIsEditable(attrib))
        look.style = CellLook::Style::ReadOnly;
    else if (NodeDefaults(node).HasImmediate(attrib))
        look.style = CellLook::Style::Immediate;
    return look;
}

}  // namespace weft
