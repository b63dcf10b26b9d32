/*
 * Shows and edits the HTML export settings of the selected notes, the document's export folder and
 * its macros. update copies the notes' shared values into the controls, and the change methods
 * write single controls back, mostly to all selected notes through setAll or setAllBoolean, inside
 * a StChanges batch. The folder and the macros belong to the document, so their edits skip the
 * batch and call documentEdited instead. The macro pop-up's title decides which macro the name and
 * text fields show, and the list must be changed before the pop-up is rebuilt from it.
 */
#include "inspectors/InspectorHTMLController.h"

#include "export/NodeExport.h"
#include "formats/settings/NodeSettings.h"
#include "foundation/menus/PopupButton.h"
#include "inspectors/TemplateMenu.h"
#include "model/changes/StChanges.h"
#include "model/document/HypertextFacade.h"
#include "model/document/MacroList.h"
#include "model/nodes/Node.h"

namespace weft {

namespace {

constexpr char kNewMacro[] = "newMacro";

// On, or mixed, counts as on.
bool OnOrMixed(CheckControl const& box) {
    // A box has three states and the attribute only two, so whatever isn't off is stored as true.
    return box.state != CheckControl::kOff;
}

}  // namespace

InspectorHTMLController::InspectorHTMLController() {
    controls_.templateButton = std::make_shared<PopupButton>();
    controls_.macroButton = std::make_shared<PopupButton>();
    // changeMarkup indexes this table with a Markup value, so the rows must stay in the order of
    // that enum. Each row holds the opening and closing attribute names, followed by their two
    // text fields.
    controls_.markup = {{
        {"HTMLFirstParagraphStart", "HTMLFirstParagraphEnd", {}, {}},
        {"HTMLParagraphStart", "HTMLParagraphEnd", {}, {}},
        {"HTMLIndentedParagraphStart", "HTMLIndentedParagraphEnd", {}, {}},
        {"HTMLExportBefore", "HTMLExportAfter", {}, {}},
        {"HTMLBoldStart", "HTMLBoldEnd", {}, {}},
        {"HTMLItalicStart", "HTMLItalicEnd", {}, {}},
        {"HTMLUnderlineStart", "HTMLUnderlineEnd", {}, {}},
        {"HTMLStrikeStart", "HTMLStrikeEnd", {}, {}},
        {"HTMLListStart", "HTMLListEnd", {}, {}},
        {"HTMLOrderedListStart", "HTMLOrderedListEnd", {}, {}},
        {"HTMLListItemStart", "HTMLListItemEnd", {}, {}},
    }};
}

void InspectorHTMLController::update() {
    NodeVector const notes = selectedCells();
    Node* first = selectedCell();
    // The attribute says not to export while the box says to export, so the test is reversed: 0
    // ticks the box. changeExport turns it round again when it stores.
    setCheckbox(controls_.exportButton, notes.SharedBoolean("HTMLDontExport") == 0);
    setCheckbox(controls_.exportChildrenButton, notes.SharedBoolean("HTMLExportChildren") != 0);
    setCheckbox(controls_.markupTextButton, notes.SharedBoolean("HTMLMarkupText") != 0);
    setCheckbox(controls_.quoteHTMLButton, notes.SharedBoolean("HTMLQuoteHTML") != 0);
    setLabel(controls_.fileNameField, notes.SharedValue("HTMLExportFileName"));
    setLabel(controls_.fileExtensionField, notes.SharedValue("HTMLExportExtension"));
    for (MarkupPair& pair : controls_.markup) {
        setLabel(pair.open, notes.SharedValue(pair.openAttribute));
        setLabel(pair.close, notes.SharedValue(pair.closeAttribute));
    }
    // The label is worked out from the selected note, so without one it stays empty and
    // exportFolderLabel isn't called.
    controls_.exportFolderButton.text = first == nullptr ? std::string() : exportFolderLabel();
    bool const any = !notes.empty();
    for (CheckControl* box : {&controls_.exportButton, &controls_.exportChildrenButton, &controls_.markupTextButton,
                              &controls_.quoteHTMLButton})
        box->enabled = any;
    controls_.fileNameField.enabled = first != nullptr;
    controls_.fileExtensionField.enabled = first != nullptr;
    BuildTemplateMenu();
    // The folder and the macros need only a document, so they stay usable with no note selected.
    controls_.exportFolderButton.enabled = hasHypertext();
    updateMacros();
}

std::string InspectorHTMLController::exportFolderLabel() const {
    // The label asks NodeExport for the selected note's folder, while exportFolderPath reads the
    // folder from the document's settings.
    return NodeExport(selectedCell()).ExportFolder().Name();
}

std::string InspectorHTMLController::exportFolderPath() const {
    return NodeSettings(hypertext()).ExportFolder().UnixPath();
}

void InspectorHTMLController::BuildTemplateMenu() {
    Node* first = selectedCell();
    // With no note there is no template to show, and the pop-up keeps the items it had.
    if (first == nullptr) return;
    TemplateMenu(first, controls_.templateButton, "HTMLExportTemplate")
        .Finish(NodeFacade(first).GetString("HTMLExportTemplate"));
}

// Gives every selected note the same value. The early return matters, as the batch is opened on
// the first note.
void InspectorHTMLController::setAll(std::string const& name, std::string const& value) const {
    NodeVector const notes = selectedCells();
    if (notes.empty()) return;
    // The batch is a named local, so it lasts until the function ends and the Set below happens
    // within it.
    StChanges batch(notes.First());
    notes.Set(name, value);
}

void InspectorHTMLController::setAllBoolean(std::string const& name, bool flag) const {
    NodeVector const notes = selectedCells();
    if (notes.empty()) return;
    StChanges batch(notes.First());
    notes.SetBoolean(name, flag);
}

void InspectorHTMLController::changeExport() {
    // Unticking the box stores true in HTMLDontExport, and any other state stores false.
    setAllBoolean("HTMLDontExport", controls_.exportButton.state == CheckControl::kOff);
}

void InspectorHTMLController::changeExportChildren() {
    setAllBoolean("HTMLExportChildren", OnOrMixed(controls_.exportChildrenButton));
}

void InspectorHTMLController::changeMarkupText() {
    setAllBoolean("HTMLMarkupText", OnOrMixed(controls_.markupTextButton));
}

void InspectorHTMLController::changeQuoteHTML() {
    setAllBoolean("HTMLQuoteHTML", OnOrMixed(controls_.quoteHTMLButton));
}

// Only the first selected note gets the file name, whereas the extension and the template go to
// all of them. Nothing is written while the pane is closing.
void InspectorHTMLController::changeFileName() {
    Node* first = selectedCell();
    if (isClosing() || first == nullptr) return;
    StChanges batch(first);
    NodeFacade(first).Set("HTMLExportFileName", controls_.fileNameField.text);
}

void InspectorHTMLController::changeFileExtension() {
    if (!isClosing()) setAll("HTMLExportExtension", controls_.fileExtensionField.text);
}

void InspectorHTMLController::changeTemplate() {
    if (!isClosing()) setAll("HTMLExportTemplate", controls_.templateButton->SelectedTitle());
}

void InspectorHTMLController::changeMarkup(Markup pair, bool close) {
    // kMarkupPairs is the upper bound of the table, so a value at or above it is turned away
    // before indexing.
    if (isClosing() || pair >= kMarkupPairs) return;
    MarkupPair const& fields = controls_.markup[pair];
    setAll(close ? fields.closeAttribute : fields.openAttribute, close ? fields.close.text : fields.open.text);
}

void InspectorHTMLController::changeExportFolder(SFile const& folder) {
    if (!hasHypertext()) return;
    controls_.exportFolderButton.text = folder.Name();
    // The folder is stored in the document's settings and not in a note, so the document is marked
    // edited directly.
    NodeSettings(hypertext()).SetExportFolder(folder);
    documentEdited();
}

void InspectorHTMLController::updateMacros() {
    PopupButton& macros = *controls_.macroButton;
    // The title is read before the items are removed, so the same macro can be selected again
    // after the rebuild.
    std::string chosen = macros.SelectedTitle();
    macros.RemoveAllItems();
    std::shared_ptr<MacroList> list = hasHypertext() ? HypertextFacade(hypertext()).GetMacros() : nullptr;
    if (list != nullptr)
        for (std::string const& name : list->Names()) macros.AddItem(name);
    // With nothing chosen before, the first macro is taken; if there are no macros, the name stays
    // empty and chooseMacro clears both fields.
    if (chosen.empty() && macros.GetMenu().Items().size() > 0) chosen = macros.GetMenu().Items().front().title;
    macros.SelectItem(chosen);
    chooseMacro();
}

void InspectorHTMLController::chooseMacro() {
    std::string const name = controls_.macroButton->SelectedTitle();
    std::shared_ptr<MacroList> list = hasHypertext() ? HypertextFacade(hypertext()).GetMacros() : nullptr;
    // Both fields are overwritten, so text typed into them has to be stored by changedMacro before
    // this runs.
    controls_.macroName.text = name;
    controls_.macroText.text = list != nullptr && !name.empty() ? list->Get(name) : std::string();
}

void InspectorHTMLController::changedMacro() {
    std::shared_ptr<MacroList> list = hasHypertext() ? HypertextFacade(hypertext()).GetMacros() : nullptr;
    // A macro needs a name to be stored under, so with an empty name field the text isn't kept.
    if (list == nullptr || controls_.macroName.text.empty()) return;
    list->Add(controls_.macroName.text, controls_.macroText.text);
    documentEdited();
}

void InspectorHTMLController::selectMacro(std::string const& name) {
    // The list has changed before this is called, so the pop-up is rebuilt first; otherwise the
    // new name wouldn't be there to select.
    updateMacros();
    controls_.macroButton->SelectItem(name);
    chooseMacro();
}

void InspectorHTMLController::createMacro() {
    std::shared_ptr<MacroList> list = hasHypertext() ? HypertextFacade(hypertext()).GetMacros() : nullptr;
    if (list == nullptr) return;
    list->Add(kNewMacro, "");
    selectMacro(kNewMacro);
    documentEdited();
}

void InspectorHTMLController::renameMacro() {
    std::shared_ptr<MacroList> list = hasHypertext() ? HypertextFacade(hypertext()).GetMacros() : nullptr;
    std::string const old = controls_.macroButton->SelectedTitle();
    std::string const name = controls_.macroName.text;
    // An empty or unchanged name ends here, before anything is erased or the document marked
    // edited.
    if (list == nullptr || name == old || name.empty()) return;
    // The text is fetched before the old entry is erased, and it comes from the list, not from the
    // text field.
    std::string const text = list->Get(old);
    list->erase(old);
    list->Add(name, text);
    selectMacro(name);
    documentEdited();
}

void InspectorHTMLController::deleteMacro() {
    std::shared_ptr<MacroList> list = hasHypertext() ? HypertextFacade(hypertext()).GetMacros() : nullptr;
    if (list == nullptr) return;
    list->erase(controls_.macroButton->SelectedTitle());
    updateMacros();
    // The one after the deleted, when there is one; else the first.
    controls_.macroButton->SelectItem(1);
    if (controls_.macroButton->SelectedIndex() < 0) controls_.macroButton->SelectItem(0);
    // updateMacros filled the fields before the selection was moved, so they are loaded again for
    // the macro now selected.
    chooseMacro();
    documentEdited();
}

}  // namespace weft
