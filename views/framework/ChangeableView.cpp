/*
 * Passes each notice and question from the document on to a weakly held target. Locking gives a
 * shared pointer that keeps the target alive until the call returns, even when the call makes its
 * last owner let go.
 */
#include "views/framework/ChangeableView.h"

#include "views/framework/TChangeable.h"

namespace weft {

// The empty string is the answer once the target has gone.
std::string ChangeableView::Kind() const {
    auto target = target_.lock();
    return target ? target->kind() : std::string();
}

void ChangeableView::RefreshText() {
    if (auto target = target_.lock()) target->redrawText();
}

void ChangeableView::RefreshLayout() {
    if (auto target = target_.lock()) {
        // Geometry comes first, so that the redraw is asked for with the new layout in place.
        target->updateGeometry();
        target->redraw();
    }
}

void ChangeableView::Update() {
    if (auto target = target_.lock()) target->redraw();
}

void ChangeableView::WillDelete(Node const* note) {
    if (auto target = target_.lock()) target->willDelete(note);
}

void ChangeableView::DocumentHasChanged() {
    if (auto target = target_.lock()) target->documentHasChanged();
}

// This and the two questions below hand the bits on unread; their meaning is the target's affair.
bool ChangeableView::IsUpdateNeeded(Node const* note, std::uint64_t bits) {
    auto target = target_.lock();
    return target && target->isUpdateNeededFor(note, bits);
}

bool ChangeableView::IsLayoutNeeded(Node const* note, std::uint64_t bits) {
    auto target = target_.lock();
    return target && target->isLayoutNeededFor(note, bits);
}

bool ChangeableView::IsTextUpdateNeeded(Node const* note, std::uint64_t bits) {
    auto target = target_.lock();
    return target && target->isTextUpdateNeededFor(note, bits);
}

}  // namespace weft
