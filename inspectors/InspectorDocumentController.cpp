/*
 * Fills the document pane's controls from the bound document and carries the user's choices back
 * to it. The category pop-up decides what the name pop-up lists, and the selected name decides the
 * default, type, documentation, suggested values and key attribute box, so a refresh has to run in
 * that order. The user's category and name are kept in NodeSettings, from which later refreshes
 * restore them, while edited defaults and suggested values go to the registry's Attribute.
 */
#include "inspectors/InspectorDocumentController.h"

#include <fstream>
#include <sstream>

#include "foundation/files/SFile.h"
#include "foundation/menus/PopupButton.h"
#include "foundation/menus/SMenu.h"
#include "formats/settings/NodeSettings.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Colors.h"
#include "model/document/Hypertext.h"
#include "model/expressions/SetList.h"
#include "model/nodes/Node.h"

namespace weft {

namespace {

// The documentation of the built-in attributes, read once.
std::string const& Documentation() {
    // If the file cannot be opened the text is empty and stays so for the life of the program, and
    // every attribute then shows no documentation.
    static std::string const text = [] {
        std::ifstream in(SFile::ResourceFile("Attributes.txt").UnixPath(), std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        return read.str();
    }();
    return text;
}

}  // namespace

InspectorDocumentController::InspectorDocumentController() {
    Controls& c = controls_;
    // Goes through the addresses, so that each assignment reaches the pointer held in controls_
    // and not a copy.
    for (auto* popup : {&c.attributeKindButton, &c.attributeNameButton, &c.userAttributeButton,
                        &c.colorButton, &c.linkTypeButton})
        *popup = std::make_shared<PopupButton>();
    c.userAttributeTypeButton = PopupWithTitles({});
    // Lists the types in number order, kInterval included; a type numbered above it would need
    // this bound raised.
    for (int type = AttributeType::kString; type <= AttributeType::kInterval; ++type)
        c.userAttributeTypeButton->AddItem(Attribute::NameOfType(type));
    c.userAttributeActionButton = PopupWithTitles({"Action", "Delete Attribute", "New Attribute"});
    c.colorActionButton = PopupWithTitles({"Action", "Delete Color", "New Color"});
    c.linkActionButton = PopupWithTitles({"Action", "Delete", "Delete Unused Link Types", "New Link Type"});
}

void InspectorDocumentController::update() {
    if (!hasHypertext()) return;
    // A row number means nothing in another document's stamp list, so the selection is dropped
    // when the document changes, and kept otherwise.
    if (stampsBoundTo_ != hypertext()) {
        stampsBoundTo_ = hypertext();
        controls_.selectedStampRow = -1;
    }
    reloadStamps();
    stampSelectionDidChange();
    updateAttributeKind();
    updateAttributeName();
    updateDefault();
    updateSuggestedValues();
    if (hypertext()->GetColorTable() != nullptr) {
        SMenu colours(controls_.colorButton);
        // Clearing the menu loses the selection, so the title is remembered and selected again. If
        // that leaves nothing selected, as when the colour is gone, the first item is taken.
        std::string const shown = colours.Current();
        colours.Clear();
        colorTable().BuildMenuOnlyColors(colours);
        colours.Select(shown);
        if (colours.GetCurrentItem() < 0) controls_.colorButton->SelectItem(0);
        updateColor();
    }
    updateUserAttributes();
    updateLinkTypes();
    updateKeyAttribute();
}

void InspectorDocumentController::updateAttributeKind() {
    AttributeInfo const registry(hypertext());
    if (!registry.Valid()) return;
    SMenu kinds(controls_.attributeKindButton);
    kinds.Clear();
    registry.BuildCategoriesMenu(kinds);
    std::string const stored = NodeSettings(hypertext()).SystemAttributesCategory();
    // The stored category is selected only if the rebuilt menu has it; with nothing selected,
    // "General" is.
    if (controls_.attributeKindButton->GetMenu().IndexOf(stored) >= 0) kinds.Select(stored);
    if (kinds.GetCurrentItem() < 0) kinds.Select("General");
    updateDefault();
    updateKeyAttribute();
}

void InspectorDocumentController::updateAttributeName() {
    SMenu names(controls_.attributeNameButton);
    names.Clear();
    std::string const category = controls_.attributeKindButton->SelectedTitle();
    // Without a category the name pop-up stays empty.
    if (category.empty()) return;
    AttributeInfo(hypertext()).BuildMenu(names, category);
    std::string const stored = NodeSettings(hypertext()).SystemAttributesSelection();
    // The stored name may belong to another category, in which case the first name of this one is
    // selected.
    if (controls_.attributeNameButton->GetMenu().IndexOf(stored) >= 0)
        names.Select(stored);
    else
        controls_.attributeNameButton->SelectItem(0);
    updateDefault();
}

void InspectorDocumentController::updateDefault() {
    std::string const name = controls_.attributeNameButton->SelectedTitle();
    AttributeInfo const registry(hypertext());
    Attribute const* attribute = registry.GetAttribute(name);
    std::string text = registry.GetDefaultValueOf(name);
    TextControl& field = controls_.defaultValueField;
    field.enabled = attribute->IsEditable() && !attribute->IsPreferenceAttribute();
    // A suffix is added under just the conditions in which changeDefault stores nothing, so it is
    // not meant to be read back as part of a value.
    if (!attribute->IsEditable()) text += " (read only)";
    else if (attribute->IsPreferenceAttribute()) text += " (preference)";
    setLabel(field, text);
    int const type = attribute->GetType();
    setLabel(controls_.typeField, type < 0 ? "" : Attribute::NameOfType(type));
    setLabel(controls_.intrinsicField, attribute->CanInherit() ? "" : "intrinsic");
    setLabel(controls_.docField, hasHypertext() ? DocumentationFor(Documentation(), name) : "");
}

// Finds the line "%%" plus the name and returns the first line after it, or "" if there is none.
// For "Width", the text "%%Width\nHow wide.\nMore.\n---" gives "How wide.".
std::string InspectorDocumentController::DocumentationFor(std::string const& text, std::string const& name) {
    // The closing newline keeps "Width" from matching an entry such as "%%WidthLimit".
    std::string const key = "%%" + name + "\n";
    std::size_t const found = text.find(key);
    if (found == std::string::npos) return {};
    std::string entry = text.substr(found + key.size());
    entry = entry.substr(0, entry.find("---"));
    return entry.substr(0, entry.find('\n'));
}

bool InspectorDocumentController::hasSuggestedValues(int type) {
    // The bits of 0x501 are 0, 8 and 10, so those three types give true: 0x501 >> 8 is 5, which is
    // odd, while 0x501 >> 9 is 2, which is even. The range test comes first because shifting by a
    // negative or too large count is undefined.
    return type >= 0 && type <= 10 && ((0x501 >> type) & 1) != 0;
}

void InspectorDocumentController::updateSuggestedValues() {
    std::string const name = controls_.attributeNameButton->SelectedTitle();
    AttributeInfo const registry(hypertext());
    setLabel(controls_.suggestedValueField, registry.SuggestedValues(name));
    // Only the type decides this; the text above is set even when the field is hidden.
    controls_.suggestedValueField.hidden = !hasSuggestedValues(registry.GetAttribute(name)->GetType());
}

void InspectorDocumentController::updateKeyAttribute() {
    NodeVector const selected = selectedCells();
    CheckControl& box = controls_.keyAttributeButton;
    // With no note selected there is nothing to toggle, so the box is disabled.
    box.enabled = !selected.empty();
    setCheckbox(box, selected.HasKeyAttribute(controls_.attributeNameButton->SelectedTitle()));
}

void InspectorDocumentController::toggleKeyAttributeOf(std::string const& name) {
    for (Node* note : selectedCells()) {
        NodeFacade const facade(note);
        // Each note's list is read, changed and written back on its own. Toggling "Color" in
        // "Width;Color" leaves "Width".
        SetList keys(facade.GetString("KeyAttributes"), ';');
        keys.Toggle(name, ';');
        facade.SetSet("KeyAttributes", keys.ToString(";"));
    }
}

void InspectorDocumentController::toggleKeyAttribute() {
    toggleKeyAttributeOf(controls_.attributeNameButton->SelectedTitle());
    updateKeyAttribute();
}

void InspectorDocumentController::changeKind() {
    std::string const category = controls_.attributeKindButton->SelectedTitle();
    // Stored so that the next updateAttributeKind, which selects the stored category, does not go
    // back to the former one.
    if (!category.empty()) NodeSettings(hypertext()).SystemAttributesCategory(category);
    updateAttributeName();
    updateUserAttributes();
}

void InspectorDocumentController::changeAttribute() {
    // updateAttributeName restores this name whenever its category is listed again.
    NodeSettings(hypertext()).SystemAttributesSelection(controls_.attributeNameButton->SelectedTitle());
    updateDefault();
    updateKeyAttribute();
    updateSuggestedValues();
}

void InspectorDocumentController::changeDefault() {
    if (!hasHypertext()) return;
    Attribute* attribute = AttributeInfo(hypertext()).GetAttribute(controls_.attributeNameButton->SelectedTitle());
    if (attribute->IsEditable() && !attribute->IsPreferenceAttribute()) {
        attribute->SetDefault(controls_.defaultValueField.text);
        documentEdited();
    }
    // Sent even when the attribute could not be changed, with the attribute's own facets and no
    // particular note.
    hypertext()->Changed(nullptr, attribute->GetChangeFacets());
    // Sets the field from the registry again, so that text which was not stored gives way to the
    // default in force.
    updateDefault();
}

void InspectorDocumentController::changeSuggested() {
    if (!hasHypertext()) return;
    Attribute* attribute = AttributeInfo(hypertext()).GetAttribute(controls_.attributeNameButton->SelectedTitle());
    if (attribute->IsEditable() && !attribute->IsPreferenceAttribute()) {
        attribute->SuggestedValues(controls_.suggestedValueField.text);
        documentEdited();
    }
}

void InspectorDocumentController::findAttribute() {
    std::string const& text = controls_.searchField.text;
    if (text.empty()) return;
    AttributeInfo const registry(hypertext());
    std::vector<std::string> const names = registry.AttributesStartingWith(text);
    // Without a match, or a category for it, the search leaves the pop-ups as they are.
    if (names.empty()) return;
    std::string const category = registry.CategoryForAttribute(names.front());
    if (category.empty()) return;
    controls_.attributeKindButton->SelectItem(category);
    // Must run between the two selections: it refills the names from the category just selected
    // and picks the stored or first name, which the match then replaces.
    updateAttributeName();
    controls_.attributeNameButton->SelectItem(names.front());
    // updateAttributeName has already shown the default of the name it picked, so the fields are
    // refreshed again for the match.
    updateDefault();
    updateSuggestedValues();
    updateKeyAttribute();
}

std::vector<std::string> InspectorDocumentController::searchCompletions(std::string const& text,
                                                                        int& preselected) const {
    std::vector<std::string> names = AttributeInfo(hypertext()).AttributesStartingWith(text);
    // A completion is preselected only when it is the sole match; with none or several, -1 leaves
    // the choice to the user.
    preselected = names.size() == 1 ? 0 : -1;
    return names;
}

}  // namespace weft
