/*
 * Applies a font dialog's choice to the selected notes, each starting from its own current font,
 * so notes that differ keep their differences in whatever the user left alone. doCommand builds
 * the new font for each note and changeFontFor writes it to the note's layout record. The undo
 * step is set up before the first write.
 */
#include "controllers/commands/FontCommand.h"

#include <libintl.h>

#include <cmath>
#include <string>

#include "actions/undo/UndoableAttributeBundle.h"
#include "controllers/commands/CommandSender.h"
#include "controllers/commands/FontChoice.h"
#include "model/changes/StChanges.h"
#include "model/nodes/NodeLook.h"
#include "views/framework/DrawingPolicy.h"
#include "views/framework/LayoutInfo.h"

namespace weft {

void KlxMapViewControllerFontAction::doCommand(CommandSender const* sender) {
    FontChoice const* choice = sender != nullptr ? sender->font : nullptr;
    DrawingPolicy* policy = drawingPolicy();
    NodeVector const notes = selectedNotes();
    if (notes.empty() || choice == nullptr || policy == nullptr) return;
    UndoableFontChange::UndoFor(notes, undoManager(), policy->FontSizeAttribute(), gettext("Change Font"));
    // Declared outside the loop, so it lives until all the notes have been changed.
    StChanges batch(hypertext());
    notes.Apply([&](Node* note) {
        LayoutInfo* record = InfoFor(note);
        // Skips just this note; the loop goes on with the others.
        if (record == nullptr || !record->IsValid()) return;
        SFont const current = policy->GetFont(record);
        // The note's own family at the size and face it is drawn in: what the user left alone
        // stays as it was.
        SFont named(NodeLook(note).NameFont(), static_cast<float>(current.GetSize()));
        named.SetStyle(current.GetStyle());
        SFont const converted = choice->convertFont(named);
        changeFontFor(record, converted, converted.IsBold());
    });
}

void KlxMapViewControllerFontAction::changeFontFor(LayoutInfo* record, SFont const& font, bool bold) {
    DrawingPolicy* policy = drawingPolicy();
    if (record == nullptr || !record->IsValid() || policy == nullptr) return;
    std::string const sizeAttribute = policy->FontSizeAttribute();
    // The point size and the size attribute are both read before any write, because the scaling
    // below needs the old values.
    double const oldPoints = policy->GetFont(record).GetSize();
    long const size = record->GetLong(sizeAttribute);
    record->SetString("NameFont", font.Name());
    record->DiscardStyleCache();
    record->SetBoolean("NameBold", bold);
    // The attribute scales with the points: 120 going from 24 to 36 points becomes 180, rounded to
    // a whole number. An old size of zero would divide by zero, so the attribute is then left
    // alone.
    if (oldPoints > 0) {
        float const factor = static_cast<float>(size) / 100;
        record->SetLong(sizeAttribute, std::lround(factor * font.GetSize() / oldPoints * 100));
    }
    record->ResetTitleCache();
    record->AdjustView();
}

SFont KlxMapViewControllerFontAction::selectedFont() const {
    DrawingPolicy* policy = drawingPolicy();
    Node* note = selectedNote();
    if (policy == nullptr || note == nullptr) return SFont();
    return policy->GetFont(controller()->infoFor(note));
}

}  // namespace weft
