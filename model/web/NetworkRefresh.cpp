/*
 * Holds the installed refresh in an atomic pointer; Run loads it once, so a concurrent Install
 * cannot change it between test and call.
 */
#include "model/web/NetworkRefresh.h"

#include <atomic>

namespace weft {

namespace {

std::atomic<NetworkRefresh::Refresher> gRefresher{nullptr};

}  // namespace

void NetworkRefresh::Run(Node* note, bool force) {
    if (Refresher refresher = gRefresher.load()) refresher(note, force);
}

void NetworkRefresh::Install(Refresher refresher) {
    gRefresher.store(refresher);
}

}  // namespace weft
