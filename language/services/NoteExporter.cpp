/*
 * Keeps one process-wide exporter pointer, swapped and read atomically and never owned; while it
 * is null, callers share a single default exporter.
 */
#include "language/services/NoteExporter.h"

#include <atomic>

namespace weft {

namespace {

std::atomic<NoteExporter const*> gInstalled{nullptr};

}  // namespace

NoteExporter const& NoteExporter::Installed() {
    static NoteExporter const empty;
    NoteExporter const* installed = gInstalled.load();
    return installed != nullptr ? *installed : empty;
}

void NoteExporter::Install(NoteExporter const* exporter) {
    gInstalled.store(exporter);
}

}  // namespace weft
