/*
 * Passes the header bar's requests to the outline's view, locking the weak pointer for each call;
 * once the view is gone, getters answer null and commands do nothing.
 */
#include "views/outline/OutlineColumnable.h"

#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/MapParts.h"

namespace weft {

DrawingPolicy* OutlineColumnable::drawingPolicy() const {
    auto view = view_.lock();
    return view ? view->drawingPolicy() : nullptr;
}

LayoutPolicy* OutlineColumnable::layoutPolicy() const {
    auto view = view_.lock();
    return view ? view->layoutPolicy() : nullptr;
}

Hypertext* OutlineColumnable::hypertext() const {
    auto view = view_.lock();
    return view ? view->hypertext() : nullptr;
}

void OutlineColumnable::updateColumnLayout() {
    if (auto view = view_.lock()) view->updateColumnLayout();
}

void OutlineColumnable::toggleUseColumns() {
    auto view = view_.lock();
    if (view && view->commands() != nullptr) view->commands()->toggleUseColumns();
}

void OutlineColumnable::setColumnString(std::string const& text) {
    auto view = view_.lock();
    ViewState* state = view ? view->viewState() : nullptr;
    // An unchanged text stops here, so it causes no announcement and no redraw.
    if (state == nullptr || state->columnString() == text) return;
    // Stored before it is announced, so that whoever reacts reads the new text.
    state->setColumnString(text);
    view->viewStateHasChanged();
    view->redrawItems();
}

}  // namespace weft
