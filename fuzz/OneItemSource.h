// A pasteboard of one item for the import fuzz targets, answering as the program's paste does.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/import/ImportManager.h"
#include "exchange/import/ImportSource.h"
#include "exchange/import/PasteboardKinds.h"
#include "formats/document/Veska.h"
#include "model/nodes/Node.h"

namespace weft::fuzz {

// Holds its one item by value and answers each question from it, except that the two ForItem
// methods read the item they are handed.
class OneItemSource : public ImportSource {
public:
    explicit OneItemSource(PasteboardData item) : item_(std::move(item)) {}

    bool has(std::string const& type) const override { return item_.Has(type); }
    std::optional<std::string> stringForType(std::string const& type) const override {
        return item_.StringForType(type);
    }
    // The pointer leads into this object, so it is good only while the source lives and stays
    // where it is.
    std::vector<PasteboardData const*> pasteboardItems() const override { return {&item_}; }
    std::optional<std::string> stringForItem(PasteboardData const& item, std::string const& type) const override {
        return item.StringForType(type);
    }
    std::unique_ptr<Importable> importableForItem(PasteboardData const& item, std::string const& type) const override {
        // An item without this type gives a null importable, while a type present with empty text
        // still reaches Create().
        std::optional<std::string> const text = item.StringForType(type);
        return text ? Importable::Create(*text, type) : nullptr;
    }
    std::optional<ImportedImage> image() const override {
        // Only the kImage type is consulted; without it there is no image.
        std::optional<std::string> const bytes = item_.StringForType(PasteboardKinds::kImage);
        return bytes ? ImportedImage::FromBytes(*bytes) : std::nullopt;
    }
    bool allowAdornments() const override { return true; }
    // Ignored, so allowAdornments() keeps answering true whatever an import sets.
    void setAllowAdornments(bool) override {}

private:
    PasteboardData item_;
};

// Imports the item as a paste onto the document's root, into a note "untitled".
inline void Paste(Veska& document, PasteboardData item) {
    // A local that outlives the manager declared after it, and Import() is called while both
    // exist. The note is created under the root first because the manager takes it as an argument.
    OneItemSource source(std::move(item));
    Node* untitled = Node::Create("untitled", document.Root(), nullptr, 0, 0);
    ImportManager manager(source, untitled, document.Root());
    manager.Import();
}

}  // namespace weft::fuzz
