#pragma once

#include <memory>

#include "foundation/graphics/DC.h"

namespace weft {

// Holds a drawing context for a scope; the holder that owns it deletes it. Copies refer
// to the same context without owning it.
class StDC {
public:
    StDC() = default;
    explicit StDC(std::unique_ptr<DC> dc) : dc_(dc.release()), owns_(dc_ != nullptr) {}
    StDC(StDC const& other) : dc_(other.dc_), owns_(false) {}
    StDC& operator=(StDC const&) = delete;
    virtual ~StDC();

    // Holds dc from now on, deleting an owned context it replaces; answers a non-owning copy.
    StDC operator=(std::unique_ptr<DC> dc);

    DC* Get() const { return dc_; }
    DC* operator->() const { return dc_; }
    operator DC*() const { return dc_; }

private:
    DC* dc_ = nullptr;
    bool owns_ = false;
};

}  // namespace weft
