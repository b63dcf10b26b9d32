#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exchange/import/ImportSource.h"

namespace weft {

// An import source over one pasteboard that has been read: it answers the import manager's
// questions and carries whether imported items may become adornments.
class PasteboardHolder : public ImportSource {
public:
    // The pasteboard read; none in the base.
    virtual PasteboardData const* pasteboard() const { return nullptr; }

    bool has(std::string const& type) const override;
    std::optional<std::string> stringForType(std::string const& type) const override;
    std::vector<PasteboardData const*> pasteboardItems() const override;
    std::optional<std::string> stringForItem(PasteboardData const& item,
                                             std::string const& type) const override;
    bool allowAdornments() const override { return allowAdornments_; }
    void setAllowAdornments(bool flag) override { allowAdornments_ = flag; }

private:
    bool allowAdornments_ = false;
};

}  // namespace weft
