#pragma once

#include <cstdint>
#include <string>

namespace weft {

class Node;

// A view or window that is told of model changes. Every call reaches it on the main thread.
class Changeable {
public:
    virtual ~Changeable() = default;

    // While true the view is skipped by deliveries.
    virtual bool IgnoringChanges() const = 0;
    // What kind of listener this is, for diagnostics; empty unless the listener says.
    virtual std::string Kind() const { return {}; }
    virtual void RefreshText() = 0;
    virtual void RefreshLayout() = 0;
    virtual void Update() = 0;
    virtual void WillDelete(Node const* note) = 0;
    virtual void DocumentHasChanged() = 0;
    virtual bool IsUpdateNeeded(Node const* note, std::uint64_t bits) = 0;
    virtual bool IsLayoutNeeded(Node const* note, std::uint64_t bits) = 0;
    virtual bool IsTextUpdateNeeded(Node const* note, std::uint64_t bits) = 0;
};

}  // namespace weft
