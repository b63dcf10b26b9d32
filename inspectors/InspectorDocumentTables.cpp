// The document pane's named colours, link types and stamps tabs.
#include <charconv>
#include <set>
#include <utility>
#include <sstream>

#include "foundation/menus/PopupButton.h"
#include "foundation/menus/SMenu.h"
#include "inspectors/InspectorDocumentController.h"
#include "model/agents/StampList.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Colors.h"
#include "model/document/Hypertext.h"
#include "model/links/LinkTypes.h"

namespace weft {

namespace {

constexpr char kNewColor[] = "new color";
constexpr char kNewLinkType[] = "new link";

// Colours keep no opacity.
PColor Opaque(PColor colour) {
    colour.SetAlpha(1);
    return colour;
}

}  // namespace

// Named colours.

Colors& InspectorDocumentController::colorTable() const {
    // The document may answer no table, in which case Colors::NoColors() stands in, so the methods
    // below take a reference and need no null test of their own.
    Colors* table = hypertext()->GetColorTable();
    return table != nullptr ? *table : Colors::NoColors();
}

// The pop-up's title drives the tab: the well, the colour text and the name are all looked up from
// it. Code that adds or renames a colour therefore has to select it in the pop-up before calling
// this.
void InspectorDocumentController::updateColor() {
    std::string const name = controls_.colorButton->SelectedTitle();
    PColor const colour = hypertext()->TranslateColor(name);
    controls_.swatch.colour = colour;
    setLabel(controls_.colorField, colour.AsString());
    setLabel(controls_.colorNameField, name);
}

// Stores a colour under the title shown in the pop-up. PColor parses the field's text, while the
// well's colour goes through Opaque first. The field is then rewritten with AsString, so the typed
// spelling gives way to the colour's own.
void InspectorDocumentController::changeColor(bool fromField) {
    PColor const colour = fromField ? PColor(controls_.colorField.text) : Opaque(controls_.swatch.colour);
    colorTable().Add(controls_.colorButton->SelectedTitle(), colour);
    controls_.colorField.text = colour.AsString();
    updateColor();
    documentEdited();
}

void InspectorDocumentController::renameColor() {
    if (!hasHypertext()) return;
    std::string const name = controls_.colorNameField.text;
    Colors& table = colorTable();
    // A name the table already has is refused, so a rename can't overwrite another colour, and the
    // field goes back to the old name. Confirming an unchanged name ends here too, without marking
    // the document edited.
    if (table.Has(name)) {
        controls_.colorNameField.text = controls_.colorButton->SelectedTitle();
        updateColor();
        return;
    }
    std::string const old = controls_.colorButton->SelectedTitle();
    // The value has to be looked up by the old name, so the new entry is added before the old one
    // is deleted.
    table.Add(name, hypertext()->TranslateColor(old));
    table.Delete(old);
    update();
    // The new name is selected before updateColor, which reads the pop-up's title to fill the well
    // and the fields.
    controls_.colorButton->SelectItem(name);
    updateColor();
    documentEdited();
}

void InspectorDocumentController::colorMenu() {
    int const item = controls_.colorActionButton->SelectedIndex();
    // The choice is read before the action pop-up goes back to item 0, which leaves it ready for
    // the next one.
    controls_.colorActionButton->SelectItem(0);
    Colors& table = colorTable();
    if (item == 1) {
        table.Delete(controls_.colorButton->SelectedTitle());
        update();
        documentEdited();
    } else if (item == 2) {
        table.Add(kNewColor, PColor(0x9999, 0x9999, 0x9999));
        // The pop-up is rebuilt from the table so that the new colour is there to be selected;
        // updateColor then shows it.
        SMenu colours(controls_.colorButton);
        colours.Clear();
        table.BuildMenuOnlyColors(colours);
        colours.Select(kNewColor);
        controls_.colorNameField.text = kNewColor;
        updateColor();
        documentEdited();
    } else {
        updateColor();
    }
}

// Link types.

void InspectorDocumentController::updateLinkTypes() {
    std::shared_ptr<LinkTypes> types = hypertext()->GetLinkTypes();
    if (types == nullptr) return;
    Controls& c = controls_;
    SMenu menu(c.linkTypeButton);
    // The title is read again after the rebuild. If the type it names has been deleted or renamed,
    // the first item is taken instead, and everything below describes that one.
    types->BuildMenu(&menu, c.linkTypeButton->SelectedTitle());
    std::string name = c.linkTypeButton->SelectedTitle();
    if (!types->Has(name)) {
        c.linkTypeButton->SelectItem(0);
        name = c.linkTypeButton->SelectedTitle();
    }
    LinkType const type = types->Get(name, false);
    setLabel(c.linkNameField, type.Name());
    setLabel(c.linkLabelField, type.Label());
    c.linkColorButton.colour = hypertext()->TranslateColor(type.ColorString());
    setCheckbox(c.linkVisibleButton, type.Visible());
    setCheckbox(c.linkLabeledButton, type.ShowLabel());
    LinkStyle const style = type.Style();
    setCheckbox(c.linkBoldButton, style.IsBold());
    setCheckbox(c.linkDottedButton, style.IsDotted());
    setCheckbox(c.linkDashedButton, style.IsDashed());
    setCheckbox(c.linkLinearButton, style.IsLinear());
    // Item 1 names the type it would delete. The escapes are the UTF-8 bytes of curly quotes, so a
    // type called note reads: Delete “note”.
    if (MenuItem* remove = c.linkActionButton->GetMenu().Item(1))
        remove->title = "Delete \xE2\x80\x9C" + type.Name() + "\xE2\x80\x9D";
    // A required type can be neither renamed nor deleted. linkDeleteEnabled and the menu item's
    // own flag carry the same answer and have to change together.
    c.linkNameField.enabled = !type.Required();
    c.linkDeleteEnabled = !type.Required();
    if (MenuItem* remove = c.linkActionButton->GetMenu().Item(1)) remove->enabled = !type.Required();
}

// Writes the whole tab back whichever control was changed: the type is fetched by name, filled
// from the controls and stored again with Add.
void InspectorDocumentController::modifyLinkType() {
    std::shared_ptr<LinkTypes> types = hypertext()->GetLinkTypes();
    Controls& c = controls_;
    std::string name = c.linkTypeButton->SelectedTitle();
    if (types == nullptr || !types->Has(name)) return;
    // A name typed and not yet confirmed is confirmed first, so the edit never stores a
    // second type under it.
    if (c.linkNameField.text != name && !c.linkNameField.text.empty() && !types->Get(name, false).Required()) {
        // The local name follows the rename, so the Get below and the SelectItem at the end find
        // the type. If note was retyped as cites, the edit goes to cites.
        types->Rename(name, c.linkNameField.text);
        name = c.linkNameField.text;
    }
    LinkType type = types->Get(name, false);
    type.SetColor(Opaque(c.linkColorButton.colour));
    type.SetLabel(c.linkLabelField.text);
    type.SetVisible(getCheckbox(c.linkVisibleButton));
    type.SetShowLabel(getCheckbox(c.linkLabeledButton));
    // Starting from the type's present style means that only the four flags shown in the tab are
    // replaced.
    LinkStyle style = type.Style();
    style.SetBold(getCheckbox(c.linkBoldButton));
    style.SetDotted(getCheckbox(c.linkDottedButton));
    style.SetDashed(getCheckbox(c.linkDashedButton));
    style.SetLinear(getCheckbox(c.linkLinearButton));
    type.SetStyle(style);
    types->Add(type);
    // The typed texts have been stored by now, so both fields stop counting as edited before the
    // refresh reloads them.
    c.linkNameField.editing = c.linkLabelField.editing = false;
    // The first refresh puts a possibly new name into the pop-up, where it can then be selected;
    // the second loads the fields of the selected type.
    updateLinkTypes();
    c.linkTypeButton->SelectItem(name);
    updateLinkTypes();
    documentEdited();
}

void InspectorDocumentController::renameLinkType() {
    std::shared_ptr<LinkTypes> types = hypertext()->GetLinkTypes();
    if (types == nullptr) return;
    std::string const old = controls_.linkTypeButton->SelectedTitle();
    std::string const name = controls_.linkNameField.text;
    // A required type or an empty name leaves the list and the document untouched.
    if (types->Get(old, false).Required() || name.empty()) return;
    types->Rename(old, name);
    updateLinkTypes();
    controls_.linkTypeButton->SelectItem(name);
    updateLinkTypes();
    documentEdited();
}

void InspectorDocumentController::linkMenu() {
    std::shared_ptr<LinkTypes> types = hypertext()->GetLinkTypes();
    int const item = controls_.linkActionButton->SelectedIndex();
    controls_.linkActionButton->SelectItem(0);
    if (types == nullptr) return;
    std::string const shown = controls_.linkTypeButton->SelectedTitle();
    if (item == 1) {
        // The rule for required types is checked here as well, so it doesn't depend on the menu
        // item having been disabled.
        if (types->Get(shown, false).Required()) return;
        types->Delete(shown);
    } else if (item == 2) {
        types->DeleteAllUnused(hypertext());
    } else if (item == 3) {
        types->Add(LinkType(kNewLinkType));
        // The new type must be in the pop-up before it can be selected. The refresh after the
        // branches then loads its fields, and the focus request lets the user type over the
        // provisional name.
        updateLinkTypes();
        controls_.linkTypeButton->SelectItem(kNewLinkType);
        controls_.focus = &controls_.linkNameField;
    } else {
        // No action was chosen, so the tab is refreshed but the document isn't marked edited.
        updateLinkTypes();
        return;
    }
    updateLinkTypes();
    documentEdited();
}

// Stamps.

void InspectorDocumentController::reloadStamps() {
    // A selected row is used directly as an index into the registry's StampList, so the rows have
    // to be read again whenever that list changes.
    controls_.stampRows.clear();
    if (!hasHypertext()) return;
    AttributeInfo(hypertext()).GetStamps().Apply(
        [this](Stamp const& stamp) { controls_.stampRows.push_back(stamp.GetName()); });
    // A selection past the end is dropped. With rows 0 to 2 and row 2 selected, losing one stamp
    // leaves a size of 2, and 2 >= 2 gives -1.
    if (controls_.selectedStampRow >= static_cast<int>(controls_.stampRows.size())) controls_.selectedStampRow = -1;
}

void InspectorDocumentController::announceStamps() {
    AttributeInfo(hypertext()).StampsHaveChanged();
    documentEdited();
}

void InspectorDocumentController::updateStampControls() {
    bool const selected = controls_.selectedStampRow >= 0;
    controls_.stampName.enabled = selected;
    controls_.stampAction.enabled = selected;
}

void InspectorDocumentController::stampSelectionDidChange() {
    updateStampControls();
    int const row = controls_.selectedStampRow;
    // Without a row in range a default Stamp supplies both texts, so the fields don't go on
    // showing the previous stamp.
    Stamp const stamp = row >= 0 && row < static_cast<int>(controls_.stampRows.size())
                            ? AttributeInfo(hypertext()).GetStamps().Get(row)
                            : Stamp();
    setLabel(controls_.stampName, stamp.GetName());
    setLabel(controls_.stampAction, stamp.GetAction());
}

void InspectorDocumentController::selectStampRow(int row) {
    controls_.selectedStampRow = row;
    // The fields are about to take another stamp's texts, so they stop counting as edited first.
    controls_.stampName.editing = controls_.stampAction.editing = false;
    stampSelectionDidChange();
}

void InspectorDocumentController::renameSelectedStamp() {
    int const row = controls_.selectedStampRow;
    if (row < 0 || controls_.stampName.text.empty()) return;
    StampList& stamps = AttributeInfo(hypertext()).GetStamps();
    Stamp stamp = stamps.Get(row);
    // The change is made on a local Stamp and put back with Replace at the same index, so the
    // selected row still fits.
    stamp.SetName(controls_.stampName.text);
    stamps.Replace(row, stamp);
    reloadStamps();
    announceStamps();
}

// Stores the action field in the selected stamp. performStamp calls this each time, and the
// comparison with the stored action keeps it from marking the document edited when the text is the
// same.
void InspectorDocumentController::actionForSelectedStamp() {
    int const row = controls_.selectedStampRow;
    if (row < 0 || controls_.stampName.text.empty()) return;
    StampList& stamps = AttributeInfo(hypertext()).GetStamps();
    Stamp stamp = stamps.Get(row);
    // Adding and applying commit the field first, typed in or not.
    if (stamp.GetAction() == controls_.stampAction.text) return;
    stamp.SetAction(controls_.stampAction.text);
    stamps.Replace(row, stamp);
    reloadStamps();
    announceStamps();
}

void InspectorDocumentController::addStamp() {
    if (!hasHypertext()) return;
    // The action field belongs to the row selected now, so it is stored before the selection moves
    // on.
    actionForSelectedStamp();
    StampList& stamps = AttributeInfo(hypertext()).GetStamps();
    // A selected stamp that still has the placeholder name is used again instead of adding
    // another. Otherwise the new stamp is taken to be the last: with 3 stamps before, the size
    // becomes 4 and the row 3.
    int row = controls_.selectedStampRow;
    if (row < 0 || stamps.Get(row).GetName() != Stamp::kPlaceholderName) {
        stamps.Add(Stamp(Stamp::kPlaceholderName, ""));
        reloadStamps();
        row = stamps.size() - 1;
    }
    selectStampRow(row);
    announceStamps();
}

void InspectorDocumentController::deleteStamp() {
    int const row = controls_.selectedStampRow;
    if (row < 0) return;
    AttributeInfo(hypertext()).GetStamps().Remove(row);
    reloadStamps();
    // The index no longer stands for the stamp that was removed, so the selection is cleared
    // instead of passing to a neighbour.
    selectStampRow(-1);
    announceStamps();
}

void InspectorDocumentController::performStamp() {
    if (!hasHypertext() || controls_.selectedStampRow < 0) return;
    actionForSelectedStamp();
    AttributeInfo const info(hypertext());
    // The stamp is read after the commit above, so an action just typed is the one applied to the
    // selected notes.
    info.GetStamps().Get(controls_.selectedStampRow).ApplyTo(info.SelectedNodes());
}

std::string InspectorDocumentController::writeStampRows(std::vector<int> const& rows) {
    std::string text;
    // The set sorts the rows and drops duplicates: 3, 1, 3 becomes "1 3". The text is also kept in
    // ownDrag_, which acceptStampDrop compares with what is dropped.
    for (int row : std::set<int>(rows.begin(), rows.end())) text += (text.empty() ? "" : " ") + std::to_string(row);
    ownDrag_ = text;
    return text;
}

bool InspectorDocumentController::acceptStampDrop(std::string const& kind, std::string const& data, int row,
                                                  bool onRow) {
    // The remembered drag is emptied whether or not the drop is taken, so each drag can be dropped
    // once at most.
    std::string const dragged = std::exchange(ownDrag_, {});
    if (kind != kStampRowsKind || data.empty() || data != dragged) return false;
    AttributeInfo const info(hypertext());
    if (!info.Valid()) return false;
    // The moves are made on this local list and stored with one SetStamps, after every check has
    // passed. A refused drop leaves the registry's stamps as they were.
    StampList stamps = info.GetStamps();
    std::vector<int> indexes;
    std::istringstream words(data);
    for (std::string word; words >> word;) {
        int index = -1;
        // The whole word must be a number: "2x" stops before its end and is refused, and "-1"
        // parses but fails the range test.
        auto const [end, error] = std::from_chars(word.data(), word.data() + word.size(), index);
        if (error != std::errc() || end != word.data() + word.size() || index < 0 || index >= stamps.size())
            return false;
        indexes.push_back(index);
    }
    // A row equal to the size is allowed, as it stands for the place below the last stamp.
    if (indexes.empty() || row < 0 || row > stamps.size()) return false;
    // A drop on row 2 gives target 3, a drop above row 2 gives target 2.
    int const target = row + (onRow ? 1 : 0);
    for (int index : indexes) stamps.Move(index, target);
    info.SetStamps(stamps);
    reloadStamps();
    documentEdited();
    return true;
}

}  // namespace weft
