/*
 * Holds the installed attribute reader behind a mutex and hands out shared pointers, so a
 * translation under way keeps its reader alive while another is installed.
 */
#include "foundation/time/NoteAttributeReader.h"

#include <mutex>

namespace weft {

namespace {

std::mutex installedMutex;
std::shared_ptr<NoteAttributeReader const> installed;

}  // namespace

void NoteAttributeReader::Install(std::shared_ptr<NoteAttributeReader const> reader) {
    std::lock_guard<std::mutex> lock(installedMutex);
    installed = std::move(reader);
}

std::shared_ptr<NoteAttributeReader const> NoteAttributeReader::Installed() {
    std::lock_guard<std::mutex> lock(installedMutex);
    return installed;
}

}  // namespace weft
