/*
 * Keeps the key-attributes table and its buttons in step with the note the pane views. Deleting a
 * name or switching the disclosure writes to the note first, and update() then rereads it, so the
 * note itself holds the state. The table calls back through the holder interface for its note, its
 * undo manager, deletion and pane switching. willClose() cuts the links to the buttons and from
 * the table, and the destructor repeats it.
 */
#include "textpane/KlxTextPaneKeyAttributes.h"

#include <algorithm>

#include "actions/undo/UndoableAttributeBundle.h"
#include "model/collections/NodeVector.h"
#include "model/expressions/ArgList.h"
#include "model/nodes/NodeFacade.h"
#include "textpane/TextPaneController.h"
#include "views/framework/AnimationContext.h"

namespace weft {

KlxTextPaneKeyAttributes::KlxTextPaneKeyAttributes(std::weak_ptr<TextPaneController> controller,
                                                   std::shared_ptr<KeyAttributesView> table)
    : KlxTextPaneHelper(std::move(controller)), table_(std::move(table)) {
    // The table keeps a bare pointer to this helper, which is why willClose() must clear it before
    // the helper goes.
    if (table_) table_->setKeyAttributeHolder(this);
}

KlxTextPaneKeyAttributes::~KlxTextPaneKeyAttributes() {
    willClose();
}

void KlxTextPaneKeyAttributes::setButtons(Buttons* buttons) {
    buttons_ = buttons;
    // Buttons attached partway through a fade start at its current alpha.
    if (buttons_ != nullptr) buttons_->setButtonsAlpha(buttonsAlpha_.value());
}

void KlxTextPaneKeyAttributes::update() {
    Node* note = viewing();
    fadeButtons(note != nullptr ? 1.0 : 0.0);
    if (buttons_ != nullptr) {
        if (note != nullptr)
            buttons_->setDisclosure(!NodeFacade(note).GetBoolean("HideKeyAttributes"), true);
        else
            buttons_->setDisclosure(true, false);
    }
    if (table_) table_->update();
}

void KlxTextPaneKeyAttributes::fadeButtons(double alpha) {
    if (table_)
        table_->animate(buttonsAlpha_, alpha, AnimationContext::Duration());
    else
        buttonsAlpha_.set(alpha);
}

void KlxTextPaneKeyAttributes::updateIfNeeded() {
    if (table_) table_->updateIfNeeded();
}

void KlxTextPaneKeyAttributes::willClose() {
    // A fade still under way must not reach buttons that go with their window.
    buttons_ = nullptr;
    if (table_) table_->willClose();
}

bool KlxTextPaneKeyAttributes::hasVisibleRows() const {
    // Uses the target height, so the answer is already settled while the table is still growing or
    // shrinking.
    return table_ && table_->heightConstant() > 0;
}

void KlxTextPaneKeyAttributes::focusTable() {
    if (buttons_ != nullptr) buttons_->focusTable();
}

void KlxTextPaneKeyAttributes::deleteKeyAttribute(KeyAttributesView& table) {
    Node* note = viewing();
    if (note == nullptr) return;
    // Without a selected row there is nothing to delete: the note keeps inheriting its list.
    std::string const name = table.chosenAttribute();
    if (name.empty()) return;
    std::vector<std::string> names = ArgList(NodeFacade(note).GetString("KeyAttributes"), ';').GetList();
    // Removes every occurrence: deleting A from A;B;A leaves B.
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i) joined += (i > 0 ? ";" : "") + names[i];
    // Recorded while the note still holds the old list, before Set replaces it.
    UndoableAttribute::UndoFor(NodeVector(note), undoManager(), "KeyAttributes", kDeleteUndoName);
    NodeFacade(note).Set("KeyAttributes", joined);
    update();
}

void KlxTextPaneKeyAttributes::pickKeyAttribute() {
    Node* note = viewing();
    if (note == nullptr) return;
    if (picker_) {
        // The callback holds the pane weakly, so a picker that finishes after the pane is gone
        // does nothing.
        std::weak_ptr<TextPaneController> const owner = controller();
        picker_->pick(note, [owner] {
            if (auto pane = owner.lock()) pane->keyAttributes()->attributePicker();
        });
    }
    NodeFacade(note).SetBoolean("HideKeyAttributes", false);
    if (auto owner = controller()) owner->ignoreMouseDuringPopover();
    update();
}

void KlxTextPaneKeyAttributes::disclosureChanged(bool on) {
    Node* note = viewing();
    if (note == nullptr) return;
    NodeFacade(note).SetBoolean("HideKeyAttributes", !on);
    update();
}

void KlxTextPaneKeyAttributes::switchToMapPane() {
    if (auto owner = controller()) owner->switchToMapPane();
}

}  // namespace weft
