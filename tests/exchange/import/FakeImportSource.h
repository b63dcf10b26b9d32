/*
 * Answers an importer's questions from pasteboard items held in memory, so an import can run
 * without a clipboard. A question that names only a type goes through the items in order and the
 * first one holding the type answers; a question about one item reads that item alone. The item
 * pointers lead into the source's own vector, so the source has to outlive whoever holds them.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exchange/import/ImportSource.h"
#include "exchange/import/PasteboardKinds.h"

namespace weft::test {

// A pasteboard of items given by the test, answering as the program's paste and drop do.
class FakeImportSource : public ImportSource {
public:
    explicit FakeImportSource(std::vector<PasteboardData> items = {}) : items_(std::move(items)) {}

    // One item holding each kind with its text.
    static FakeImportSource Of(std::vector<std::pair<std::string, std::string>> const& kinds) {
        PasteboardData item;
        for (auto const& [kind, text] : kinds) item.Put(kind, text);
        return FakeImportSource({item});
    }

    bool has(std::string const& type) const override {
        for (PasteboardData const& item : items_)
            if (item.Has(type)) return true;
        return false;
    }
    std::optional<std::string> stringForType(std::string const& type) const override {
        for (PasteboardData const& item : items_)
            if (item.Has(type)) return item.StringForType(type);
        return std::nullopt;
    }
    std::vector<PasteboardData const*> pasteboardItems() const override {
        std::vector<PasteboardData const*> items;
        for (PasteboardData const& item : items_) items.push_back(&item);
        return items;
    }
    std::optional<std::string> stringForItem(PasteboardData const& item, std::string const& type) const override {
        return item.StringForType(type);
    }
    std::unique_ptr<Importable> importableForItem(PasteboardData const& item, std::string const& type) const override {
        std::optional<std::string> const text = item.StringForType(type);
        if (!text) return nullptr;
        // A file URL names something to open and is not itself the content, so it takes another
        // maker, which can answer null, as it does for a file on another host.
        if (type == PasteboardKinds::kFileURL) return Importable::CreateForFileURL(*text);
        return Importable::Create(*text, type);
    }
    std::optional<ImportedImage> image() const override {
        std::optional<std::string> const bytes = stringForType(PasteboardKinds::kImage);
        // Nothing comes back either when no item has a picture or when the bytes do not make one.
        return bytes ? ImportedImage::FromBytes(*bytes) : std::nullopt;
    }
    bool allowAdornments() const override { return allowAdornments_; }
    void setAllowAdornments(bool flag) override { allowAdornments_ = flag; }

private:
    std::vector<PasteboardData> items_;
    bool allowAdornments_ = false;
};

}  // namespace weft::test
