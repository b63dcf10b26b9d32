#pragma once

#include <cstdint>
#include <string_view>

#include "model/collections/NodeVector.h"

namespace weft {

class KlxParkingSpaceView;
class Link;
class LinkRecord;
class Node;

// What a text pane asks of the map view it serves and of that view's command object. The
// window layer answers it over the real view; tests give a recording one. Main thread only.
class TextPaneMap {
public:
    virtual ~TextPaneMap() = default;

    virtual NodeVector selectedNotes() const = 0;
    virtual bool windowIsKey() const = 0;
    // Told around the deletion of links whose anchor text went from a note's text.
    virtual void willDeleteLinks() = 0;
    virtual void didDeleteLinks() = 0;
    virtual void willActivateTextPane() = 0;
    virtual void willSetTextTabPane(std::int64_t index) = 0;
    virtual void addParkingSpace(KlxParkingSpaceView* space) = 0;
    // The map view takes the keys.
    virtual void focusMap() = 0;
    virtual void moveUp() = 0;
    virtual void moveDown() = 0;
    virtual void showErrors() = 0;
    virtual void ignoreMouseDuringPopover() = 0;

    // The map's command object.
    virtual void park(LinkRecord const& record) = 0;
    // The note's item refreshes its title.
    virtual void edited(Node* note) = 0;
    // Performs the command ("applyStamp:", "exportNote:", ...) for the map's selection.
    virtual void perform(std::string_view selector) = 0;
    // A followed link's destination: the map shows and selects it.
    virtual void followLink(Node* destination) = 0;
    // The reading view's choices: a link taken (its address opened, or its destination reached
    // along default links and visited), or a note visited.
    virtual void navigate(Link const* link) = 0;
    virtual void visit(Node* note) = 0;
};

}  // namespace weft
