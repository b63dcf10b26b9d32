#pragma once

#include <functional>

#include "foundation/menus/Menu.h"

namespace weft {

class Hypertext;

// Rebuilds the menu bar's Stamps menu, which is shared by every document, for its document:
// two items that open the inspector, a separator, then one item per stamp in list order.
// Each document keeps one. Main thread only.
class StampMenuValet {
public:
    // Sets the document shown, none once it has closed, and rebuilds the whole menu.
    void update(Hypertext* hypertext);
    Hypertext* hypertext() const { return hypertext_; }

    // The Stamps menu.
    static Menu const& stampMenu();
    // Told after each rebuild, so the menu bar shows the items; none to stop.
    static void setMenuRebuilt(std::function<void()> rebuilt);

private:
    void addStamps();

    Hypertext* hypertext_ = nullptr;
};

}  // namespace weft
