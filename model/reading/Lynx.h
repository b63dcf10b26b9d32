#pragma once

#include <cstddef>
#include <string>

#include "model/collections/NodeVector.h"

namespace weft {

class Hypertext;
class Node;

// The document's word-frequency index. The default indexes nothing: it knows no word and no
// note is similar to another.
class Lynx {
public:
    virtual ~Lynx() = default;
    // Rebuilds the index from every note's words.
    virtual void Merge(Hypertext*) {}
    // How often the word occurs in the index; 0 when not at all.
    virtual long Get(std::string const& word) const { return 0; }
    // Up to count notes most like the note, most similar first; with exportableOnly, only notes
    // that are exported.
    virtual NodeVector MostSimilarTo(Node const* note, std::size_t count, bool exportableOnly) const {
        return {};
    }
};

}  // namespace weft
