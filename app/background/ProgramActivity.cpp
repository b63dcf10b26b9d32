/*
 * Holds the shared ProgramActivity behind a mutex; when none is installed, Installed() makes and
 * keeps one that answers active and not modal, so null restores that default.
 */
#include "app/background/ProgramActivity.h"

#include <mutex>

namespace weft {

namespace {

std::mutex installedLock;
std::shared_ptr<ProgramActivity> installed;

}  // namespace

std::shared_ptr<ProgramActivity> ProgramActivity::Installed() {
    std::lock_guard lock(installedLock);
    if (!installed) installed = std::make_shared<AskedActivity>([] { return true; }, [] { return false; });
    return installed;
}

void ProgramActivity::Install(std::shared_ptr<ProgramActivity> activity) {
    std::lock_guard lock(installedLock);
    installed = std::move(activity);
}

}  // namespace weft
