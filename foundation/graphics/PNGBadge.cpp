#include "foundation/graphics/PNGBadge.h"

namespace weft {

std::map<std::string, std::unique_ptr<PNGBadge>> PNGBadge::cache;

PNGBadge::PNGBadge(std::string name) : PNGImage(std::move(name)) {}

SFile PNGBadge::GetFile() const {
    // Badge names come from documents: SFile::PNGBadge answers a name that would reach
    // outside the badge folders with a file that never exists. (A NotAFile returned here
    // would be cut down to a plain SFile whose path is looked up from the working folder.)
    return SFile::PNGBadge(Name());
}

PNGBadge* PNGBadge::Get(const std::string& name) {
    auto& badge = cache[name];
    if (!badge) badge = std::make_unique<PNGBadge>(name);
    return badge.get();
}

}  // namespace weft
