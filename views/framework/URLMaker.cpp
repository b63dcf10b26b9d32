/*
 * Keeps the one installed maker behind a lock; callers share its ownership, so a maker replaced
 * while they use it lives until they let go.
 */
#include "views/framework/URLMaker.h"

#include <mutex>

namespace weft {

namespace {

std::mutex installedMutex;
std::shared_ptr<URLMaker const> installed;

}  // namespace

std::shared_ptr<URLMaker const> URLMaker::Installed() {
    static auto const none = std::make_shared<URLMaker const>();
    std::lock_guard<std::mutex> lock(installedMutex);
    return installed != nullptr ? installed : none;
}

void URLMaker::Install(std::shared_ptr<URLMaker const> maker) {
    std::lock_guard<std::mutex> lock(installedMutex);
    installed = std::move(maker);
}

}  // namespace weft
