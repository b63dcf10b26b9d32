#pragma once

#include <string>

namespace weft {

class PColor;

// Something that names colours: a document with its table of named colours.
class Colorful {
public:
    virtual ~Colorful() = default;
    // The colour a colour name or colour text stands for.
    virtual PColor TranslateColor(std::string const& text) const = 0;
};

}  // namespace weft
