#pragma once

#include <string>

namespace weft {

// The system clipboard as copy commands see it. The window layer provides it.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces whatever the clipboard held with the plain text.
    virtual void SetText(std::string const& text) = 0;
};

}  // namespace weft
