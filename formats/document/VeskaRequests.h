#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/graphics/SRect.h"

namespace weft {

// What a document file records about its windows, tabs and searches, carried between the file
// and the window layer, which acts on it.

// One view tab (`tab`): its attributes as text in stored order; the view layer gives them
// meaning.
struct TabRequest {
    std::vector<std::pair<std::string, std::string>> attributes;
};

// A document window (`window` inside `windows`).
struct WindowRequest {
    SRect bounds;
    bool ruler = false;
    std::vector<TabRequest> tabs;
};

// The document windows (`windows`), in stored order.
struct WindowsRequest {
    std::vector<WindowRequest> windows;
};

// An open text window (`window` inside `utilityWindows`): its frame and the note it shows.
struct UtilityWindowRequest {
    SRect bounds;
    unsigned id = 0;
};

// The open text windows (`utilityWindows`), in stored order.
struct UtilityWindowsRequest {
    std::vector<UtilityWindowRequest> windows;
};

// The tabs of the main window, stored once more after the windows (`tabs`).
struct TabsRequest {
    std::vector<TabRequest> tabs;
};

// The recent search texts (`searches`), in list order.
struct SearchesRequest {
    std::vector<std::string> searches;
};

// Every section at once. Tabs and searches belong to a document object: without one they are
// absent and not written.
struct VeskaRequests {
    WindowsRequest windows;
    UtilityWindowsRequest utilityWindows;
    std::optional<TabsRequest> tabs;
    std::optional<SearchesRequest> searches;
};

}  // namespace weft
