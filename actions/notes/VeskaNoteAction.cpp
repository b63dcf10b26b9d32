/*
 * The footnote's place is settled at construction, by Beside or Inside, and kept in place_. The
 * first redo calls Make, which creates the note there and links it both ways with the source;
 * later redos find the living footnote through its handle and put it back. Undo hides it without
 * destroying it, so the handle remains good for the next redo.
 */
#include "actions/notes/VeskaNoteAction.h"

#include <algorithm>

#include "foundation/text/UnicodeString.h"
#include "model/links/LinkRecord.h"
#include "model/links/NodeLinks.h"
#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeSelection.h"
#include "model/nodes/NodeText.h"
#include "model/changes/StChanges.h"

namespace weft {

namespace {

MadeNotePlace Beside(Node* source) {
    // A null source gives a place without a parent, and RedoSelf then makes nothing.
    if (source == nullptr) return {nullptr, nullptr, 0, 0};
    double x = 0, y = 0;
    NodePosition(source).ChoosePositionNear(x, y);
    return {source->Father(), source, x, y};
}

MadeNotePlace Inside(Node* source, Node* elder) {
    double x = 0, y = 0;
    // Without an elder there is no neighbour to choose a place near, so the note goes to 0, 0.
    if (elder != nullptr) NodePosition(elder).ChoosePositionNear(x, y);
    return {source, elder, x, y};
}

// UTF-16 stores a character beyond U+FFFF as a high unit followed by a low one: U+1F600 is D83D
// DE00.
bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

VeskaNoteAction::VeskaNoteAction(Node* source, int start, int length)
    : NodeAction(nullptr, false), source_(source), start_(start), length_(length), place_(Beside(source)) {}

VeskaNoteAction::VeskaNoteAction(Node* source, Node* elder, int start, int length)
    : NodeAction(nullptr, false),
      source_(source),
      start_(start),
      length_(length),
      place_(Inside(source, elder)) {}

std::unique_ptr<LAction> VeskaNoteAction::Clone() const {
    return std::unique_ptr<LAction>(new VeskaNoteAction(*this));
}

std::string VeskaNoteAction::FootnoteName(Node const* source) const {
    if (start_ < 0 || length_ < 1) return "Note for " + source->Name();
    UnicodeString text(NodeText(source).GetText());
    int const size = text.size();
    int start = std::min(start_, size);
    // The end is clamped by subtraction from the size, so start plus length is never computed with
    // an oversized length.
    int end = start + std::min(length_, size - start);
    // A half is dropped only when its partner lies just outside the span. Take the units a, D83D,
    // DE00, b: a span from 2 of length 2 moves its start to 3 and gives "b".
    if (start < end && IsLowSurrogate(text.at(start)) && start > 0 && IsHighSurrogate(text.at(start - 1)))
        ++start;
    // In the same text a span from 0 of length 2 ends on D83D, so its end drops to 1 and gives
    // "a". The test of start against end covers a span the step above has already emptied.
    if (start < end && end < size && IsHighSurrogate(text.at(end - 1)) && IsLowSurrogate(text.at(end))) --end;
    return text.substr(start, end - start).UTF8();
}

void VeskaNoteAction::Make(Node* source) {
    Node* parent = place_.parent.Get();
    Node* footnote = nullptr;
    {
        // The inner scope closes the batch before the links are made.
        StChanges batch(parent);
        footnote =
            NodeMaker(parent).Make(FootnoteName(source), parent, place_.elder.Get(), place_.x, place_.y);
        parent->Changed(ChangedChildren);
    }
    // On failure footnote_ stays empty, so the next redo tries to make the note again.
    if (footnote == nullptr) return;
    footnote_ = NoteHandle(footnote);
    LinkRecord out(source, footnote);
    out.name = "note";
    out.sourceStart = start_;
    out.sourceLength = length_;
    LinkRecord back(footnote, source);
    back.name = "note+";
    back.destStart = start_;
    back.destLength = length_;
    NodeLinks links(source);
    links.CreateLink(out);
    links.CreateLink(back);
}

void VeskaNoteAction::RedoSelf() {
    Node* source = source_.Get();
    // Make uses the parent without testing it and relies on this check.
    if (source == nullptr || !place_.parent) return;
    if (Node* footnote = footnote_.Get()) {
        StChanges batch(footnote);
        place_.PutBack(footnote);
        return;
    }
    Make(source);
    if (Node* footnote = footnote_.Get()) NodeSelection(footnote).Select();
}

void VeskaNoteAction::UndoSelf() {
    Node* footnote = footnote_.Get();
    if (footnote == nullptr) return;
    // The source is selected before the footnote is hidden, so the selection moves to a note still
    // in view.
    if (Node* source = source_.Get()) NodeSelection(source).Select();
    footnote->Hide(true);
}

}  // namespace weft
