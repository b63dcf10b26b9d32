#pragma once

#include "actions/links/WebLinkCreator.h"

namespace weft {

class LinkRecord;

// What asks the link pop-over for a link: the link tracker, a parking space, the text pane.
// It makes the finished link as an undoable edit, or parks it.
class LinkRequester : public WebLinkCreator {
public:
    // Makes the link; nothing for none.
    virtual void createWebLink(LinkRecord const* record) = 0;
    // Parks the link's source; nothing for none. The requester keeps its own copy.
    virtual void park(LinkRecord const* record) = 0;
};

}  // namespace weft
