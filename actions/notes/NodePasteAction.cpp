/*
 * The paste happens in the constructor: Paste turns the clip into notes, moves each under the
 * parent, gives it its prototype, runs the container's OnAdd on it and selects it, and marks the
 * action done at the end. The handles it gathers in pasted_ are what redo and undo work on later,
 * so the clip text is read just once. Notes are chained through a running elder, each placed after
 * the one before, which keeps them in the clip's order.
 */
#include "actions/notes/NodePasteAction.h"

#include <cstddef>
#include <vector>

#include "actions/notes/OnAdd.h"
#include "foundation/text/Parser.h"
#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"
#include "model/collections/NodeFinder.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeSelection.h"
#include "model/nodes/NodeText.h"
#include "model/collections/NodeVector.h"
#include "model/changes/StChanges.h"

namespace weft {
namespace {

constexpr std::size_t kNameLength = 256;

// In UTF-8 a byte of the form 10xxxxxx continues a character, and other bytes begin one. For "é",
// stored as C3 A9, C3 masks to C0 and counts as a start, while A9 masks to 80 and does not.
bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

NodePasteAction::NodePasteAction(std::string const& clipping, Node* parent, Node* elder)
    : NodeAction(nullptr, false), parent_(parent), elder_(elder), clipping_(clipping) {
    Paste(nullptr);
}

NodePasteAction::NodePasteAction(std::string const& clipping, Node* parent, Node* elder, SPoint const& point)
    : NodeAction(nullptr, false),
      parent_(parent),
      elder_(elder),
      x_(point.x),
      y_(point.y),
      clipping_(clipping) {
    Paste(&point);
}

void NodePasteAction::FindPlace(Node* parent, Node* elder) {
    // The younger neighbour is the note that will follow the pasted ones: elder's next sibling, or
    // the parent's first child when there is no elder.
    Node* younger = elder != nullptr ? elder->Brother() : parent->Son();
    SPoint place(0, 0);
    NodePosition(parent).FindAPlaceNear(elder, younger, place);
    x_ = place.x;
    y_ = place.y;
}

void NodePasteAction::Paste(SPoint const* point) {
    Node* parent = parent_.Get();
    if (parent == nullptr) return;
    Node* elder = elder_.Get();
    StChanges batch(parent);
    if (point == nullptr || (point->x == 0 && point->y == 0)) FindPlace(parent, elder);

    NodeVector made;
    Node* first = NodeFinder(parent).FromScrap(clipping_, parent, elder, made);
    // A clip that yields no note returns here, before SetDone, so the action is not marked done.
    if (first == nullptr) return;
    SetNode(first);
    // Read before any note moves: the clip's own places give the arrangement around the point.
    std::vector<SPoint> places;
    if (point != nullptr)
        for (Node* note : made) places.push_back(NodePosition(note).GetPosition());

    NodeFinder finder(parent);
    double x = x_;
    Node* running = elder;
    for (int i = 0; i < made.size(); ++i) {
        Node* note = made[i];
        pasted_.emplace_back(note);
        finder.NewlyCreated(note);
        NodePosition position(note);
        // Offsets are taken from the first note's old place. With clip places (10, 20) and (13,
        // 25) and the point (100, 50), the notes land at (100, 50) and (103, 55).
        if (point != nullptr)
            position.DoMoveToInternal(parent, running, point->x + places[i].x - places[0].x,
                                      point->y + places[i].y - places[0].y);
        else
            position.DoMoveToInternal(parent, running, x, y_);
        // The prototype is set before OnAdd runs, so the container's action meets the note with
        // its prototype already in place.
        std::string prototype = note->GetPrototypeRequest();
        if (!prototype.empty()) note->Set("Prototype", prototype);
        RunOnAdd(note, parent);
        NodeSelection(note).Select(i > 0);
        // The width is read after OnAdd, so a size set by that action counts. In a row starting at
        // x = 2, notes of width 4 and 3 put the second at 6.5 and a third at 10.
        x += note->GetDouble("Width") + 0.5;
        running = note;
    }
    parent->Changed(ChangedChildren);
    SetDone(true);
}

std::unique_ptr<LAction> NodePasteAction::Clone() const {
    return std::unique_ptr<LAction>(new NodePasteAction(*this));
}

// The result can be shorter than pasted_ when notes have been destroyed, so its indexes need not
// match those of pasted_.
std::vector<Node*> NodePasteAction::Pasted() const {
    std::vector<Node*> notes;
    for (auto const& handle : pasted_)
        if (Node* note = handle.Get()) notes.push_back(note);
    return notes;
}

void NodePasteAction::RedoSelf() {
    Node* parent = parent_.Get();
    if (parent == nullptr) return;
    StChanges batch(parent);
    parent->Changed(ChangedChildren);
    double x = x_;
    Node* running = elder_.Get();
    bool first = true;
    for (Node* note : Pasted()) {
        NodePosition(note).DoMoveToInternal(parent, running, x, y_);
        double width = note->GetDouble("Width");
        note->Hide(false);
        NodeSelection(note).Select(!first);
        note->Changed(ChangedNode);
        x += width + 0.5;
        running = note;
        first = false;
    }
}

void NodePasteAction::UndoSelf() {
    std::vector<Node*> notes = Pasted();
    if (notes.empty()) return;
    // The selection goes to the elder before the pasted notes disappear. They are hidden, not
    // destroyed, so that their handles still lead redo to the same notes.
    if (Node* elder = elder_.Get()) NodeSelection(elder).Select();
    for (Node* note : notes) note->Hide(true);
    if (Node* parent = parent_.Get()) parent->Changed(ChangedChildren);
}

// Works on character indexes: starts maps the index of a character to its byte offset, so the cut
// can be chosen in characters and applied to bytes at the end.
std::string NodePasteAction::ChooseName(Node* note) const {
    std::string const text = NodeText(note).GetText();
    // Positions count characters, and a cut keeps whole characters.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (StartsCharacter(text[i])) starts.push_back(i);
    auto isDelimiter = [&](std::size_t at) {
        char const c = text[starts[at]];
        return c == '.' || c == '?' || c == '!' || c == '\r' || c == '\n';
    };
    std::size_t cut = 0;
    while (cut < starts.size() && !isDelimiter(cut)) ++cut;
    if (cut == starts.size()) return Parser::Trim(text);
    if (cut > kNameLength) {
        // The search for a space runs forward from character 256. With a sentence end at 300 and a
        // space at 260, the cut falls at 260; with no space from there on, the cut is 255, which
        // leaves exactly 256 characters.
        std::size_t space = kNameLength;
        while (space < starts.size() && text[starts[space]] != ' ') ++space;
        cut = space < starts.size() ? space : kNameLength - 1;
    }
    // The end is the byte where the next character starts, so the delimiter stays in the name: for
    // "Hi. Bye" the cut is 2, the end is 3 and the result is "Hi.". A cut at the last character
    // has no next start, hence the text's size.
    std::size_t const end = cut + 1 < starts.size() ? starts[cut + 1] : text.size();
    return Parser::Trim(text.substr(0, end));
}

}  // namespace weft
