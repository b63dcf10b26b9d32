#pragma once

#include <string>

namespace weft {

class DC;
class Node;
class SRect;

// One row of the find results: a heading without a note, or a note's result.
struct KlxFindViewCell {
    bool isGroup = true;
    Node const* node = nullptr;
    double fontSize = 16;
    bool italic = false;
    std::string toolTip;

    // Headings are larger; an alias is italic; a result's tool tip is its note's path.
    static KlxFindViewCell forNode(Node const* note);
    // A heading's background, beneath its text: light grey at the top to darker at the bottom.
    void draw(DC* dc, SRect const& bounds) const;
};

}  // namespace weft
