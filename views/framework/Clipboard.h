#pragma once

#include <functional>
#include <optional>
#include <string>

namespace weft {

// The system clipboard as copy commands see it. The window layer provides it.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces whatever the clipboard held with the plain text.
    virtual void SetText(std::string const& text) = 0;
    // Reads the clipboard's plain text without waiting; the block runs later on the main
    // thread with the text, or none when the clipboard holds no text.
    virtual void ReadText(std::function<void(std::optional<std::string> const&)> done) = 0;
};

}  // namespace weft
