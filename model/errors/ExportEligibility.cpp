/*
 * Holds one process-wide pointer to the installed answers, never null, so callers can use the
 * reference without asking first.
 */
#include "model/errors/ExportEligibility.h"

#include <atomic>

namespace weft {

namespace {

ExportEligibility const gNone;
std::atomic<ExportEligibility const*> gInstalled{&gNone};

}  // namespace

// The reference stays good only while the installed object lives: it is neither copied nor owned
// here.
ExportEligibility const& ExportEligibility::Installed() {
    return *gInstalled.load();
}

void ExportEligibility::Install(ExportEligibility const* exporter) {
    gInstalled.store(exporter != nullptr ? exporter : &gNone);
}

}  // namespace weft
