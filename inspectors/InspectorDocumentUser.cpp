// The document pane's user attributes tab.
#include "foundation/menus/PopupButton.h"
#include "foundation/menus/SMenu.h"
#include "inspectors/InspectorController.h"
#include "inspectors/InspectorDocumentController.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/KlxAttributeNameChecker.h"
#include "model/nodes/NodeMaker.h"

namespace weft {

namespace {
// The provisional name of an attribute made from the action pop-up, until the user renames it.
constexpr char kNewAttribute[] = "NewAttribute";
}  // namespace

// The name in the pop-up, which can differ from currentAttributeName_: once the user picks another
// item this is the new choice, while the member still names the attribute whose fields are shown.
std::string InspectorDocumentController::selectedAttributeName() const {
    return controls_.userAttributeButton->SelectedTitle();
}

Attribute* InspectorDocumentController::selectedAttribute() const {
    // The edit methods below test the result with IsValid, which is how a title that names no
    // attribute shows up.
    return AttributeInfo(hypertext()).GetAttribute(selectedAttributeName());
}

// Rebuilds the pop-up and reloads the tab from the registry. The edit methods finish here, so
// whatever they mean to keep from the fields has to be stored before the call.
void InspectorDocumentController::updateUserAttributes() {
    AttributeInfo const registry(hypertext());
    if (!registry.Valid()) return;
    Controls& c = controls_;
    std::string chosen = selectedAttributeName();
    currentAttributeName_ = chosen;
    // Both the old title and the typed name are read before the menu is cleared and the fields are
    // refilled. If Size was just renamed to Width, the pop-up still says Size, which is no longer
    // valid, and the typed Width is chosen instead.
    std::string const typed = c.userAttributeNameField.text;
    SMenu users(c.userAttributeButton);
    users.Clear();
    registry.BuildAttributeMenu(users, "User");
    // After a rename the old name is gone and the field holds the new one.
    if (!registry.GetAttribute(currentAttributeName_)->IsValid()) chosen = typed;
    if (chosen.empty() || !registry.GetAttribute(chosen)->IsValid()) {
        c.userAttributeButton->SelectItem(0);
        c.userAttributeNameField.enabled = false;
    } else {
        c.userAttributeButton->SelectItem(chosen);
        c.userAttributeNameField.enabled = true;
    }
    // Read back from the pop-up, since the fallback to the first item may have changed the choice.
    // From here on the member names the attribute shown.
    currentAttributeName_ = selectedAttributeName();
    Attribute* attribute = registry.GetAttribute(currentAttributeName_);
    // The type pop-up lists the types in the order of the enum, so the type's value serves as the
    // item index; changeUserAttributeType converts it back the same way.
    c.userAttributeTypeButton->SelectItem(static_cast<int>(attribute->GetType()));
    setLabel(c.userAttributeDefaultValueField, registry.GetDefaultValueOf(currentAttributeName_));
    setLabel(c.userAttributeSuggestedValueField, registry.SuggestedValues(currentAttributeName_));
    c.userAttributeSuggestedValueField.hidden = !hasSuggestedValues(attribute->GetType());
    setCheckbox(c.userAttributeSequentialButton, attribute->IsSequential());
    c.userAttributeSequentialButton.enabled = attribute->IsNumber();
    updateUserAttributeName(attribute);
    manageKeyAttributesButtonFor(attribute);
}

void InspectorDocumentController::updateUserAttributeName(Attribute const* attribute) {
    if (attribute != nullptr && attribute->Name() == kNewAttribute) return;
    if (attribute == nullptr || !attribute->IsValid()) {
        controls_.userAttributeNameField.text.clear();
        controls_.userAttributeDescriptionField.text.clear();
        return;
    }
    setLabel(controls_.userAttributeDescriptionField, attribute->Description());
    setLabel(controls_.userAttributeNameField, attribute->Name());
    // Focus is requested only while the inspector should be visible, so refreshing a hidden pane
    // doesn't ask for the keyboard.
    if (inspector() != nullptr && inspector()->shouldBeVisible()) controls_.focus = &controls_.userAttributeNameField;
}

void InspectorDocumentController::manageKeyAttributesButtonFor(Attribute const* attribute) {
    NodeVector const selected = selectedCells();
    bool const valid = attribute != nullptr && attribute->IsValid();
    // The key attribute is a property of the selected notes, so the box needs both a valid
    // attribute and at least one note.
    controls_.userKeyAttributeButton.enabled = valid && !selected.empty();
    setCheckbox(controls_.userKeyAttributeButton, valid && selected.HasKeyAttribute(attribute->Name()));
}

bool InspectorDocumentController::validateUserAttributeName() {
    TextControl& field = controls_.userAttributeNameField;
    // One leading dollar sign is dropped and the field itself is changed, so "$Width" is checked,
    // and later stored, as "Width".
    if (!field.text.empty() && field.text.front() == '$') field.text.erase(0, 1);
    KlxAttributeNameChecker const checker(hypertext());
    // The checker also gets the name the attribute has now. Its code decides the refusal and the
    // message alike, and both are set on each call, so an earlier refusal is replaced once the
    // name is acceptable.
    int const code = checker.InvalidAttributeName(field.text, currentAttributeName_);
    controls_.userAttributeNameRefused = code != KlxAttributeNameChecker::kAcceptable;
    controls_.userAttributeErrorField.text = checker.InvalidAttributeReason(code);
    return code == KlxAttributeNameChecker::kAcceptable;
}

// Commits the name field to the attribute shown, found through currentAttributeName_ and not
// through the pop-up, which may already be on another item. A refused or unchanged name leaves the
// document unmarked.
void InspectorDocumentController::doRenameUserAttribute() {
    if (!hasHypertext()) return;
    AttributeInfo const registry(hypertext());
    Attribute* attribute = registry.GetAttribute(currentAttributeName_);
    if (attribute == nullptr || !attribute->IsValid()) return;
    if (!validateUserAttributeName()) return;
    std::string const name = controls_.userAttributeNameField.text;
    if (name == attribute->Name()) return;
    if (!registry.RenameAttribute(attribute, name)) return;
    // The member must follow the rename, because the callers look the attribute up by it right
    // afterwards.
    currentAttributeName_ = attribute->Name();
    documentEdited();
}

void InspectorDocumentController::renameUserAttribute() {
    doRenameUserAttribute();
    updateUserAttributes();
}

void InspectorDocumentController::selectUserAttribute() {
    // The pop-up already has the new choice, but currentAttributeName_ and the fields still belong
    // to the previous attribute. Its description and name are stored first, and
    // updateUserAttributes then moves on to the new one.
    Attribute* shown = AttributeInfo(hypertext()).GetAttribute(currentAttributeName_);
    // Choosing another attribute commits the description shown, typed in or not.
    if (shown->IsValid() && shown->Description() != controls_.userAttributeDescriptionField.text) {
        shown->SetDescription(controls_.userAttributeDescriptionField.text);
        documentEdited();
    }
    doRenameUserAttribute();
    updateUserAttributes();
}

void InspectorDocumentController::changeUserAttributeType() {
    if (!selectedAttribute()->IsValid()) return;
    // A name typed but not confirmed is committed first, as the refresh at the end reloads the
    // name field.
    doRenameUserAttribute();
    int const type = controls_.userAttributeTypeButton->SelectedIndex();
    // The lookup uses currentAttributeName_ because after a rename the pop-up still shows the old
    // title.
    Attribute* attribute = AttributeInfo(hypertext()).GetAttribute(currentAttributeName_);
    // The index is checked against the first and last type before the cast, so an empty selection
    // of -1 is ignored, and choosing the same type again doesn't mark the document edited.
    if (attribute->IsValid() && type >= AttributeType::kString && type <= AttributeType::kInterval &&
        type != attribute->GetType()) {
        attribute->SetType(static_cast<AttributeType::Type>(type));
        documentEdited();
    }
    updateUserAttributes();
}

void InspectorDocumentController::toggleUserKeyAttribute() {
    // The rename comes first, so the key attribute is toggled under the name the attribute ends up
    // with.
    doRenameUserAttribute();
    toggleKeyAttributeOf(currentAttributeName_);
    updateUserAttributes();
}

void InspectorDocumentController::changeDescription() {
    Attribute* attribute = selectedAttribute();
    if (!attribute->IsValid()) return;
    attribute->SetDescription(controls_.userAttributeDescriptionField.text);
    documentEdited();
}

void InspectorDocumentController::changeUserAttributeDefault() {
    Attribute* attribute = selectedAttribute();
    if (attribute->IsValid()) {
        attribute->SetDefault(controls_.userAttributeDefaultValueField.text);
        documentEdited();
    }
    updateUserAttributes();
}

void InspectorDocumentController::changeUserAttributeSuggestion() {
    Attribute* attribute = selectedAttribute();
    if (attribute->IsValid()) {
        attribute->SuggestedValues(controls_.userAttributeSuggestedValueField.text);
        documentEdited();
    }
    updateUserAttributes();
}

void InspectorDocumentController::changeUserAttributeSequential() {
    Attribute* attribute = selectedAttribute();
    if (attribute->IsValid()) {
        // The flag is set from the box before Initialize runs on the document.
        attribute->BeSequential(getCheckbox(controls_.userAttributeSequentialButton));
        attribute->Initialize(hypertext());
        documentEdited();
    }
    updateUserAttributes();
}

void InspectorDocumentController::userAttributeAction() {
    AttributeInfo const registry(hypertext());
    int const item = controls_.userAttributeActionButton->SelectedIndex();
    controls_.userAttributeActionButton->SelectItem(0);
    if (item == 1) {
        Attribute* attribute = registry.GetAttribute(selectedAttributeName());
        if (attribute->IsValid()) {
            // The attribute is hidden while it is still registered, then removed.
            attribute->Hide(true);
            registry.RemoveAttribute(attribute);
            documentEdited();
        }
    } else if (item == 2 && hasHypertext()) {
        NodeMaker maker(hypertext());
        // If an attribute with the provisional name exists already, it is selected instead of made
        // again, and the document isn't marked edited.
        bool const made = !registry.GetAttribute(kNewAttribute)->IsValid();
        if (made) maker.MakeAttribute(kNewAttribute, "User", true, AttributeType::kString);
        maker.SortAttributes();
        // This first refresh puts the new attribute into the pop-up so that it can be selected;
        // the one at the end loads its fields.
        updateUserAttributes();
        controls_.userAttributeButton->SelectItem(kNewAttribute);
        if (made) documentEdited();
    }
    updateUserAttributes();
}

}  // namespace weft
