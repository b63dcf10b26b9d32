#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/import/ImportedImage.h"
#include "exchange/import/Importable.h"
#include "exchange/import/PasteboardData.h"

namespace weft {

// What the import manager reads pasted or dropped data through: a pasteboard already read,
// so that every answer is immediate. Kinds are those of PasteboardKinds. Main thread only.
class ImportSource {
public:
    virtual ~ImportSource() = default;
    // Whether the pasteboard offers the kind.
    virtual bool has(std::string const& type) const = 0;
    // The pasteboard's text of the kind; none, without reading, when it is not offered.
    virtual std::optional<std::string> stringForType(std::string const& type) const = 0;
    virtual std::vector<PasteboardData const*> pasteboardItems() const = 0;
    virtual std::optional<std::string> stringForItem(PasteboardData const& item,
                                                     std::string const& type) const = 0;
    // A new item for the item's data of the kind; none when none can be made.
    virtual std::unique_ptr<Importable> importableForItem(PasteboardData const& item,
                                                          std::string const& type) const = 0;
    // The picture the pasteboard holds, or none.
    virtual std::optional<ImportedImage> image() const = 0;
    // Whether imported items may become adornments.
    virtual bool allowAdornments() const = 0;
    virtual void setAllowAdornments(bool flag) = 0;
};

}  // namespace weft
