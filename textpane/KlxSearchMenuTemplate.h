#pragma once

#include <string>
#include <vector>

namespace weft {

// The recents menu of the program's search fields: its items, and how a field keeps its
// recent searches (the ten latest, newest first, no repeats).
class KlxSearchMenuTemplate {
public:
    static constexpr std::size_t kMaximumRecents = 10;

    struct Item {
        std::string title;  // empty for the separator
        int tag = 0;
    };

    static std::string title();
    static std::vector<Item> menu();
    // The list with the search added in front; an empty search leaves it as it was.
    static std::vector<std::string> remember(std::vector<std::string> recents, std::string const& search);
};

}  // namespace weft
