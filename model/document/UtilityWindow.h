#pragma once

namespace weft {

// A free-standing window the document keeps open beside its windows for one note (a text
// window, a torn-off pop-over): the document closes it when the note is deleted or the
// document closes.
class UtilityWindow {
public:
    virtual ~UtilityWindow() = default;
    virtual void close() = 0;
    // Orders this window directly below the other; window systems that order windows
    // themselves leave it to them.
    virtual void orderBelow(UtilityWindow const& window) {}
};

}  // namespace weft
