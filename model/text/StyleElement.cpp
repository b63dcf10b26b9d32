/*
 * Converts a style run to and from its packed entry and decides whether two runs look alike. Both
 * conversions walk the fields in the same order through a cursor that the helpers advance, so a
 * change to one must be mirrored in the other.
 */
#include "model/text/StyleElement.h"

#include <cmath>
#include <cstring>

namespace weft {

namespace {

// The cursor is taken by reference and moves by the field's own width, so the member types define
// the layout.
template <typename T>
void Read(unsigned char const*& at, T& field) {
    std::memcpy(&field, at, sizeof field);
    at += sizeof field;
}

template <typename T>
void Write(unsigned char*& at, T const& field) {
    std::memcpy(at, &field, sizeof field);
    at += sizeof field;
}

}  // namespace

// Offsets run start 0, height 4, ascent 6, font 8, face 10, filler 11, size 12, then colours from
// 14 to 20. Filler is kept so that an entry survives a round trip unchanged.
StyleElement StyleElement::FromEntry(unsigned char const* entry) {
    StyleElement run;
    Read(entry, run.start);
    Read(entry, run.height);
    Read(entry, run.ascent);
    Read(entry, run.font);
    Read(entry, run.face);
    Read(entry, run.filler);
    Read(entry, run.size);
    Read(entry, run.red);
    Read(entry, run.green);
    Read(entry, run.blue);
    return run;
}

void StyleElement::ToEntry(unsigned char* entry) const {
    Write(entry, start);
    Write(entry, height);
    Write(entry, ascent);
    Write(entry, font);
    Write(entry, face);
    Write(entry, filler);
    Write(entry, size);
    Write(entry, red);
    Write(entry, green);
    Write(entry, blue);
}

void StyleElement::SetFontSize(double points) {
    size = static_cast<std::int16_t>(std::lround(points));
}

void StyleElement::SetColor(PColor const& colour) {
    red = colour.Red();
    green = colour.Green();
    blue = colour.Blue();
}

bool StyleElement::DifferentStyles(StyleElement const& a, StyleElement const& b) {
    // The low byte is ignored, so 0x12FF and 0x1200 count as the same. Start, height and ascent
    // are not compared either.
    auto high = [](std::uint16_t component) { return component >> 8; };
    return a.font != b.font || a.size != b.size || a.face != b.face || high(a.red) != high(b.red) ||
           high(a.green) != high(b.green) || high(a.blue) != high(b.blue);
}

}  // namespace weft
