/*
 * Shows what the selected notes share for one chosen attribute and writes new values to them
 * through the base class's undoable posts. The picker holds the attribute name, and showing,
 * stamping and resetting read it from there, so a new category, name or search goes to the picker
 * first and to updateValue second. update() also refreshes the prototype menu and the flag boxes.
 * The handlers that write finish with one of the two refreshes, so the controls show what the
 * notes now hold.
 */
#include "inspectors/InspectorQuickstampController.h"

#include "actions/attributes/OwnValue.h"
#include "foundation/menus/PopupButton.h"
#include "foundation/menus/SMenu.h"
#include "model/attributes/AttributeInfo.h"
#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "views/controls/PrototypeMenu.h"

namespace weft {

InspectorQuickstampController::InspectorQuickstampController() {
    controls_.prototypeButton = std::make_shared<PopupButton>();
    controls_.attributeKind = std::make_shared<PopupButton>();
    controls_.attributeName = std::make_shared<PopupButton>();
    // The buttons must exist by now, or the picker would be handed null pointers.
    picker_.setCategoryButton(controls_.attributeKind);
    picker_.setAttributeButton(controls_.attributeName);
    picker_.setModel(this);
}

void InspectorQuickstampController::update() {
    if (!hasHypertext()) return;
    picker_.updateCategoryButton();
    picker_.updateAttributeButton();
    // Follows the picker's refresh because it reads the attribute name from the picker.
    updateValue();

    NodeVector const selected = selectedCells();
    Node* first = selected.First();
    SMenu prototypes(controls_.prototypeButton);
    // With nothing selected, both the prototype and the note are passed as null.
    PrototypeMenu(&prototypes, hypertext(), first != nullptr ? first->GetPrototype() : nullptr, first).Build();

    // Notes that differ show checked, as when all are set.
    auto const show = [&selected](CheckControl& box, char const* name) {
        setCheckbox(box, selected.SharedBoolean(name) != 0);
    };
    show(controls_.isPrototypeButton, "IsPrototype");
    show(controls_.isTemplateButton, "IsTemplate");
    show(controls_.isSeparatorButton, "Separator");
    show(controls_.lockButton, "Lock");
    show(controls_.stickyButton, "Sticky");
}

void InspectorQuickstampController::updateValue() {
    std::string const& name = picker_.attribute();
    AttributeInfo const info(hypertext());
    NodeVector const selected = selectedCells();
    std::string value = selected.SharedValue(name);
    // Only a shared result of exactly 1 reads "true". Notes that differ therefore read "false"
    // here, although update() shows a box checked for any result but 0.
    if (info.IsBooleanAttribute(name)) value = selected.SharedBoolean(name) == 1 ? "true" : "false";
    // Through setLabel, so that a refresh never replaces what the user is typing.
    setLabel(controls_.textField, value);
    setLabel(controls_.valueLabel, value);
    setLabel(controls_.inheritanceLabel, inheritance());
    bool const editable = info.AttributeIsEditable(name);
    controls_.textField.enabled = editable;
    controls_.defaultButtonEnabled = editable;
    std::string inherited;
    // A value the notes inherit in common is preferred. When the call returns false, the
    // attribute's default in this document is shown instead.
    if (selected.GetCommonInheritedValueAsString(name, inherited)) {
        setLabel(controls_.defaultLabel, "inherited");
        setLabel(controls_.defaultValueLabel, inherited);
    } else {
        setLabel(controls_.defaultLabel, "default");
        setLabel(controls_.defaultValueLabel, info.GetDefaultValueOf(name));
    }
}

// Finds the nearest own value, starting at the note and going up its prototypes. If a note and its
// prototype P have none but P's prototype Q does, the answer is "inherited from Q". It describes
// the first selected note, even when several are selected.
std::string InspectorQuickstampController::inheritance() const {
    Node const* note = selectedCell();
    std::string const& name = picker_.attribute();
    if (note == nullptr) return {};
    if (HasOwnValue(note, name)) return "assigned to this note";
    // A chain never holds more notes than the document; the bound stops a looping one.
    int steps = 0;
    for (Node const* prototype = note->GetPrototype(); prototype != nullptr && steps < 10000;
         prototype = prototype->GetPrototype(), ++steps)
        if (HasOwnValue(prototype, name)) return "inherited from " + NodeFacade(prototype).DisplayName();
    // Reached when no prototype has an own value, and also when the step bound ends the walk.
    return "default value";
}

// The menu title is stored as text, apart from "normal" and "none", which postAttributeAction
// treats specially. The full update follows because a new prototype can change inherited flags and
// values as well.
void InspectorQuickstampController::changePrototype() {
    postAttributeAction("Prototype", controls_.prototypeButton->SelectedTitle(), "Set Prototype");
    update();
}

// The box must already hold its new state, since that state is what gets written. Every target
// note receives the same value, so a mixed selection becomes uniform.
void InspectorQuickstampController::changeFlag(CheckControl const& box, std::string const& name,
                                               std::string const& undoName) {
    postAttributeActionBooleanValue(name, getCheckbox(box), undoName);
    update();
}

void InspectorQuickstampController::changeIsPrototype() {
    changeFlag(controls_.isPrototypeButton, "IsPrototype", "Set IsPrototype");
}

void InspectorQuickstampController::changeIsTemplate() {
    changeFlag(controls_.isTemplateButton, "IsTemplate", "Set IsTemplate");
}

void InspectorQuickstampController::changeLock() {
    changeFlag(controls_.lockButton, "Lock", "Set Lock");
}

void InspectorQuickstampController::changeSticky() {
    changeFlag(controls_.stickyButton, "Sticky", "Set Sticky");
}

void InspectorQuickstampController::changeIsSeparator() {
    changeFlag(controls_.isSeparatorButton, "Separator", "Set Is Separator");
}

void InspectorQuickstampController::chosenAttributeKind() {
    picker_.categoryHasChanged();
    // Comes after the picker has taken in the new category, so that the attribute menu is
    // refreshed for it.
    picker_.updateAttributeButton();
    updateValue();
}

void InspectorQuickstampController::chosenAttributeName() {
    picker_.attributeHasChanged();
    updateValue();
}

void InspectorQuickstampController::findAttribute() {
    picker_.findAttributeNamed(controls_.searchField.text);
    updateValue();
}

void InspectorQuickstampController::setValue() {
    if (isClosing()) return;
    // While a field is being edited this goes to the notes captured when typing began, otherwise
    // to the current selection. Typing "normal" removes the notes' own values, just as
    // copyDefaultValue does.
    postAttributeAction(picker_.attribute(), controls_.textField.text, "Set Attribute");
    updateValue();
}

void InspectorQuickstampController::applyQuickstamp() {
    setValue();
    update();
    // The content change is reported on the first selected note, and on none when the selection is
    // empty.
    if (Node* first = selectedCell()) first->Changed(ChangedContent);
}

// Assigns the field directly, not through setLabel, so it replaces text being typed. The notes
// stay unchanged until setValue runs.
void InspectorQuickstampController::copyValue() {
    controls_.textField.text = controls_.valueLabel.text;
}

void InspectorQuickstampController::copyDefaultValue() {
    postAttributeAction(picker_.attribute(), "normal", "Use Inherited Value");
    updateValue();
}

}  // namespace weft
