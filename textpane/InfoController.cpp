/*
 * Keeps the installed maker in a function-local static and calls it anew for each Make.
 */
#include "textpane/InfoController.h"

namespace weft {

namespace {

InfoController::Maker& Installed() {
    static InfoController::Maker maker;
    return maker;
}

}  // namespace

void InfoController::Install(Maker maker) {
    Installed() = std::move(maker);
}

std::shared_ptr<InfoController> InfoController::Make() {
    return Installed() ? Installed()() : nullptr;
}

}  // namespace weft
