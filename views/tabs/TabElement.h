#pragma once

#include <memory>

#include "formats/document/VeskaRequests.h"
#include "views/framework/ViewState.h"

namespace weft {

class Hypertext;

// One view tab as the document stores it: its view state and selected mark as the `tab`
// element's attributes, in their fixed order and text forms, and back.
class TabElement {
public:
    struct Read {
        std::unique_ptr<ViewState> state;
        bool selected = false;
    };

    static TabRequest Write(ViewState const& state, bool selected);
    // Absent texts read as empty, absent numbers as 0; an absent split ratio is one half and an
    // unreadable colour keeps the new state's default. Note IDs name notes of the document.
    static Read FromRequest(TabRequest const& element, Hypertext* document);
};

}  // namespace weft
