#pragma once

#include <memory>
#include <string>

#include "textpane/KlxLocatable.h"

namespace weft {

// What to find and where: the pattern, which parts of a note to search, and the view whose
// container bounds "in this view".
struct KlxFindOptions {
    bool findName = true;
    bool findText = true;
    bool caseSensitive = false;
    std::weak_ptr<KlxLocatable> mapView;
    std::string findString;

    // The view's container; none once the view is gone.
    Node* parentNode() const {
        std::shared_ptr<KlxLocatable> const view = mapView.lock();
        return view ? view->parent() : nullptr;
    }
};

}  // namespace weft
