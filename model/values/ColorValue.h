#pragma once

#include "foundation/graphics/PColor.h"
#include "model/values/Value.h"

namespace weft {

// A colour with the text it was made from, which is its stored form.
class ColorValue : public Value {
public:
    explicit ColorValue(std::string const& text);
    explicit ColorValue(PColor const& colour);

    std::string AsString() const override { return text_; }
    long AsLong() const override { return 1; }
    unsigned long AsUnsignedLong() const override { return 1; }
    bool AsBoolean() const override;
    PColor AsColor() const override { return colour_; }
    std::string AsXML() const override { return text_; }
    std::string AsExportString(std::string const& format, Colorful const* colours) const override;
    using Value::compare;
    int compare(Value const* other) const override;

private:
    PColor colour_;
    std::string const text_;
};

}  // namespace weft
