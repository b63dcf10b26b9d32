#include "foundation/graphics/PNGBadge.h"

namespace weft {

std::map<std::string, std::unique_ptr<PNGBadge>> PNGBadge::cache;

PNGBadge::PNGBadge(std::string name) : PNGImage(std::move(name)) {}

SFile PNGBadge::GetFile() const {
    // Badge names come from documents: one that would reach outside the badge folders
    // names no file.
    if (Name().find('/') != std::string::npos) return NotAFile(Name());
    return SFile::PNGBadge(Name());
}

PNGBadge* PNGBadge::Get(const std::string& name) {
    auto& badge = cache[name];
    if (!badge) badge = std::make_unique<PNGBadge>(name);
    return badge.get();
}

}  // namespace weft
