/*
 * Answers yes-or-no questions about where a note stands in the outline, on the map or in the word
 * index. The tests that take a path evaluate it to text and pass that to TargetNode, which keeps
 * the last lookup so that repeated evaluation from one note skips the search. They then compare
 * notes while the guard from ReadStructure is held. Comparisons mostly go through GetOriginal, so
 * an alias stands in for its original. A missing argument or an unresolved target answers false in
 * these path tests, except in indented, which falls back to the root.
 */
#include "language/functions/PositionTests.h"

#include <vector>

#include "foundation/graphics/SRect.h"
#include "foundation/text/Parser.h"
#include "model/attributes/AttributeType.h"
#include "model/reading/HTPath.h"
#include "model/reading/Lynx.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"

namespace weft {

namespace {

// Guards most of the Value methods, so that the code after it may use the note without testing for
// null.
bool IsLiveNote(Node const* note) {
    return note != nullptr && !note->IsHidden();
}

// True for a note and its alias, and also for two aliases of one note. Both arguments must be
// non-null.
bool SameOriginal(Node const* a, Node const* b) {
    return a->GetOriginal() == b->GetOriginal();
}

// The note's parent; none for the root, which may be its own parent.
Node* ParentOf(Node const* note) {
    // Turning a self-parent into null is what ends the upward walks. With the raw Father() a loop
    // could stay on the root for good.
    Node* parent = note->Father();
    return parent == note ? nullptr : parent;
}

// The note's own word table, which an alias shares with its original.
std::shared_ptr<Lynx> WordIndexOf(Node const* note) {
    // The caller holds a shared pointer, which keeps the table alive while it is being read. It
    // may be null, so callers test it first.
    return note->GetOriginal()->GetLynx();
}

// The text of the argument; the empty text without one.
std::string TextOf(AAValue* argument, Node const* note, MatchList& matches) {
    return argument != nullptr ? argument->Value(note, matches) : std::string();
}

}  // namespace

Node* AAUnaryWithTarget::TargetNode(std::string const& path, Node const* note) const {
    {
        std::lock_guard guard(lock_);
        Node const* found = found_.Get();
        // A remembered note that has gone or been hidden is dropped before anything else, so the
        // comparison below cannot bring it back.
        if (found == nullptr || found->IsHidden()) {
            found_ = NoteHandle();
            path_.clear();
        }
        // An empty path names the context note itself and leaves the remembered lookup alone.
        if (path.empty()) return const_cast<Node*>(note);
        // Path, context note and result must all fit, since a path may lead elsewhere from another
        // note. A lookup that found nothing leaves found_ empty and so never counts as a hit: it
        // is resolved again on the next call.
        if (found_ && path == path_ && context_.Get() == note) return found_.Get();
    }
    // Resolved without the lock: a path may be an expression that evaluates this node again.
    Node* found = HTPath::Get(note, Parser::TrimQuotes(path));
    // The three fields change under one lock, so a reader never sees the path of one lookup with
    // the note of another. If two threads resolve at once, the later store stays, while each
    // returns the note it found itself.
    std::lock_guard guard(lock_);
    path_ = path;
    context_ = NoteHandle(const_cast<Node*>(note));
    found_ = NoteHandle(found);
    return found;
}

std::string AAFirst::Value(Node const* note, MatchList& matches) {
    AAValue* path = GetArgument();
    if (!IsLiveNote(note) || path == nullptr) return kFalse;
    // The count hangs as the next argument on the path. Without one, count_ still holds its
    // initial 1 and just the first candidate is tested.
    if (AAValue* count = path->GetNextArgument()) count_ = count->GetNum(note, matches);
    Node const* container = TargetNode(path->Value(note, matches), note);
    if (container == nullptr) return kFalse;
    return Test(note, container, count_) ? kTrue : kFalse;
}

bool AAFirst::Test(Node const* context, Node const* container, int count) const {
    auto hold = container->ReadStructure();
    // With count 2 and children A, B and C, A and B are compared and the loop ends before C. A
    // count of zero or less compares nothing and gives false.
    for (Node* child = container->Son(); child != nullptr && count > 0; child = child->Brother(), --count) {
        if (SameOriginal(child, context)) return true;
    }
    return false;
}

bool AALast::Test(Node const* context, Node const* container, int count) const {
    auto hold = container->ReadStructure();
    // Walks from the youngest child backwards, so with count 2 and children A, B and C it compares
    // C, then B.
    for (Node* child = container->YoungestSon(); child != nullptr && count > 0;
         child = child->ElderBrother(), --count) {
        if (SameOriginal(child, context)) return true;
    }
    return false;
}

bool AASimilar::Test(Node const* context, Node const* container, int count) const {
    // Must come before the cast below, where a negative count would turn into a huge unsigned one.
    if (count <= 0) return false;
    std::shared_ptr<Lynx> const index = WordIndexOf(container);
    if (!index) return false;
    for (Node const* similar : index->MostSimilarTo(container, static_cast<std::size_t>(count), true)) {
        // Compares the notes themselves, not their originals as first and last do.
        if (similar == context) return true;
    }
    return false;
}

std::string AAIndented::Value(Node const* note, MatchList& matches) {
    AAValue* levels = GetArgument();
    if (!IsLiveNote(note) || note == note->Root() || levels == nullptr) return kFalse;
    std::int64_t n = levels->GetNum(note, matches);
    Node const* reference = note->Root();
    if (AAValue* path = levels->GetNextArgument()) {
        if (Node const* named = HTPath::Get(note, path->Value(note, matches))) {
            reference = named;
            // With a named note its child is level 1, while without one a top-level note is level
            // 0, hence one step less here. For indented(2, path) n becomes 1, the parent is passed
            // with n at 1, and the grandparent must be the named note when n is 0. A path that
            // names nothing leaves both the root and n as they were.
            --n;
        }
    }
    auto hold = note->ReadStructure();
    for (Node const* ancestor = ParentOf(note); ancestor != nullptr && n >= 0;
         ancestor = ParentOf(ancestor), --n) {
        // Reaching the reference settles the answer at once: n above 0 means the note lies too few
        // levels below it. This test precedes the one for the root because the root may be the
        // reference.
        if (ancestor == reference) return n == 0 ? kTrue : kFalse;
        if (ancestor == note->Root()) return kFalse;
    }
    return kFalse;
}

std::string AADescendedFrom::Value(Node const* note, MatchList& matches) {
    AAValue* path = GetArgument();
    if (path == nullptr || !IsLiveNote(note)) return kFalse;
    Node const* root = note->Root();
    Node const* parent = ParentOf(note);
    if (parent == nullptr || parent == root) return kFalse;
    Node const* ancestor = TargetNode(path->Value(note, matches), note);
    if (ancestor == nullptr || ancestor == note) return kFalse;
    auto hold = note->ReadStructure();
    // The cheap way first: up the note's own parents, stopping short of the root. Comparing
    // originals as well lets a path that names an original match a parent that is its alias.
    for (Node const* q = parent; q != nullptr && q != root; q = ParentOf(q)) {
        if (q == ancestor || q->GetOriginal() == ancestor) return kTrue;
    }
    for (Node const* child = ancestor->Son(); child != nullptr; child = child->Brother()) {
        if (child->GetOriginal() == note) return kTrue;
    }
    // The upward walk sees just the place of the note itself. The search downwards also finds the
    // note through an alias deeper under the ancestor, and covers the root as ancestor, which the
    // walk leaves out.
    return CheckDescent(note, ancestor) ? kTrue : kFalse;
}

int AADescendedFrom::ResultType(Node const*, MatchList&) const {
    return AttributeType::kBoolean;
}

// Depth first, in child order, without recursion: a deep outline cannot exhaust the stack.
bool AADescendedFrom::CheckDescent(Node const* context, Node const* ancestor) const {
    auto hold = ancestor->ReadStructure();
    std::vector<Node const*> waiting;
    // Children are pushed youngest first because the stack gives back the last one pushed: for A
    // and B the order is B, A, so A and all below it are visited before B. The ancestor itself is
    // never pushed and so never matches.
    for (Node const* child = ancestor->YoungestSon(); child != nullptr; child = child->ElderBrother())
        waiting.push_back(child);
    while (!waiting.empty()) {
        Node const* next = waiting.back();
        waiting.pop_back();
        if (SameOriginal(next, context)) return true;
        for (Node const* child = next->YoungestSon(); child != nullptr; child = child->ElderBrother())
            waiting.push_back(child);
    }
    return false;
}

std::string AAContains::Value(Node const* note, MatchList& matches) {
    AAValue* path = GetArgument();
    if (path == nullptr || !IsLiveNote(note)) return kFalse;
    Node const* target = TargetNode(path->Value(note, matches), note);
    // The note is not its own content, so an empty path, which resolves to the note itself, gives
    // false.
    if (target == nullptr || target == note) return kFalse;
    auto hold = note->ReadStructure();
    for (Node const* child = note->Son(); child != nullptr; child = child->Brother()) {
        if (SameOriginal(child, target)) return kTrue;
    }
    return kFalse;
}

int AAContains::ResultType(Node const*, MatchList&) const {
    return AttributeType::kBoolean;
}

std::string AAInside::Value(Node const* note, MatchList& matches) {
    AAValue* path = GetArgument();
    if (path == nullptr || !IsLiveNote(note)) return kFalse;
    Node const* target = TargetNode(path->Value(note, matches), note);
    if (target == nullptr || target == note) return kFalse;
    auto hold = note->ReadStructure();
    // An adornment is tested by overlap on the map, any other target by parentage. Both are tried
    // for the note and for its original, so an alias counts as inside wherever its original is.
    if (target->IsAdornment())
        return OnAdornment(note, target) || OnAdornment(note->GetOriginal(), target) ? kTrue : kFalse;
    return target == ParentOf(note) || target == ParentOf(note->GetOriginal()) ? kTrue : kFalse;
}

int AAInside::ResultType(Node const*, MatchList&) const {
    return AttributeType::kBoolean;
}

bool AAInside::OnAdornment(Node const* note, Node const* adornment) const {
    // The tests of parent and kind come first, so rectangles are worked out only for a note that
    // could lie on the adornment.
    return ParentOf(note) == ParentOf(adornment) && !note->IsAdornment() &&
           NodePosition(note).MapCoordinatesRect().Overlaps(NodePosition(adornment).MapCoordinatesRect());
}

std::string AAWord::Value(Node const* note, MatchList& matches) {
    if (note == nullptr) return kFalse;
    std::shared_ptr<Lynx> const index = WordIndexOf(note);
    if (!index) return kFalse;
    // A missing argument looks up the empty text. Hidden notes are answered too, since only null
    // is turned away above.
    return index->Get(TextOf(GetArgument(), note, matches)) != 0 ? kTrue : kFalse;
}

int AAWord::ResultType(Node const*, MatchList&) const {
    return AttributeType::kBoolean;
}

}  // namespace weft
