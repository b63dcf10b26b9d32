/*
 * Keeps the installed maker behind a lock and builds each service from it, using the inert base
 * class when no maker is set or it returns null.
 */
#include "model/web/NoteService.h"

#include <mutex>

namespace weft {

namespace {
std::mutex sLock;

NoteService::Maker& Installed() {
    static NoteService::Maker maker;
    return maker;
}
}  // namespace

std::shared_ptr<NoteService> NoteService::Make(Hypertext* document) {
    // Copied out so that the maker runs without the lock.
    Maker maker;
    {
        std::lock_guard guard(sLock);
        maker = Installed();
    }
    if (maker)
        if (auto service = maker(document)) return service;
    return std::make_shared<NoteService>();
}

void NoteService::Install(Maker maker) {
    std::lock_guard guard(sLock);
    Installed() = std::move(maker);
}

}  // namespace weft
