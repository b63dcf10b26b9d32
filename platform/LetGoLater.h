#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/MainQueue.h"

namespace weft::platform {

// Keeps the object alive until the main loop next runs: a dialog or a window is not destroyed
// from inside its own handler. Main thread only.
template <class Held>
void LetGoLater(std::shared_ptr<Held> held) {
    RunOnMain([held = std::move(held)]() mutable { held.reset(); });
}

// Takes the object out of the list that keeps it now, and lets it go later as above.
template <class Held>
void LetGoLater(std::vector<std::shared_ptr<Held>>& list, void const* object) {
    auto found = std::find_if(list.begin(), list.end(), [object](auto const& held) { return held.get() == object; });
    if (found == list.end()) return;
    std::shared_ptr<Held> held = std::move(*found);
    list.erase(found);
    LetGoLater(std::move(held));
}

}  // namespace weft::platform
