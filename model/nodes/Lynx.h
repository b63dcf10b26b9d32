#pragma once

namespace weft {

class Hypertext;

// The document's word-frequency index.
class Lynx {
public:
    virtual ~Lynx() = default;
    // Rebuilds the index from every note's words.
    virtual void Merge(Hypertext*) {}
};

}  // namespace weft
