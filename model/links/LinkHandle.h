#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace weft {

class Link;

// Holds a link for edits that may be taken back after the link is deleted: it answers the
// link while the document holds it, and none once the link is deleted. A link remade to
// take a deleted one's place may take over its handle, so that every older holder finds it.
// Off the main thread, a link answered under a shared hold of the document's structure lock
// stays whole until that hold is let go.
class LinkHandle {
public:
    LinkHandle() = default;
    // None for a null link or one that belongs to no document.
    explicit LinkHandle(Link* link);

    Link* Get() const { return slot_ ? slot_->link.load() : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // Never given a link, as against one whose link has gone.
    bool Unbound() const { return !slot_; }

private:
    friend class LinkLives;
    struct Slot {
        std::atomic<Link*> link{nullptr};
    };
    std::shared_ptr<Slot> slot_;
};

// A document's links as handles know them. Handles are made and rebound on the main thread,
// like the edits that use them; any thread may read them.
class LinkLives {
public:
    LinkLives() = default;
    LinkLives(LinkLives const&) = delete;
    LinkLives& operator=(LinkLives const&) = delete;
    // Every handle reads as none once the document goes.
    ~LinkLives();

    LinkHandle HandleFor(Link* link);
    // The link is leaving the document.
    void Forget(Link const* link);
    // The handle answers the link from now on, and the link's handle is this one.
    void Rebind(LinkHandle const& handle, Link* link);

private:
    std::mutex lock_;
    std::unordered_map<Link const*, std::shared_ptr<LinkHandle::Slot>> slots_;
};

}  // namespace weft
