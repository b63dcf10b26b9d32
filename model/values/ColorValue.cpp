/*
 * Stores a colour together with the text that named it, the characters lying directly behind the
 * object in a single small block. The factories size that block and operator delete works the size
 * out again, so objects must be created through them. Truth, export and comparison start from the
 * text as well as the parsed colour.
 */
#include "model/values/ColorValue.h"

#include <cstring>

#include "foundation/xml/XMLWriter.h"
#include "model/values/Colorful.h"

namespace weft {

// The caller must have reserved text.size() bytes past the object, as MakeWith does. The
// characters have no terminator; size_ alone marks their end.
ColorValue::ColorValue(PColor const& colour, std::string_view text) noexcept
    : size_(static_cast<std::uint32_t>(text.size())), colour_(colour) {
    if (!text.empty()) std::memcpy(reinterpret_cast<char*>(this + 1), text.data(), text.size());
}

ColorValue* ColorValue::MakeWith(PColor const& colour, std::string_view text) {
    return ::new (SmallBlocks::Allocate(sizeof(ColorValue) + text.size())) ColorValue(colour, text);
}

ColorValue* ColorValue::Make(std::string const& text) {
    PColor colour(0, 0, 0);
    if (!text.empty()) {
        // Parsing goes into a separate variable, so a text that cannot be read leaves the colour
        // black while the text itself is still kept.
        PColor parsed;
        if (PColor::FromString(text, parsed)) colour = parsed;
    }
    return MakeWith(colour, text);
}

ColorValue* ColorValue::Make(PColor const& colour) {
    return MakeWith(colour, colour.AsString());
}

// A destroying delete runs before the destructor, so size_ can still be read; it must be saved
// before the object ends.
void ColorValue::operator delete(ColorValue* value, std::destroying_delete_t) noexcept {
    std::size_t const bytes = sizeof(ColorValue) + value->size_;
    value->~ColorValue();
    SmallBlocks::Free(value, bytes);
}

// Black is false only when its text is empty, "black", "Black" or "normal"; a zero colour spelled
// any other way is true.
bool ColorValue::AsBoolean() const {
    if (colour_.Red() != 0 || colour_.Green() != 0 || colour_.Blue() != 0) return true;
    std::string_view text = Text();
    if (text.empty() || text == "black" || text == "Black") return false;
    return text != "normal";
}

std::string ColorValue::AsExportString(std::string const&, Colorful const* colours) const {
    PColor colour(0, 0, 0);
    if (std::string const text(Text()); !text.empty()) {
        PColor parsed;
        if (PColor::FromString(text, parsed))
            colour = parsed;
        else if (colours != nullptr)
            colour = colours->TranslateColor(text);
    }
    return colour.AsString();
}

void ColorValue::AppendEscapedXML(std::string& out) const {
    XMLWriter::AppendText(out, Text());
}

// Two colours compare their texts where they lie, as every note's colour is compared with the
// default when a document is saved.
int ColorValue::compare(Value const* other) const {
    // A value of another type is compared through its XML, so other must not be null. The sign is
    // reversed from the text order: "blue" against "red" gives 1.
    auto const* colour = dynamic_cast<ColorValue const*>(other);
    int c = colour != nullptr ? Text().compare(colour->Text()) : AsXML().compare(other->AsXML());
    return c > 0 ? -1 : c < 0 ? 1 : 0;
}

}  // namespace weft
