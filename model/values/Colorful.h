#pragma once

#include <string>

namespace weft {

class Colors;
class PColor;
class ChangeableSettings;

// Something that names colours: a document with its table of named colours.
class Colorful {
public:
    virtual ~Colorful() = default;
    // The table of named colours; none unless the owner keeps one.
    virtual Colors* GetColorTable() { return nullptr; }
    // The colour a colour name or colour text stands for.
    virtual PColor TranslateColor(std::string const& text) const = 0;
    // Colour files give attribute defaults through their owner; only a document has attributes.
    virtual void SetDefaultValue(std::string const& name, std::string const& text) {}
    // The settings a colour scheme may change; none unless the owner keeps them.
    virtual ChangeableSettings* GetChangeableSettings() { return nullptr; }
};

}  // namespace weft
