#pragma once

#include <functional>
#include <string>

namespace weft {

class KlxMap;
class LayoutHolder;
class Matcher;
class Node;

// The view controller's side of type-ahead, kept apart so that it runs without a window.

// Adds to the matcher every descendant of the parent, in document order, whose record in the
// view is valid, visible and not drawn inside its container's item.
void typeaheadCandidates(Matcher& matcher, Node* parent, LayoutHolder& view);

// What a pause in typing the prefix does in the view. In a container with children the note
// whose name best matches is chosen (case aside, ASCII only); when the match is confident or
// at least two characters were typed it is handed to `select` and scrolled to. In an empty
// container the prefix, as typed, names a new note; no undo is kept for it.
void doTypeahead(std::string const& prefix, KlxMap& map, std::function<void(Node*)> const& select);

}  // namespace weft
