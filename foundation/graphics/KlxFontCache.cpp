/*
 * Keeps resolved fonts under a key copied from an SFont's name, size and style. An unordered map
 * finds the entry and a list orders the keys by use; each map entry holds its key's place in that
 * list, so a hit moves to the front without a search. Both containers change together under one
 * mutex.
 */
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
    // The style flags stay out of the hash, so bold and plain collide and equality tells them
    // apart.
    return std::hash<std::string>{}(name) ^ static_cast<uint64_t>(size * size + size);
}

std::shared_ptr<const ResolvedFont> KlxFontCache::getFont(const SFont& font) {
    std::lock_guard lock(mutex_);
    auto found = cache_.find(KlxFontDescriptor(font));
    if (found == cache_.end()) return nullptr;
    recency_.splice(recency_.begin(), recency_, found->second.place);
    return found->second.font;
}

void KlxFontCache::setFont(std::shared_ptr<const ResolvedFont> platformFont, const SFont& font) {
    KlxFontDescriptor key(font);
    std::lock_guard lock(mutex_);
    if (auto found = cache_.find(key); found != cache_.end()) {
        found->second.font = std::move(platformFont);
        recency_.splice(recency_.begin(), recency_, found->second.place);
        return;
    }
    if (cache_.size() >= kCountLimit) {
        // The erase reads its key from the list's last node, so that node goes afterwards.
        cache_.erase(recency_.back());
        recency_.pop_back();
    }
    recency_.push_front(key);
    cache_.emplace(std::move(key), Entry{std::move(platformFont), recency_.begin()});
}

}  // namespace weft
