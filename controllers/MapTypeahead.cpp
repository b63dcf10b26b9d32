/*
 * Turns a typed prefix into a selected note or, in an empty container, a new one. Candidates go
 * from the map's layout records into a Matcher that lives for one lookup, and its choice reaches
 * the callback before the map scrolls.
 */
#include "controllers/MapTypeahead.h"

#include <unicode/utf8.h>

#include <algorithm>

#include "controllers/Matcher.h"
#include "model/changes/StChanges.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeName.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"

namespace weft {

namespace {

std::size_t CharacterCount(std::string const& text) {
    // Counts the bytes that begin a character, so a two-byte "é" counts as one.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return !U8_IS_TRAIL(byte); }));
}

}  // namespace

void typeaheadCandidates(Matcher& matcher, Node* parent, LayoutHolder& view) {
    NodeFacade(parent).Enumerate([&matcher, &view](Node* note) {
        LayoutInfo const* record = view.InfoFor(note);
        if (record->IsValid() && record->Visible() && !record->Inside()) matcher.Add(note);
    });
}

void doTypeahead(std::string const& prefix, KlxMap& map, std::function<void(Node*)> const& select) {
    Node* parent = map.parent();
    if (prefix.empty() || parent == nullptr) return;
    if (NodeFacade(parent).HasChildren()) {
        Matcher matcher;
        typeaheadCandidates(matcher, parent, map);
        Node* chosen = matcher.Choice(Matcher::Lowered(prefix));
        // IsConfident() reports on the search Choice() has just run, so it is read after it.
        // Typing "a" against "ab" and "ac" scores 1 for both, a tie, and nothing happens; against
        // "abc" and "ab" the scores are 2 and 1, so "ab" is taken at once.
        if (chosen == nullptr || (!matcher.IsConfident() && CharacterCount(prefix) < 2)) return;
        select(chosen);
        map.scrollTo(chosen);
        return;
    }
    // Lives to the end of the function, so it spans both the making and the naming.
    StChanges batch(parent);
    Node* made = NodeMaker(parent).Make("", parent, nullptr);
    NodeName(made).SetName(prefix);
}

}  // namespace weft
