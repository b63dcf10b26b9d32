/*
 * Edits a note's key attributes as one text of names separated by semicolons, and can turn names
 * without an attribute into new user attributes. The picker's popoverWillClose lists the unknown
 * names, forAttributes makes rows of them, and the pop-over's own popoverWillClose creates the
 * checked ones before the picker drops the rest.
 */
#include "inspectors/info/KeyAttributePicker.h"

#include "model/attributes/AttributeInfo.h"
#include "model/attributes/AttributeType.h"
#include "model/attributes/KlxAttributeNameChecker.h"
#include "model/changes/StIgnoreChanges.h"
#include "model/nodes/NodeMaker.h"

namespace weft {

std::string KeyAttributePicker::currentValue() const {
    Node* note = node();
    return note != nullptr ? NodeFacade(note).GetString("KeyAttributes") : std::string();
}

void KeyAttributePicker::setCurrentValue(std::string const& value) {
    Node* note = node();
    if (note == nullptr) return;
    {
        // The inner block ends the silence before the document and the delegate are told of the
        // edit.
        StIgnoreChanges const quiet(note);
        NodeFacade(note).Set("KeyAttributes", value);
    }
    // Without a notice the document must still count the edit, or it would close unasked.
    NodeFacade(note).DocumentHasChanged();
    tellDelegate();
}

void KeyAttributePicker::resetToInheritedValue() {
    Node* note = node();
    if (note == nullptr) return;
    NodeFacade(note).Remove("KeyAttributes");
    update();
}

void KeyAttributePicker::removeUnusedAttributes() {
    Node* note = node();
    if (note == nullptr) return;
    ArgList names(currentValue(), ';');
    ArgList kept;
    AttributeInfo const info(note);
    // If only Color is defined, "Color;Mood" is stored back as "Color"; the order of the names
    // kept does not change.
    for (std::string const& name : names)
        if (info.HasAttribute(name)) kept.push_back(name);
    setCurrentValue(kept.ToString(";"));
}

std::vector<std::string> KeyAttributePicker::popoverWillClose() const {
    Node* note = node();
    if (note == nullptr) return {};
    std::vector<std::string> unknown;
    AttributeInfo const info(note);
    for (std::string const& name : ArgList(currentValue(), ';'))
        if (!info.HasAttribute(name)) unknown.push_back(name);
    return unknown;
}

int KlxUnknownAttributePopover::TypeForItem(int item) {
    // The order must match kTypeTitles: item 2, "date", gives 5 and item 9, "interval", gives 12.
    // Items below 0 or above 9 give 0.
    static constexpr int kTypes[] = {0, 2, 5, 1, 4, 3, 9, 10, 8, 12};
    return item >= 0 && item < static_cast<int>(std::size(kTypes)) ? kTypes[item] : 0;
}

void KlxUnknownAttributePopover::forAttributes(std::vector<std::string> const& names) {
    specs_.clear();
    // Names the checker refuses get no row, so row numbers count the specs kept and not the names
    // passed in.
    KlxAttributeNameChecker const checker(hypertext_);
    for (std::string const& name : names)
        if (checker.InvalidAttributeName(name, "") == KlxAttributeNameChecker::kAcceptable)
            specs_.push_back({.name = name});
}

void KlxUnknownAttributePopover::changeType(int row, int item) {
    if (row >= 0 && row < numberOfRows()) specs_[static_cast<std::size_t>(row)].typeItem = item;
}

void KlxUnknownAttributePopover::changeCreate(int row, bool create) {
    if (row >= 0 && row < numberOfRows()) specs_[static_cast<std::size_t>(row)].create = create;
}

void KlxUnknownAttributePopover::popoverWillClose() {
    if (hypertext_ != nullptr) {
        for (UnknownAttributeSpec const& spec : specs_)
            if (spec.create)
                NodeMaker(hypertext_).MakeAttribute(spec.name, "User", true,
                                                    static_cast<AttributeType::Type>(TypeForItem(spec.typeItem)));
    }
    // Must follow the creation: the picker keeps just the names that are defined by now, so
    // checked names survive and unchecked ones go.
    if (picker_ != nullptr) picker_->removeUnusedAttributes();
}

}  // namespace weft
