#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "foundation/graphics/ResolvedFont.h"

namespace weft {

class SFont;

// The key under which a platform font is cached: name, size and style.
class KlxFontDescriptor {
public:
    // initFor:
    explicit KlxFontDescriptor(const SFont& font);

    bool isEqualToFontDescriptor(const KlxFontDescriptor& other) const;
    bool operator==(const KlxFontDescriptor& other) const { return isEqualToFontDescriptor(other); }
    uint64_t hash() const;

    std::string name;
    double size = 0;
    bool isBold = false;
    bool isItalic = false;
};

// The platform fonts resolved so far, under their descriptors, so that a font is resolved
// once rather than once per SFont. Past the count limit the font used least recently is
// dropped (its SFonts keep their own reference). Safe to use from any thread.
class KlxFontCache {
public:
    static constexpr std::size_t kCountLimit = 100;

    // The font kept for the SFont's name, size and style, or null.
    std::shared_ptr<const ResolvedFont> getFont(const SFont& font);
    void setFont(std::shared_ptr<const ResolvedFont> platformFont, const SFont& font);

private:
    struct Hash {
        size_t operator()(const KlxFontDescriptor& key) const { return key.hash(); }
    };
    using Recency = std::list<KlxFontDescriptor>;  // most recently used first
    struct Entry {
        std::shared_ptr<const ResolvedFont> font;
        Recency::iterator place;
    };

    std::mutex mutex_;
    Recency recency_;
    std::unordered_map<KlxFontDescriptor, Entry, Hash> cache_;
};

}  // namespace weft
