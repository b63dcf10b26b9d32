#include "controllers/PasteboardHolder.h"

namespace weft {

bool PasteboardHolder::has(std::string const& type) const {
    PasteboardData const* data = pasteboard();
    return data != nullptr && data->Has(type);
}

std::optional<std::string> PasteboardHolder::stringForType(std::string const& type) const {
    if (!has(type)) return std::nullopt;
    return pasteboard()->StringForType(type);
}

std::vector<PasteboardData const*> PasteboardHolder::pasteboardItems() const {
    PasteboardData const* data = pasteboard();
    if (data == nullptr || data->Empty()) return {};
    return {data};
}

std::optional<std::string> PasteboardHolder::stringForItem(PasteboardData const& item,
                                                           std::string const& type) const {
    return item.StringForType(type);
}

}  // namespace weft
