/*
 * Holds the one installed maker behind a mutex. Installed returns a shared pointer, so a caller's
 * maker stays alive even if Install replaces it meanwhile.
 */
#include "model/edits/MoveActionMaker.h"

#include <mutex>

namespace weft {

namespace {

std::mutex installedMutex;
std::shared_ptr<MoveActionMaker const> installed;

}  // namespace

void MoveActionMaker::Install(std::shared_ptr<MoveActionMaker const> maker) {
    std::lock_guard<std::mutex> lock(installedMutex);
    installed = std::move(maker);
}

std::shared_ptr<MoveActionMaker const> MoveActionMaker::Installed() {
    std::lock_guard<std::mutex> lock(installedMutex);
    return installed;
}

}  // namespace weft
