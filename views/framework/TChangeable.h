#pragma once

#include <cstdint>
#include <string>

namespace weft {

class Node;

// What a window-side object answers to hear of model changes through a ChangeableView.
// Every call reaches it on the main thread.
class TChangeable {
public:
    virtual ~TChangeable() = default;
    virtual bool isLayoutNeededFor(Node const* note, std::uint64_t bits) = 0;
    virtual bool isUpdateNeededFor(Node const* note, std::uint64_t bits) = 0;
    virtual bool isTextUpdateNeededFor(Node const* note, std::uint64_t bits) = 0;
    virtual void itemHasMoved() = 0;
    virtual void updateGeometry() = 0;
    virtual void redraw() = 0;
    virtual void redrawText() = 0;
    virtual void documentHasChanged() = 0;
    virtual void itemOrderHasChanged() = 0;
    virtual std::string kind() const = 0;
    virtual void willDelete(Node const* note) = 0;
};

}  // namespace weft
