#include "foundation/graphics/StDC.h"

namespace weft {

StDC::~StDC() {
    if (owns_) delete dc_;
}

StDC StDC::operator=(std::unique_ptr<DC> dc) {
    if (dc.get() != dc_ && owns_) delete dc_;
    // Handed the context it already holds, it keeps a single owner: itself.
    owns_ = dc != nullptr;
    dc_ = dc.release();
    return *this;
}

}  // namespace weft
