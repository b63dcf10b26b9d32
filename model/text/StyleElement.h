#pragma once

#include <cstdint>

#include "foundation/graphics/PColor.h"

namespace weft {

// One style run of the legacy styled-text scrap, in the field order and widths of its 20-byte
// entry: from its first character on, a font number, a face, a size and a colour.
struct StyleElement {
    static constexpr std::size_t kEntrySize = 20;
    // Face bits.
    static constexpr std::uint8_t kBold = 0x1;
    static constexpr std::uint8_t kItalic = 0x2;
    static constexpr std::uint8_t kUnderline = 0x4;

    // Reads an entry in host byte order; writes one back.
    static StyleElement FromEntry(unsigned char const* entry);
    void ToEntry(unsigned char* entry) const;

    int Start() const { return start; }
    void SetStart(int first) { start = first; }
    int Font() const { return font; }
    void SetFont(int number) { font = static_cast<std::int16_t>(number); }
    double FontSize() const { return size; }
    // Rounded to the nearest point, halves away from zero.
    void SetFontSize(double points);
    PColor Color() const { return PColor(red, green, blue); }
    void SetColor(PColor const& colour);
    bool Bold() const { return (face & kBold) != 0; }
    void SetBold(bool flag) { SetFace(kBold, flag); }
    bool Italic() const { return (face & kItalic) != 0; }
    void SetItalic(bool flag) { SetFace(kItalic, flag); }
    bool Underline() const { return (face & kUnderline) != 0; }
    void SetUnderline(bool flag) { SetFace(kUnderline, flag); }

    // Whether two runs look different: font, size, face, or a colour component's high byte.
    static bool DifferentStyles(StyleElement const& a, StyleElement const& b);

    std::int32_t start = 0;
    std::int16_t height = 0;
    std::int16_t ascent = 0;
    std::int16_t font = 0;
    std::uint8_t face = 0;
    std::uint8_t filler = 0;
    std::int16_t size = 0;
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;

private:
    void SetFace(std::uint8_t bit, bool flag) { face = flag ? face | bit : face & ~bit; }
};

}  // namespace weft
