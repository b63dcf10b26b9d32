#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "foundation/graphics/PColor.h"
#include "model/values/Value.h"

namespace weft {

// A colour with the text it was made from, which is its stored form. The text follows the value
// in the same block, as a text value's does: most notes carry a colour of their own.
class ColorValue : public Value {
public:
    static ColorValue* Make(std::string const& text);
    static ColorValue* Make(PColor const& colour);
    // Frees the value with the text that follows it.
    static void operator delete(ColorValue* value, std::destroying_delete_t) noexcept;

    std::string AsString() const override { return std::string(Text()); }
    long AsLong() const override { return 1; }
    unsigned long AsUnsignedLong() const override { return 1; }
    bool AsBoolean() const override;
    PColor AsColor() const override { return colour_; }
    std::string AsXML() const override { return std::string(Text()); }
    // Escaped straight from the text, without a copy of it.
    void AppendEscapedXML(std::string& out) const override;
    std::string AsExportString(std::string const& format, Colorful const* colours) const override;
    using Value::compare;
    int compare(Value const* other) const override;

private:
    ColorValue(PColor const& colour, std::string_view text) noexcept;
    ~ColorValue() override = default;
    static ColorValue* MakeWith(PColor const& colour, std::string_view text);

    std::string_view Text() const { return {reinterpret_cast<char const*>(this + 1), size_}; }

    // The size fills the room the base leaves after its count.
    std::uint32_t const size_;
    PColor colour_;
};

}  // namespace weft
