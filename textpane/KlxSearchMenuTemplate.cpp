#include "textpane/KlxSearchMenuTemplate.h"

#include <libintl.h>

#include <algorithm>

namespace weft {

std::string KlxSearchMenuTemplate::title() {
    return gettext("Search Menu");
}

// The tags say each item's role: the recents' title, where the recents go, and clearing.
std::vector<KlxSearchMenuTemplate::Item> KlxSearchMenuTemplate::menu() {
    return {{gettext("Recent Searches"), 1000},
            {gettext("Recent Searches"), 1001},
            {"", 0},
            {gettext("Clear Recent Searches"), 1002}};
}

std::vector<std::string> KlxSearchMenuTemplate::remember(std::vector<std::string> recents,
                                                         std::string const& search) {
    if (search.empty()) return recents;
    std::erase(recents, search);
    recents.insert(recents.begin(), search);
    if (recents.size() > kMaximumRecents) recents.resize(kMaximumRecents);
    return recents;
}

}  // namespace weft
