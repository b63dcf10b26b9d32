/*
 * Keeps a pane bound to a document and turns edits in its controls into undoable attribute
 * changes. Each post method registers undo for its target notes first and writes the new value
 * second. The target is the current selection, except between beginEditing and endEditing, when it
 * is the notes captured as typing began. Text refreshes go through setLabel, which passes over a
 * field being edited unless didSetHypertext has lifted that guard.
 */
#include "inspectors/InspectorPaneController.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include "actions/undo/UndoableAttributeBundle.h"
#include "inspectors/InspectorController.h"
#include "model/changes/ChangeBits.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/document/NoHypertext.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

InspectorPaneController::InspectorPaneController() : hypertext_(NoHypertext::Get()) {}

// Reads the document that setHypertext stored, so it has to come after that call. Dropping the
// capture first makes a later edit go to the new selection.
void InspectorPaneController::didSetHypertext() {
    typedFor_.clear();
    typedIn_ = nullptr;
    // While this is set activeLabel is false, so setLabel overwrites even a field whose editing
    // flag is still on. Left set, it would let ordinary refreshes wipe out typing.
    canDiscardPendingEdits_ = true;
    if (inspector_ == nullptr || inspector_->shows(this)) update();
    canDiscardPendingEdits_ = false;
}

void InspectorPaneController::setHypertext(Hypertext* hypertext) {
    hypertext_ = hypertext != nullptr ? hypertext : NoHypertext::Get();
}

NodeVector InspectorPaneController::selectedCells() const {
    return HypertextFacade(hypertext_).SelectedNodes();
}

Node* InspectorPaneController::selectedCell() const {
    NodeVector const selected = selectedCells();
    return selected.First();
}

bool InspectorPaneController::hasHypertext() const {
    return HypertextFacade(hypertext_).Valid();
}

std::shared_ptr<platform::UndoManager> InspectorPaneController::undoManager() const {
    return inspector_ != nullptr ? inspector_->undoManager() : nullptr;
}

// A pane without an inspector counts as closing.
bool InspectorPaneController::isClosing() const {
    return inspector_ == nullptr || !inspector_->shouldBeVisible();
}

void InspectorPaneController::documentEdited() const {
    if (hasHypertext()) NodeFacade(hypertext_->Root()).Changed(ChangedPrefs);
}

void InspectorPaneController::setLabel(TextControl& field, std::string const& text) const {
    if (!activeLabel(field)) field.text = text;
}

void InspectorPaneController::setLabelWithInteger(TextControl& field, long value) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> formatter(
        icu::NumberFormat::createInstance(icu::Locale::getDefault(), UNUM_DECIMAL, status));
    // Without a usable formatter the number appears as plain digits, ungrouped.
    if (U_FAILURE(status) || !formatter) {
        field.text = std::to_string(value);
        return;
    }
    icu::UnicodeString text;
    formatter->format(static_cast<int64_t>(value), text);
    // toUTF8String appends to its argument, so the old text must go first.
    field.text.clear();
    text.toUTF8String(field.text);
}

void InspectorPaneController::beginEditing(TextControl& field) {
    field.editing = true;
    typedIn_ = &field;
    typedFor_.clear();
    for (Node* note : selectedCells()) typedFor_.emplace_back(note);
}

// If typing moves from field A to field B and A ends after B began, typedIn_ is already B, and the
// capture made for B is kept.
void InspectorPaneController::endEditing(TextControl& field) {
    field.editing = false;
    if (typedIn_ != &field) return;
    typedIn_ = nullptr;
    typedFor_.clear();
}

// Captured notes that no longer resolve are skipped. If none is left the result is empty; it does
// not fall back to the selection.
NodeVector InspectorPaneController::editedCells() const {
    if (typedIn_ == nullptr) return selectedCells();
    NodeVector notes;
    for (NoteHandle const& handle : typedFor_)
        if (Node* note = handle.Get()) notes.Add(note);
    return notes;
}

void InspectorPaneController::postAttributeAction(std::string const& name, std::string const& value,
                                                  std::string const& undoName) {
    // UndoFor is given the notes and the attribute name but no old value, so it must run before
    // the write replaces that value.
    UndoableAttribute::UndoFor(editedCells(), undoManager(), name, undoName);
    NodeVector const notes = editedCells();
    if (value == "normal")
        notes.Remove(name);
    else
        notes.Set(name, value == "none" ? std::string() : value);
}

// The typed variants have no counterpart to "normal", so they cannot remove a note's own value.
void InspectorPaneController::postAttributeActionIntValue(std::string const& name, long value,
                                                          std::string const& undoName) {
    UndoableAttribute::UndoFor(editedCells(), undoManager(), name, undoName);
    editedCells().SetLong(name, value);
}

void InspectorPaneController::postAttributeActionFloatValue(std::string const& name, double value,
                                                            std::string const& undoName) {
    UndoableAttribute::UndoFor(editedCells(), undoManager(), name, undoName);
    editedCells().SetDouble(name, value);
}

void InspectorPaneController::postAttributeActionBooleanValue(std::string const& name, bool value,
                                                              std::string const& undoName) {
    UndoableAttribute::UndoFor(editedCells(), undoManager(), name, undoName);
    editedCells().SetBoolean(name, value);
}

}  // namespace weft
