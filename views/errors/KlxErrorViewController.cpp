/*
 * Passes the state of the error list on to a button and a popover, either of which may be absent.
 * Update queues its refresh, while Show and Dismiss act on the popover at once.
 */
#include "views/errors/KlxErrorViewController.h"

#include "model/nodes/Node.h"
#include "platform/MainQueue.h"
#include "views/errors/ErrorPopover.h"

namespace weft {

namespace {

// "/" and the names of the note's ancestors below the root and of the note, "/" between them.
std::string PathOf(Node const* note) {
    std::string path;
    // Builds from the note upwards: for B inside A below the root, path is "/B", then "/A/B". The
    // root has no father, so its own path is empty.
    for (Node const* at = note; at->Father() != nullptr; at = at->Father()) path = "/" + at->Name() + path;
    return path;
}

}  // namespace

void KlxErrorViewController::Update() {
    // The queued work is given a weak pointer, which requires that a shared_ptr owns the
    // controller.
    platform::RunOnMain(weak_from_this(), [](KlxErrorViewController& controller) {
        controller.UpdateErrorButton(controller.button_.lock());
        if (controller.popover_) controller.popover_->ReloadRows();
    });
}

void KlxErrorViewController::UpdateErrorButton(std::shared_ptr<ErrorButton> const& button) {
    button_ = button;
    if (!button) return;
    bool const errors = errors_.HasErrors();
    button->ShowImage(errors);
    button->SetEnabled(errors);
}

void KlxErrorViewController::Show() {
    if (!popover_ || popover_->IsShown()) return;
    // The lock lasts only until this call ends, so ShowBy gets a pointer it must not keep.
    popover_->ShowBy(button_.lock().get());
}

void KlxErrorViewController::Dismiss() {
    if (!popover_) return;
    errors_.Dismiss(popover_->SelectedRow());
    popover_->ReloadRows();
}

KlxErrorViewController::Row KlxErrorViewController::RowAt(int row) const {
    Node const* note = errors_.GetNode(row);
    return {errors_.Message(row), note != nullptr ? PathOf(note) : std::string()};
}

}  // namespace weft
