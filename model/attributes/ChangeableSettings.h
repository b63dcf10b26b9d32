#pragma once

#include <string>

namespace weft {

// The document settings as the model may change them (a colour scheme sets fonts, sizes,
// spacing and the map background); the whole settings object lies in the layer above.
class ChangeableSettings {
public:
    virtual ~ChangeableSettings() = default;

    // A text setting by key ("MapFont", "TextFont", "MapBackgroundPattern").
    virtual void SetString(std::string const& key, std::string const& text) = 0;
    virtual void SetMapLabelSize(int points) = 0;
    virtual void SetTextSize(int points) = 0;
    virtual void SetParagraphSpacing(int spacing) = 0;
    virtual void SetMapBackgroundColor(std::string const& text) = 0;
    virtual void SetMapBackgroundColor2(std::string const& text) = 0;
};

}  // namespace weft
