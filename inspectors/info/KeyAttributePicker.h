#pragma once

#include <string>
#include <vector>

#include "inspectors/info/AttributePicker.h"

namespace weft {

// The attribute picker made to choose one note's key attributes: the chosen names are the
// note's KeyAttributes, written without undo and without a change notice at every change; the
// delegate hears of each. Names no attribute has are offered for creation when it closes.
class KeyAttributePicker : public AttributePicker {
public:
    std::string currentValue() const override;
    // Stores the text as the note's own value.
    void setCurrentValue(std::string const& value) override;
    // The note inherits its prototype's key attributes again.
    void resetToInheritedValue();
    // Removes from the note's key attributes every name the document does not define; stores
    // the list as the note's own even when nothing was removed.
    void removeUnusedAttributes();
    // The names chosen that no attribute has, in order: what the unknown-attribute pop-over
    // offers once the picker closes.
    std::vector<std::string> popoverWillClose() const;
};

// One row of the unknown-attribute pop-over.
struct UnknownAttributeSpec {
    std::string name;
    bool create = false;
    int typeItem = 0;
};

// Offers names chosen as key attributes that the document does not define for creation, one
// row each with a type and a check box. Closing creates the checked ones as user attributes and
// has the picker drop the names still undefined. Nothing is undone. Main thread only.
class KlxUnknownAttributePopover {
public:
    // The type pop-up's items.
    static constexpr char const* kTypeTitles[] = {"string", "number", "date", "color", "boolean",
                                                  "file",   "url",    "list", "set",   "interval"};
    // The type code of an item; any other item is a string.
    static int TypeForItem(int item);

    void setHypertext(Hypertext* document) { hypertext_ = document; }
    void setPicker(KeyAttributePicker* picker) { picker_ = picker; }
    // Keeps the names that could be new attribute names.
    void forAttributes(std::vector<std::string> const& names);
    std::vector<UnknownAttributeSpec> const& specs() const { return specs_; }
    int numberOfRows() const { return static_cast<int>(specs_.size()); }
    void changeType(int row, int item);
    void changeCreate(int row, bool create);
    void popoverWillClose();

private:
    std::vector<UnknownAttributeSpec> specs_;
    Hypertext* hypertext_ = nullptr;
    KeyAttributePicker* picker_ = nullptr;
};

}  // namespace weft
