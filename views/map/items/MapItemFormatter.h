#pragma once

#include <string>

#include "views/map/items/ItemField.h"
#include "views/map/items/MapItemHelper.h"

namespace weft {

// Puts the note's title and subtitle, with the note's styles, into the item's name and
// subtitle fields. The title is rewritten only when something visible about it differs.
class MapItemFormatter : public MapItemHelper {
public:
    using MapItemHelper::MapItemHelper;

    void update();
    void updateTitle();
    // The plain name, the form the user edits.
    void updateTitleForEditing();
    void updateTitleWithString(std::string const& title);
    FieldStyle textAttributesForTitle() const;
    void updateSubtitle();
    bool subtitleFontHasChanged() const;
    static void setText(ItemField& field, std::string const& text) { field.SetText(text); }
    // True while one of the item's fields has the keys.
    bool isEditing() const;
};

// The alignment a "NameAlignment" or "CaptionAlignment" text asks for.
TextAlignment AlignmentFor(std::string const& text);

}  // namespace weft
