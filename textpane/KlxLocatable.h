#pragma once

#include <string>
#include <vector>

namespace weft {

class Node;

// A view the find tools can search and reveal notes in (the document window's map): its
// shown container and its locator's answers. Main thread only.
class KlxLocatable {
public:
    virtual ~KlxLocatable() = default;

    virtual Node* parent() const = 0;
    // Whether the view shows the note as an item of its own.
    virtual bool canLocate(Node const* note) = 0;
    // Reveals, selects and highlights the note with the locator's find string.
    virtual void locate(Node* note) = 0;
    virtual void setFindString(std::string text) = 0;
    // Shows the note's container, as one undoable "Focus View" step.
    virtual void focusOnParentOf(Node* note) = 0;
    // Opens the note's text window through the view's record of it; nothing without one.
    virtual void openTextWindow(Node* note) = 0;
    virtual std::vector<std::string> recentSearches() const = 0;
    virtual void setRecentSearches(std::vector<std::string> searches) = 0;
};

}  // namespace weft
