/*
 * Keeps one atomic pointer to the installed player for the whole program, and lookups fall back to
 * a silent static player while it is null.
 */
#include "language/services/SoundPlayer.h"

#include <atomic>

namespace weft {

namespace {

std::atomic<SoundPlayer const*> gInstalled{nullptr};

}  // namespace

SoundPlayer const& SoundPlayer::Installed() {
    static SoundPlayer const silent;
    SoundPlayer const* installed = gInstalled.load();
    return installed != nullptr ? *installed : silent;
}

void SoundPlayer::Install(SoundPlayer const* player) {
    gInstalled.store(player);
}

}  // namespace weft
