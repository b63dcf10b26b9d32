#pragma once

#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"

namespace weft {

// The document settings that preference attributes read: the part of a document's settings
// record the attribute layer depends on.
class DocumentSettings {
public:
    virtual ~DocumentSettings() = default;

    // A text setting by key ("Creator", "MapFont", "TitleFont", ...).
    virtual std::string GetString(std::string const& key) const = 0;
    virtual bool GetBoolean(std::string const& key) const = 0;
    // A whole-number setting by key ("LeftMargin", "RightMargin").
    virtual int GetInteger(std::string const& key) const = 0;
    // The map label size in points; the settings keep it as the index of a menu item.
    virtual int GetMapLabelSize() const {
        static int const points[] = {9, 10, 11, 12, 14, 18};
        int const index = GetInteger("MapLabelSize");
        return index >= 0 && index <= 5 ? points[index] : 11;
    }
    virtual PColor MapBackgroundColor() const = 0;
    virtual PColor MapBackgroundColor2() const = 0;
    virtual PColor TextColor() const = 0;
    virtual PColor TextBackgroundColor() const = 0;
    virtual PColor TitleForegroundColor() const = 0;
    virtual PColor TitleBackgroundColor() const = 0;
    virtual PColor PrototypeHighlightColor() const = 0;
    virtual double GetParagraphSpacing() const = 0;
    virtual int GetTextSize() const = 0;
    virtual float GetInteriorScale() const = 0;
    virtual SRect GetWindowRect() const = 0;
    // -1 right, 1 centred, anything else left.
    virtual int GetTextJustification() const = 0;
    virtual std::string GetHTMLExtension() const = 0;
};

}  // namespace weft
