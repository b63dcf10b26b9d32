#include "model/values/ColorValue.h"

#include "model/values/Colorful.h"

namespace weft {

ColorValue::ColorValue(std::string const& text) : colour_(0, 0, 0), text_(text) {
    if (!text_.empty()) {
        PColor parsed;
        if (PColor::FromString(text_, parsed)) colour_ = parsed;
    }
}

ColorValue::ColorValue(PColor const& colour) : colour_(colour), text_(colour.AsString()) {}

bool ColorValue::AsBoolean() const {
    if (colour_.Red() != 0 || colour_.Green() != 0 || colour_.Blue() != 0) return true;
    if (text_.empty() || text_ == "black" || text_ == "Black") return false;
    return text_ != "normal";
}

std::string ColorValue::AsExportString(std::string const&, Colorful const* colours) const {
    PColor colour(0, 0, 0);
    if (!text_.empty()) {
        PColor parsed;
        if (PColor::FromString(text_, parsed))
            colour = parsed;
        else if (colours != nullptr)
            colour = colours->TranslateColor(text_);
    }
    return colour.AsString();
}

int ColorValue::compare(Value const* other) const {
    int c = AsXML().compare(other->AsXML());
    return c > 0 ? -1 : c < 0 ? 1 : 0;
}

}  // namespace weft
