/*
 * Marks one note's layout record as the drop target and unmarks it before another note's is
 * marked; the note kept here tells which record to unmark.
 */
#include "controllers/KlxMapHighlighter.h"

#include "model/changes/ChangeBits.h"
#include "model/nodes/NodeFacade.h"
#include "views/framework/LayoutInfo.h"

namespace weft {

namespace {

// Folds the null object into null, so callers need a single test.
LayoutInfo* Existing(LayoutInfo* record) {
    return record != nullptr && record != LayoutInfo::NullObject ? record : nullptr;
}

}  // namespace

LayoutInfo* KlxMapHighlighter::info() const {
    Node* highlighted = note();
    return highlighted != nullptr ? infoFor(highlighted) : LayoutInfo::NullObject;
}

// Moving to another part of the same note skips the removal and just overwrites the part.
void KlxMapHighlighter::highlight(Node* note, int part) {
    if (note != this->note()) remove();
    LayoutInfo* record = note != nullptr ? Existing(infoFor(note)) : nullptr;
    if (record == nullptr) return;
    record->SetDragHighlight(true);
    record->SetHighlightedPart(part);
    setNode(note);
    record->NeedsDisplay();
}

void KlxMapHighlighter::remove() {
    Node* highlighted = note();
    if (highlighted == nullptr) return;
    LayoutInfo* record = Existing(infoFor(highlighted));
    if (record != nullptr) {
        record->SetDragHighlight(false);
        record->SetHighlightedPart(0);
    }
    NodeFacade(highlighted).Changed(std::uint64_t{1});
    setNode(nullptr);
    if (record != nullptr) record->NeedsDisplay();
}

// Leaves the record's marks as they are; a later remove() finds no note and returns at once.
void KlxMapHighlighter::detach() {
    setNode(nullptr);
    initForMap({});
}

}  // namespace weft
