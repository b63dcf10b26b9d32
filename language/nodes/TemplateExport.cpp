/*
 * Holds one process-wide exporter pointer, swapped atomically. The pointer is not owned, so an
 * installed exporter must outlive every use of it.
 */
#include "language/nodes/TemplateExport.h"

#include <atomic>

namespace weft {

namespace {

std::atomic<TemplateExport const*> gInstalled{nullptr};

}  // namespace

TemplateExport const& TemplateExport::Installed() {
    static TemplateExport const empty;
    TemplateExport const* installed = gInstalled.load();
    return installed != nullptr ? *installed : empty;
}

void TemplateExport::Install(TemplateExport const* exporter) {
    gInstalled.store(exporter);
}

}  // namespace weft
