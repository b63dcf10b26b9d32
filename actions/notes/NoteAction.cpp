/*
 * The constructor finds or makes the container under the text note's father and works out where
 * the footnote will go. The first RedoSelf that gets through makes the footnote and its two links;
 * after that, redo places and shows the same notes and undo hides them. The flag madeContainer_
 * decides whether the container is hidden and shown along with the footnote or left alone.
 */
#include "actions/notes/NoteAction.h"

#include <algorithm>

#include "foundation/graphics/SPoint.h"
#include "foundation/text/UnicodeString.h"
#include "model/links/LinkRecord.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeSelection.h"
#include "model/nodes/NodeText.h"

namespace weft {

NoteAction::NoteAction(Node* note, int start, int length)
    : NodeAction(nullptr, false), textNote_(note), start_(start), length_(length) {
    Node* owner = note != nullptr ? note->Father() : nullptr;
    // Without an owner container_ stays empty, and RedoSelf returns at its container check.
    if (owner == nullptr) return;
    owner_ = NoteHandle(owner);
    NodePosition position(note);
    Node* container = NodeName(owner).FindChildNamed(NoteContainerName);
    if (container == nullptr) {
        Node* elder = NodePosition(owner).YoungestSon();
        containerElder_ = NoteHandle(elder);
        SPoint point(0, 0);
        position.CalculateMapPosition(owner, elder, nullptr, point);
        containerX_ = point.x;
        containerY_ = point.y;
        container = NodeMaker(owner).Make(NoteContainerName, owner, elder, containerX_, containerY_);
        if (container == nullptr) return;
        madeContainer_ = true;
    }
    container_ = NoteHandle(container);
    // The footnote goes after the last note in the container. In an empty container the elder
    // stays none and the place stays 0, 0.
    if (Node* elder = NodePosition(container).YoungestSon()) {
        footnoteElder_ = NoteHandle(elder);
        SPoint point(0, 0);
        position.CalculateMapPosition(container, elder, nullptr, point);
        footnoteX_ = point.x;
        footnoteY_ = point.y;
    }
}

NoteAction::~NoteAction() {
    // The container is made in the constructor, so an action dropped before any redo would leave
    // it in view; hiding it here takes it away again.
    if (IsDone() || performed_) return;
    if (Node* footnote = footnote_.Get()) footnote->Hide(true);
    if (madeContainer_)
        if (Node* container = container_.Get()) container->Hide(true);
}

std::unique_ptr<LAction> NoteAction::Clone() const {
    return std::unique_ptr<LAction>(new NoteAction(*this));
}

std::string NoteAction::FootnoteName(Node* textNote) const {
    if (start_ < 0 || length_ < 1) return "Note for " + textNote->Name();
    UnicodeString text(NodeText(textNote).GetText());
    // Both ends are clamped to the text. With 10 units, a start of 8 and a length of 5, the name
    // takes 2 units; a start of 12 becomes 10 and gives an empty name.
    int start = std::min(start_, text.size());
    return text.substr(start, std::min(length_, text.size() - start)).UTF8();
}

void NoteAction::RedoSelf() {
    // Set ahead of the early returns, so even a redo that makes nothing turns off the tidying in
    // the destructor.
    performed_ = true;
    Node* textNote = textNote_.Get();
    Node* container = container_.Get();
    if (textNote == nullptr || container == nullptr) return;
    // The note is made at 0, 0 for the moment; the move further down gives it its recorded place,
    // by the same path that later redos take.
    if (!footnote_) {
        Node* footnote =
            NodeMaker(textNote).Make(FootnoteName(textNote), container, footnoteElder_.Get(), 0, 0);
        if (footnote == nullptr) return;
        footnote_ = NoteHandle(footnote);
        LinkRecord out;
        out.source = textNote;
        out.destination = footnote;
        out.sourceStart = start_;
        out.sourceLength = length_;
        // The span belongs to the text note, so it sits on the source side of the outward link and
        // on the destination side of this one.
        LinkRecord back;
        back.source = footnote;
        back.destination = textNote;
        back.destStart = start_;
        back.destLength = length_;
        NodeLinks links(textNote);
        linkOut_ = LinkHandle(links.CreateLink(out));
        linkBack_ = LinkHandle(links.CreateLink(back));
    }
    // A container that was already there keeps its place; one made by this action returns to the
    // spot chosen at construction and is shown again.
    if (madeContainer_)
        if (Node* owner = owner_.Get()) {
            NodePosition(container).DoMoveToInternal(owner, containerElder_.Get(), containerX_, containerY_);
            container->Hide(false);
        }
    if (Node* footnote = footnote_.Get()) {
        NodePosition(footnote).DoMoveToInternal(container, footnoteElder_.Get(), footnoteX_, footnoteY_);
        footnote->Hide(false);
        NodeSelection(footnote).Select();
    }
}

void NoteAction::UndoSelf() {
    if (Node* footnote = footnote_.Get()) {
        // The text note is selected while the footnote is still showing, so the selection does not
        // stay on a hidden note.
        if (Node* textNote = textNote_.Get()) NodeSelection(textNote).Select();
        footnote->Hide(true);
    }
    if (madeContainer_)
        if (Node* container = container_.Get()) container->Hide(true);
}

}  // namespace weft
