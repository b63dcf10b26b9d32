#pragma once

namespace weft {

// Every link of a document.
class LinkManager {
public:
    virtual ~LinkManager() = default;
    // Deletes every link.
    virtual void Clear() {}
};

}  // namespace weft
