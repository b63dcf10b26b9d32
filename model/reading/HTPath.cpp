/*
 * Resolves designators to notes, starting from a given note. The constructor splits off the
 * argument in parentheses; Get resolves that argument to a subject, applies bindings, evaluates
 * expressions and leaves the rest to Word, which tries relation words, context words, a path, a
 * child's name and last a NodeFinder lookup. All works through Choose, which adds lists and set
 * words and falls back on Get for a single note. Word and the set methods read the tree under a
 * hold from ReadStructure. The export flag acts only through Passes, in the outline and sibling
 * steps.
 */
#include "model/reading/HTPath.h"

#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/text/Parser.h"
#include "model/collections/NodeFinder.h"
#include "model/document/ActionContext.h"
#include "model/document/HypertextFacade.h"
#include "model/errors/ExportEligibility.h"
#include "model/expressions/Action.h"
#include "model/expressions/ArgList.h"
#include "model/nodes/AdornmentList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"

namespace weft {

namespace {
bool Usable(Node const* n) {
    return n != nullptr && n->IsValid();
}

// strtol must use up the whole text: "-2" passes, "2a" does not.
bool IsWholeNumber(std::string const& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtol(text.c_str(), &end, 10);
    return end != text.c_str() && *end == '\0';
}

// HTPath::IsExpression over a part of a text, looking no further than it must.
bool LooksLikeExpression(std::string_view text) {
    if (text.empty()) return false;
    if (text.front() == '$' || text.front() == '"' || text.front() == '\'') return true;
    std::size_t const find = text.find("find(");
    // Only the part up to the first "find(" is trimmed. Anything but blanks before it makes the
    // comparison fail, and a long nested text is not trimmed whole at each level.
    return find != std::string_view::npos && Parser::Trim(std::string(text.substr(0, find + 5))) == "find(";
}

// One level of designators nested as arguments, taken apart as Parse takes a designator: its
// word, and the designator within its parentheses, if any (a part of the text, not a copy).
std::pair<std::string, std::string_view> SplitNested(std::string_view text) {
    std::pair<std::string, std::string_view> whole{std::string(text), {}};
    if (LooksLikeExpression(text)) return whole;
    // The first opening and the last closing parenthesis belong together: "a(b(c))" gives the word
    // "a" and the rest "b(c)".
    std::size_t const open = text.find('(');
    std::size_t const close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return whole;
    std::string word = Parser::Trim(std::string(text.substr(0, open)));
    if (!word.empty() && word.front() == '/') return whole;
    return {std::move(word), text.substr(open + 1, close - open - 1)};
}
}  // namespace

HTPath::HTPath(std::string const& text, bool exportPath) : export_(exportPath) {
    Parse(text);
}

// An expression keeps its text whole, since its parentheses are part of the expression, and so
// does a path with a leading slash, whose names may contain them. Otherwise "next(parent)" becomes
// the text "next" and the argument "parent". The constructor calls this, so the IsExpression used
// here is HTPath's own, even if a derived class overrides it.
void HTPath::Parse(std::string const& text) {
    std::string trimmed = Parser::Trim(text);
    if (IsExpression(text)) {
        text_ = text;
        return;
    }
    text_ = trimmed;
    if (trimmed.empty() || trimmed.front() == '/') return;
    std::size_t open = trimmed.find('(');
    std::size_t close = trimmed.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return;
    argument_ = trimmed.substr(open + 1, close - open - 1);
    // A blank before the parenthesis stays in the text, which is why Get and Choose trim it again.
    text_ = trimmed.substr(0, open);
}

Node* HTPath::Get(Node const* from, std::string const& text) {
    return HTPath(text).Get(from);
}

Node* HTPath::Get(Node* from, std::string const& text) {
    return HTPath(text).Get(from);
}

NodeVector HTPath::All(Node const* from, std::string const& text) {
    return HTPath(text).All(from);
}

NodeVector HTPath::AllWithMatchList(Node const* from, std::string const& text, MatchList& bindings) {
    return HTPath(text).All(from, bindings);
}

bool HTPath::IsDesignator(std::string const& text) {
    // Built on the first call and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static std::set<std::string> const* const words = new std::set<std::string>{
        "parent",       "grandparent",  "child",       "lastChild",       "nextSibling",
        "nextsibling",  "prevSibling",  "prevsibling", "previousSibling", "previoussibling",
        "firstSibling", "firstsibling", "lastSibling", "lastsibling",     "previous",
        "next",         "this",         "cover",       "agent",           "current",
        "that",         "destination",  "source",      "adornment",       "original",
        "randomChild",  "randomchild"};
    return words->count(text) > 0;
}

Node* HTPath::Get(Node* from, MatchList const& bindings) const {
    return Get(static_cast<Node const*>(from), bindings);
}

// "a(b(c))": c is resolved from the note given, b from the note c named (else from the note
// given), and so on outwards. The levels are taken apart first and resolved in a loop, so a
// text nesting them thousands deep costs no call per level.
Node const* HTPath::Subject(Node const* from) const {
    if (argument_.empty()) return from;
    std::vector<std::string> words;  // the outermost first
    for (std::string_view within = argument_; !within.empty();) {
        auto [word, inner] = SplitNested(within);
        words.push_back(std::move(word));
        within = inner;
    }
    Node* named = nullptr;
    // For the argument "next(parent)" the words are "next" and "parent"; read backwards, "parent"
    // is resolved from the given note and "next" from the note that gave.
    for (auto word = words.rbegin(); word != words.rend(); ++word)
        named = HTPath(*word).Get(named != nullptr ? named : from);
    return named != nullptr ? named : from;
}

Node* HTPath::Get(Node const* from, MatchList const& bindings) const {
    if (!Usable(from)) return nullptr;
    Node const* n = Subject(from);
    std::string t = Parser::Trim(text_);
    // Bindings come before the expression test, so a bound value may itself be an expression.
    if (bindings.HasBinding(t)) t = bindings.Lookup(t);
    if (IsExpression(t)) {
        // A quoted text may simply be a note's name, so the name is looked up before the text is
        // run as an action.
        if (Node* named = NodeFinder(from).FindNodeNamed(Parser::TrimQuotes(t))) return named;
        t = Evaluate(n, t);
    }
    return Word(n, t);
}

Node* HTPath::Word(Node const* n, std::string const& t) const {
    // The index is evaluated before the tree is held: an expression may do anything.
    if (IsIndexedChild(t)) {
        std::string index = ChildIndex(t);
        if (!IsWholeNumber(index)) index = Evaluate(n, index);
        // An index that evaluates to something other than a number reads as 0 and names the first
        // child.
        return Child(n, std::strtol(index.c_str(), nullptr, 10));
    }
    // Held until the method returns, so the father, sibling and child links read below belong to
    // one state of the tree.
    auto hold = n->ReadStructure();
    auto context = HypertextFacade(n).CurrentContext();
    Node* father = n->Father();
    // The root does not count as a parent, so a note at the top level has none.
    if (t == "parent" || t == "..") return father != nullptr && !father->IsRoot() ? father : nullptr;
    if (t == "grandparent") {
        if (father == nullptr || father->IsRoot()) return nullptr;
        Node* grandfather = father->Father();
        return grandfather != nullptr && !grandfather->IsRoot() ? grandfather : nullptr;
    }
    if (t == "child") return Child(n);
    if (t == "nextsibling" || t == "nextSibling") return NextSibling(n);
    if (t == "prevsibling" || t == "prevSibling" || t == "previoussibling" || t == "previousSibling")
        return PrevSibling(n);
    if (t == "lastchild" || t == "lastChild") return n->YoungestSon();
    // Here the root does serve as father, so notes at the top level have a first and a last
    // sibling. The answer may be n itself.
    if (t == "firstsibling" || t == "firstSibling") return father != nullptr ? father->Son() : nullptr;
    if (t == "lastsibling" || t == "lastSibling") return father != nullptr ? father->YoungestSon() : nullptr;
    if (t == "previous") return Previous(n);
    if (t == "next") return Next(n);
    if (t == "this" || t == ".") return const_cast<Node*>(n);
    if (t == "cover") return HypertextFacade(n).FirstNode();
    // A context word whose value is unset falls through, so a note may bear its name.
    if (context) {
        if (t == "agent" && context->CurrentAgent() != nullptr) return context->CurrentAgent();
        if (t == "current" && context->CurrentExport() != nullptr) return context->CurrentExport();
        if (t == "that" && context->CurrentThat() != nullptr) return context->CurrentThat();
        // While a link is current its end is the answer even when null; the word is then not tried
        // as a name.
        if (t == "destination" && context->HasCurrentLink()) return context->CurrentDestination();
        if (t == "source" && context->HasCurrentLink()) return context->CurrentSource();
    }
    if (t == "adornment") {
        if (context && context->CurrentAdornment() != nullptr) return context->CurrentAdornment();
        return AdornmentList(n).FindAdornment();
    }
    if (t == "original") return const_cast<Node*>(n->GetOriginal());
    if (t == "randomchild" || t == "randomChild") return RandomChild(n);
    // ParsePath takes a plain name as a path of one step, a child of n. FindChildNamed then
    // compares the whole text, which finds a child whose own name contains a slash, such as "A/B".
    if (Node* found = ParsePath(n, t)) return found;
    if (Node* found = FindChildNamed(n, t)) return found;
    return NodeFinder(n).FindNodeNamed(t);
}

// Answers n itself when it has no children. It takes no hold of its own, since Word already has
// one.
Node* HTPath::RandomChild(Node const* n) const {
    Node* child = n->Son();
    if (child == nullptr) return const_cast<Node*>(n);
    double x = n->ChildCount() * static_cast<double>(std::rand()) / 2147483647.0;
    // With 4 children and x = 2.5 the loop steps twice, to 1.5 and 0.5, and ends on the third
    // child. The Brother test keeps it from running off the end.
    for (; x > 1 && child->Brother() != nullptr; x -= 1) child = child->Brother();
    return child;
}

NodeVector HTPath::All(Node const* from, MatchList const& bindings) const {
    NodeVector list;
    if (Usable(from)) Choose(from, list, bindings);
    return list;
}

// Two items or more: each item's notes, in order; a note named twice is listed twice.
bool HTPath::AppendItems(Node const* n, std::string const& t, NodeVector& list) const {
    ArgList items(t, ';');
    // A single item must go back to the caller: resolving it here would bring the same text
    // through All and Choose to this point again, without end.
    if (items.size() < 2) return false;
    for (std::string const& item : items)
        for (Node* note : HTPath(item).All(n)) list.push_back(note);
    return true;
}

bool HTPath::Choose(Node const* from, NodeVector& list, MatchList const& bindings) const {
    if (!Usable(from)) return false;
    // Unlike Subject, this does not fall back on from: an argument that names nothing leaves n
    // null, for which the set methods give empty lists.
    Node const* n = argument_.empty() ? from : HTPath(argument_).Get(from);
    std::string t = Parser::TrimQuotes(Parser::Trim(text_));
    if (bindings.HasBinding(t)) t = bindings.Lookup(t);
    if (AppendItems(n, t, list)) return true;
    // Tests text_ and not t, which has lost the quotes that mark an expression.
    if (IsExpression(text_)) {
        Node* found = ParsePath(n, t);
        if (found == nullptr) found = NodeFinder(from).FindNodeNamed(t);
        if (found != nullptr) {
            list.push_back(found);
            return true;
        }
        t = Evaluate(n, t);
        // The result of an expression is treated like a written designator: it may be a list, a
        // set word or the name of one note.
        if (AppendItems(n, t, list)) return true;
    }
    NodeVector chosen;
    // "child" means all children here, while Get answers with the first one only.
    if (t == "children" || t == "child")
        chosen = ChooseChildren(n);
    else if (t == "descendant" || t == "descendent" || t == "descendants" || t == "descendents")
        chosen = ChooseDescendants(n);
    else if (t == "ancestor" || t == "ancestors")
        chosen = ChooseAncestors(n);
    else if (t == "sibling" || t == "siblings")
        chosen = ChooseSiblings(n);
    else if (t == "all")
        chosen = ChooseAll(n);
    else {
        Node* found = HTPath(t).Get(n);
        if (found == nullptr) return false;
        list.push_back(found);
        return true;
    }
    // A set word replaces what the list held, while single notes and list items are appended to
    // it.
    list = chosen;
    return true;
}

Node* HTPath::Create(Node* from) const {
    if (!Usable(from)) return nullptr;
    // Whatever Get finds ends the matter, even a note that only the NodeFinder lookup turned up;
    // notes are made only when the text names nothing.
    if (Node* found = Get(from)) return found;
    ArgList segments(true);
    segments.Set(text_, '/');
    if (segments.empty()) return nullptr;
    // "/A/B" splits into "", "A" and "B"; the empty first segment starts the walk at the root.
    Node* current = segments.at(0).empty() ? from->Root() : from;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        std::string segment = segments.at(static_cast<long>(i));
        if (segment.empty()) {
            if (i == 0) continue;
            // A later empty segment ends the walk, so "A/" gives A.
            break;
        }
        Node* child = FindChildNamed(current, segment);
        if (child == nullptr) {
            Node* youngest = current->YoungestSon();
            child = NodeMaker(current->GetHypertext()).Make(segment, current, youngest, 0, 0);
            if (child == nullptr) return nullptr;
            // The document may have named the note otherwise: the segment's name wins, and
            // the walk ends there.
            if (child->Name() != segment) {
                child->SetName(segment);
                return child;
            }
        }
        current = child;
    }
    return current;
}

// A plain path lets even the root pass, so a walk that must not answer with the root has to test
// for it itself.
bool HTPath::Passes(Node const* n) const {
    return !export_ || (!n->IsRoot() && !n->GetBoolean("HTMLDontExport") &&
                        ExportEligibility::Installed().IsExportable(n));
}

// Passes over rejected notes only within n's own subtree. If all of n's descendants are rejected,
// the first note after them is still tried, but when that one fails too the answer is null and
// nothing further on is looked at.
Node* HTPath::Next(Node const* n) const {
    if (!Usable(n)) return nullptr;
    auto hold = n->ReadStructure();
    for (Node* t = n->Next(); t != nullptr; t = t->Next()) {
        if (Passes(t)) return t;
        if (!t->IsDescendedFrom(n)) return nullptr;
    }
    return nullptr;
}

Node* HTPath::Previous(Node const* n) const {
    if (!Usable(n)) return nullptr;
    auto hold = n->ReadStructure();
    // The root is tested for here because Passes would accept it on a plain path.
    for (Node* t = n->Previous(); t != nullptr && !t->IsRoot(); t = t->Previous()) {
        if (Passes(t)) return t;
        if (!t->IsDescendedFrom(n)) return nullptr;
    }
    return nullptr;
}

Node* HTPath::Child(Node const* n) const {
    return Usable(n) ? n->Son() : nullptr;
}

// With the children A, B and C on a plain path, 1 gives B, -1 gives C, -3 gives A, and 3 or -4 run
// off the end and give null. On an export path the steps between children skip those that do not
// pass, so they do not count.
Node* HTPath::Child(Node const* n, long index) const {
    if (!Usable(n)) return nullptr;
    auto hold = n->ReadStructure();
    Node* child = n->Son();
    if (child == nullptr || index == 0) return child;
    if (index > 0) {
        for (long i = 0; i < index && child != nullptr; ++i) child = NextSibling(child);
        return child;
    }
    child = n->YoungestSon();
    for (long i = -1; i > index && child != nullptr; --i) child = PrevSibling(child);
    return child;
}

Node* HTPath::NextSibling(Node const* n) const {
    if (!Usable(n)) return nullptr;
    Node* sibling = n->Brother();
    while (sibling != nullptr && !Passes(sibling)) sibling = sibling->Brother();
    return sibling;
}

Node* HTPath::PrevSibling(Node const* n) const {
    if (!Usable(n)) return nullptr;
    Node* sibling = n->ElderBrother();
    while (sibling != nullptr && !Passes(sibling)) sibling = sibling->ElderBrother();
    return sibling;
}

// Names are compared exactly, and of several children with the same name the first wins. "." and
// ".." are handled here so that a path can use them at any step: "../B" names a sibling of n. ".."
// may answer with the root, which ParsePath refuses as a final result.
Node* HTPath::FindChildNamed(Node const* n, std::string const& name) const {
    if (n == nullptr) return nullptr;
    if (name == ".") return const_cast<Node*>(n);
    if (name == "..") return n->Father();
    auto hold = n->ReadStructure();
    for (Node* child = n->Son(); child != nullptr; child = child->Brother())
        if (child->Name() == name) return child;
    return nullptr;
}

Node* HTPath::ParsePath(Node const* n, std::string const& text) const {
    if (!Usable(n)) return nullptr;
    ArgList segments(true);
    segments.Set(text, '/');
    if (segments.empty()) return nullptr;
    auto hold = n->ReadStructure();
    Node* root = n->Root();
    // A leading slash leaves the first segment empty and starts at the root; otherwise the first
    // segment is looked up among the children of n.
    Node* current = segments.at(0).empty() ? root : const_cast<Node*>(n);
    for (std::size_t i = 1; i <= segments.size(); ++i) {
        std::string segment = segments.at(static_cast<long>(i - 1));
        if (i == 1 && segment.empty()) continue;
        if (segment.empty()) break;
        current = FindChildNamed(current, segment);
        if (current == nullptr) return nullptr;
    }
    // The root is no note a designator names.
    return current == root ? nullptr : current;
}

bool HTPath::IsExpression(std::string const& text) const {
    if (text.empty()) return false;
    if (text.front() == '$' || text.front() == '"' || text.front() == '\'') return true;
    // Trimming decodes every character; most texts hold no "find(" to look for.
    if (text.find("find(") == std::string::npos) return false;
    return Parser::Trim(text).rfind("find(", 0) == 0;
}

std::string HTPath::Evaluate(Node const* n, std::string const& text) const {
    return Action::Evaluate(n, Parser::TrimQuotes(text), true);
}

// "child[ 2 ]" gives "2". The last bracket closes the index, so an index expression may contain
// brackets itself. "child[]" gives an empty text, which IsIndexedChild takes as no index, so Word
// goes on to treat it as a name.
std::string HTPath::ChildIndex(std::string const& text) const {
    if (text.rfind("child[", 0) != 0) return {};
    std::size_t close = text.rfind(']');
    if (close == std::string::npos || close < 6) return {};
    return Parser::Trim(text.substr(6, close - 6));
}

NodeVector HTPath::ChooseChildren(Node const* n) const {
    NodeVector children;
    if (n == nullptr) return children;
    auto hold = n->ReadStructure();
    // An alias answers with the children of its original.
    for (Node* child = n->GetOriginal()->Son(); child != nullptr; child = child->Brother())
        if (!child->IsAdornment()) children.push_back(child);
    return children;
}

// Aliases are taken but not descended into, so a cycle through aliases cannot recur.
NodeVector HTPath::ChooseDescendants(Node const* n) const {
    NodeVector found;
    if (n == nullptr) return found;
    auto hold = n->ReadStructure();
    for (Node* child = n->GetOriginal()->Son(); child != nullptr; child = child->Brother()) {
        // An alias that follows its original is skipped, while one that comes before it leaves
        // both in the list. The list belongs to this call, so the test covers only what was
        // gathered below this n.
        if (found.Has(child) || found.Has(child->GetOriginal())) continue;
        found.push_back(child);
        if (!child->IsAlias())
            for (Node* below : ChooseDescendants(child)) found.push_back(below);
    }
    return found;
}

// Lists the nearest ancestor first and leaves the root out.
NodeVector HTPath::ChooseAncestors(Node const* n) const {
    NodeVector ancestors;
    if (n == nullptr) return ancestors;
    auto hold = n->ReadStructure();
    for (Node* up = n->Father(); up != nullptr && !up->IsRoot(); up = up->Father()) ancestors.push_back(up);
    return ancestors;
}

// The result includes n itself unless it is an adornment. An alias gives the siblings at its own
// place, not those of its original.
NodeVector HTPath::ChooseSiblings(Node const* n) const {
    NodeVector siblings;
    if (n == nullptr || n->Father() == nullptr) return siblings;
    auto hold = n->ReadStructure();
    for (Node* sibling = n->Father()->Son(); sibling != nullptr; sibling = sibling->Brother())
        if (!sibling->IsAdornment()) siblings.push_back(sibling);
    return siblings;
}

NodeVector HTPath::ChooseAll(Node const* n) const {
    NodeVector all;
    if (n == nullptr) return all;
    auto hold = n->ReadStructure();
    // Starting after the root leaves it out; aliases and adornments on the way are not filtered.
    for (Node* note = n->Root()->Next(); note != nullptr; note = note->Next()) all.push_back(note);
    return all;
}

}  // namespace weft
