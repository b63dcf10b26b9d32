#pragma once

namespace weft {

class Hypertext;

// Whatever can name the document a control works for.
class Hypertextable {
public:
    virtual ~Hypertextable() = default;
    virtual Hypertext* hypertext() const = 0;
};

}  // namespace weft
