/*
 * Keeps one process-wide NoteOriginals behind a mutex; callers get a shared pointer, so the object
 * they hold survives a later Install.
 */
#include "foundation/transformers/NoteOriginals.h"

#include <mutex>

namespace weft {

namespace {

std::mutex installedMutex;
std::shared_ptr<NoteOriginals const> installed;

}  // namespace

void NoteOriginals::Install(std::shared_ptr<NoteOriginals const> originals) {
    std::lock_guard<std::mutex> lock(installedMutex);
    installed = std::move(originals);
}

std::shared_ptr<NoteOriginals const> NoteOriginals::Installed() {
    std::lock_guard<std::mutex> lock(installedMutex);
    return installed;
}

}  // namespace weft
