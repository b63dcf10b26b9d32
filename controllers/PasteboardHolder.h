#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exchange/import/ImportSource.h"

namespace weft {

// An import source over one pasteboard that has been read: it answers the import manager's
// questions and carries whether imported items may become adornments. The import reads the
// pasteboard as PasteboardKinds lays it out; the program's own kinds are found as offered.
class PasteboardHolder : public ImportSource {
public:
    // The pasteboard as read; none until one is held.
    PasteboardData const* pasteboard() const { return read_ ? &*read_ : nullptr; }
    void setPasteboard(PasteboardData pasteboard);

    bool has(std::string const& type) const override;
    std::optional<std::string> stringForType(std::string const& type) const override;
    std::vector<PasteboardData const*> pasteboardItems() const override;
    std::optional<std::string> stringForItem(PasteboardData const& item,
                                             std::string const& type) const override;
    // The item for the item's text of the kind.
    std::unique_ptr<Importable> importableForItem(PasteboardData const& item,
                                                  std::string const& type) const override;
    std::optional<ImportedImage> image() const override;
    bool allowAdornments() const override { return allowAdornments_; }
    void setAllowAdornments(bool flag) override { allowAdornments_ = flag; }

private:
    std::optional<PasteboardData> read_;
    std::vector<PasteboardData> items_;
    bool allowAdornments_ = false;
};

}  // namespace weft
