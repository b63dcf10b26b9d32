#pragma once

#include <string>

#include "views/framework/URLMaker.h"

namespace weft {

class Node;

// Writes the links of the program's URL scheme:
// kelpforge://<document><container path>?view=<view>+select=<id>;<id>;...
// The document name is percent-encoded as a host, the path as a path; the rest is not encoded.
class KlxURLMaker : public URLMaker {
public:
    // The note's container in an outline, the note selected. Below the root the path is empty.
    std::string forNote(Node const* note) const;
    // The view state's container, view type and selection; the root keeps the path "/".
    std::string forViewState(ViewState const& state) const override;
    static std::string selectionStringForNode(Node const* note);
    static std::string selectionString(ViewState const* state);

    // Makes the program's links through this maker: the views' and the "NoteURL" attribute's.
    static void Install();
};

}  // namespace weft
