#pragma once

#include <string>

namespace weft {

class ItemField;
class MapItemController;

// Turns a finished field into an undoable change of the note's name, subtitle or caption.
class MapItemTextController {
public:
    explicit MapItemTextController(MapItemController* controller) : controller_(controller) {}

    void edited(ItemField& field);
    void editName(ItemField& field);
    void editSubtitle(ItemField& field);
    void editCaption(ItemField& field);
    // The name field's text without white space at either end; "encoding error" when it is
    // not text.
    std::string trimmedNameValue() const;
    void endEditing();

private:
    MapItemController* controller_;
};

}  // namespace weft
