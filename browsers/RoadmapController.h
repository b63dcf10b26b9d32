#pragma once

#include <string>

#include "browsers/LinkViewController.h"
#include "model/links/LinkBundle.h"
#include "model/nodes/NoteHandle.h"

namespace weft {

class Hypertext;
class Node;

// The roadmap's core: where a note leads and what leads to it, each list headed with its count.
// Following a row moves the roadmap to the note at the link's other end and selects it.
// Prototype links show only while the document's roadmap switch is on.
class RoadmapController {
public:
    void forNote(Node* note) { setNode(note); }
    void setNode(Node* note);
    Node* node() const { return note_.Get(); }
    Hypertext* hypertext() const;

    // Without web links.
    LinkBundle outboundLinks() const;
    LinkBundle inboundLinks() const;
    bool showPrototypeLinks() const;
    // Stores the switch in the document, for later roadmaps too.
    void showPrototypeLinks(bool on);

    std::string name() const;
    std::string outboundHeading() const;
    std::string inboundHeading() const;
    LinkViewCell outboundCell(int row) const;
    LinkViewCell inboundCell(int row) const;

    // Moves to the row's destination (source) and selects it; none for a row past the links.
    Node* followOutboundLink(int row);
    Node* followInboundLink(int row);

private:
    Node* follow(LinkBundle const& links, int row, bool inbound);

    NoteHandle note_;
};

}  // namespace weft
