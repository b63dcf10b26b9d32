#include "foundation/xml/CPlacard.h"

#include <mutex>

namespace weft {
namespace {

std::mutex gMakerLock;

CPlacard::Maker& TheMaker() {
    static CPlacard::Maker maker;
    return maker;
}

}  // namespace

std::unique_ptr<CPlacard> CPlacard::Create(std::string const& title) {
    Maker maker;
    {
        std::lock_guard lock(gMakerLock);
        maker = TheMaker();
    }
    return maker ? maker(title) : nullptr;
}

void CPlacard::SetMaker(Maker maker) {
    std::lock_guard lock(gMakerLock);
    TheMaker() = std::move(maker);
}

}  // namespace weft
