#pragma once

#include <string>

namespace weft {

class Node;

// How an attribute name or value reads in a table cell: read-only in grey, a value the note
// holds itself in bold, every other regular.
struct CellLook {
    enum class Style { ReadOnly, Immediate, Normal };
    std::string text;
    Style style = Style::Normal;
    std::string font;
    double size = 11;
    bool operator==(CellLook const&) const = default;
};

// The name cell of an attribute table row.
class AttributeCellView {
public:
    static constexpr char const* kKeyAttributeFont = "HelveticaNeue";
    static constexpr double kFontSize = 11;

    // Without a note the cell shows nothing.
    static CellLook showAttribute(std::string const& attrib, Node const* node);
};

}  // namespace weft
