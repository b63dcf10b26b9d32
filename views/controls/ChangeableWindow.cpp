/*
 * Replaces the window's share in its listener; passing null lets the held one go.
 */
#include "views/controls/ChangeableWindow.h"

#include <utility>

#include "model/changes/Changeable.h"

namespace weft {

void ChangeableWindow::setChangeable(std::shared_ptr<Changeable> listener) {
    if (listener == changeable_) return;
    changeable_ = std::move(listener);
}

}  // namespace weft
