/*
 * Keeps one atomic pointer to the installed poster for the whole program; while it is null,
 * lookups answer a static poster that does nothing.
 */
#include "language/services/StatusPoster.h"

#include <atomic>

namespace weft {

namespace {

std::atomic<StatusPoster const*> gInstalled{nullptr};

}  // namespace

StatusPoster const& StatusPoster::Installed() {
    static StatusPoster const silent;
    StatusPoster const* installed = gInstalled.load();
    return installed != nullptr ? *installed : silent;
}

void StatusPoster::Install(StatusPoster const* poster) {
    gInstalled.store(poster);
}

}  // namespace weft
