#include "foundation/graphics/KlxFontCache.h"

#include <functional>

#include "foundation/graphics/SFont.h"

namespace weft {

KlxFontDescriptor::KlxFontDescriptor(const SFont& font)
    : name(font.Name()), size(font.GetSize()), isBold(font.IsBold()), isItalic(font.IsItalic()) {}

bool KlxFontDescriptor::isEqualToFontDescriptor(const KlxFontDescriptor& other) const {
    return name == other.name && size == other.size && isBold == other.isBold && isItalic == other.isItalic;
}

uint64_t KlxFontDescriptor::hash() const {
    return std::hash<std::string>{}(name) ^ static_cast<uint64_t>(size * size + size);
}

const PangoFontDescription* KlxFontCache::getFont(const SFont& font) const {
    auto found = cache.find(KlxFontDescriptor(font));
    return found == cache.end() ? nullptr : found->second.get();
}

void KlxFontCache::setFont(const PangoFontDescription*, const SFont&) {}

}  // namespace weft
