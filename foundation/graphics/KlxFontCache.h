#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "foundation/graphics/PangoHandles.h"

namespace weft {

class SFont;

// The key under which a platform font would be cached: name, size and style.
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

// Consulted before a platform font is made. Fonts handed to it are not kept, so every
// SFont makes its own platform font on first use.
class KlxFontCache {
public:
    const PangoFontDescription* getFont(const SFont& font) const;
    void setFont(const PangoFontDescription* platformFont, const SFont& font);

private:
    struct Hash {
        size_t operator()(const KlxFontDescriptor& key) const { return key.hash(); }
    };
    std::unordered_map<KlxFontDescriptor, PangoFontDescriptionPtr, Hash> cache;
};

}  // namespace weft
