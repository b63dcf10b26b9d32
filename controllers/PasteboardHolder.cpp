/*
 * Holds one pasteboard in two forms: whole as read, and as the items PasteboardKinds makes of it.
 * Lookups by type try the whole first and then the items in order, while an importable comes from
 * one item's text alone. Until setPasteboard is called, both forms are empty and lookups by type
 * find nothing.
 */
#include "controllers/PasteboardHolder.h"

#include "exchange/import/PasteboardKinds.h"

namespace weft {

void PasteboardHolder::setPasteboard(PasteboardData pasteboard) {
    // The items are made first, because the next line moves the argument's contents away.
    items_ = PasteboardKinds::ItemsOf(pasteboard);
    read_ = std::move(pasteboard);
}

bool PasteboardHolder::has(std::string const& type) const {
    if (read_ && read_->Has(type)) return true;
    for (PasteboardData const& item : items_)
        if (item.Has(type)) return true;
    return false;
}

std::optional<std::string> PasteboardHolder::stringForType(std::string const& type) const {
    if (read_ && read_->Has(type)) return read_->StringForType(type);
    for (PasteboardData const& item : items_)
        if (item.Has(type)) return item.StringForType(type);
    return std::nullopt;
}

std::vector<PasteboardData const*> PasteboardHolder::pasteboardItems() const {
    std::vector<PasteboardData const*> items;
    // These pointers lead into items_, so they hold only until the next setPasteboard.
    for (PasteboardData const& item : items_) items.push_back(&item);
    return items;
}

std::optional<std::string> PasteboardHolder::stringForItem(PasteboardData const& item,
                                                           std::string const& type) const {
    return item.StringForType(type);
}

std::unique_ptr<Importable> PasteboardHolder::importableForItem(PasteboardData const& item,
                                                                std::string const& type) const {
    std::optional<std::string> const text = stringForItem(item, type);
    return text ? Importable::Create(*text, type) : nullptr;
}

std::optional<ImportedImage> PasteboardHolder::image() const {
    std::optional<std::string> const bytes = stringForType(PasteboardKinds::kImage);
    return bytes ? ImportedImage::FromBytes(*bytes) : std::nullopt;
}

}  // namespace weft
