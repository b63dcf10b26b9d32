#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/document/PasteboardItem.h"

namespace weft {

// One item of a pasteboard or of a drag as the program holds it: the kinds offered, in the
// order offered, each with its text once that was read. Kinds are the program's names
// ("org.weftwander.scrap", "text/plain;charset=utf-8"); the window side maps them to MIME
// types.
class PasteboardData : public PasteboardItem {
public:
    // Offers the kind with its text, replacing a text put before.
    void Put(std::string const& type, std::string const& text) override { entry(type) = text; }
    // Offers the kind without its text, as a pasteboard does before it is read.
    void Offer(std::string const& type) { entry(type); }

    std::vector<std::string> Types() const {
        std::vector<std::string> types;
        for (auto const& kind : kinds_) types.push_back(kind.first);
        return types;
    }
    bool Has(std::string const& type) const { return find(type) != kinds_.end(); }
    bool Empty() const { return kinds_.empty(); }
    // None when the kind is not offered or was not read.
    std::optional<std::string> StringForType(std::string const& type) const {
        auto found = find(type);
        return found != kinds_.end() ? found->second : std::nullopt;
    }

private:
    using Kinds = std::vector<std::pair<std::string, std::optional<std::string>>>;

    Kinds::const_iterator find(std::string const& type) const {
        return std::find_if(kinds_.begin(), kinds_.end(),
                            [&](auto const& kind) { return kind.first == type; });
    }
    std::optional<std::string>& entry(std::string const& type) {
        auto found =
            std::find_if(kinds_.begin(), kinds_.end(), [&](auto const& kind) { return kind.first == type; });
        if (found != kinds_.end()) return found->second;
        return kinds_.emplace_back(type, std::nullopt).second;
    }

    Kinds kinds_;
};

}  // namespace weft
