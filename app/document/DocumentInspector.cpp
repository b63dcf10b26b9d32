/*
 * Keeps the shared inspector in a global without a lock; installing another drops this reference
 * to the old one.
 */
#include "app/document/DocumentInspector.h"

#include <utility>

namespace weft {

namespace {
std::shared_ptr<DocumentInspector> gInspector;
}

std::shared_ptr<DocumentInspector> DocumentInspector::Shared() {
    return gInspector;
}

void DocumentInspector::Install(std::shared_ptr<DocumentInspector> inspector) {
    gInspector = std::move(inspector);
}

}  // namespace weft
