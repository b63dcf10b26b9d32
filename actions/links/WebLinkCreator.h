#pragma once

namespace weft {

// What asked for a link (the text pane, the parking space, the link tracker): told to redraw
// the text that shows the link after each change of it.
class WebLinkCreator {
public:
    virtual ~WebLinkCreator() = default;
    virtual void UpdateText() {}
};

}  // namespace weft
