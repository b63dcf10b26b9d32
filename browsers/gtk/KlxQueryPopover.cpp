/*
 * Edits a query or an action, with its description, in a pop-over. forIn loads the controller's
 * texts, shows the pop-over at the anchor and gives the code field the keys; the closed signal
 * then hands both texts back. The action pop-over keeps this path and overrides the labels, the
 * loading and the storing.
 */
#include "browsers/gtk/KlxQueryPopover.h"

#include <libintl.h>

#include "browsers/KlxAttributeBrowserController.h"

namespace weft {

KlxQueryPopover::KlxQueryPopover() {
    box_.set_margin(8);
    query_.set_width_chars(40);
    box_.append(label_);
    box_.append(query_);
    box_.append(queryLabel_);
    set_child(box_);
    set_position(Gtk::PositionType::BOTTOM);
    // The virtual is called when the signal fires, so a KlxActionPopover stores an action here
    // instead of a query.
    signal_closed().connect([this] { popoverDidClose(); });
}

void KlxQueryPopover::forIn(KlxAttributeBrowserController& controller, Gtk::Widget& anchor) {
    controller_ = &controller;
    adaptLabelsAndTooltips();
    setInitialValues();
    if (get_visible()) return;
    if (get_parent() != &anchor) {
        // GTK gives a widget one parent at a time, so the old anchor must let go first.
        if (get_parent() != nullptr) unparent();
        set_parent(anchor);
    }
    popup();
    query_.grab_focus();
}

void KlxQueryPopover::setInitialValues() {
    query_.set_text(controller_->getQuery());
    query_.setHypertext(controller_->hypertext());
    queryLabel_.set_text(controller_->getQueryLabel());
}

void KlxQueryPopover::popoverDidClose() {
    if (controller_ != nullptr) controller_->setQuery(query_.get_text(), queryLabel_.get_text());
}

void KlxActionPopover::adaptLabelsAndTooltips() {
    label_.set_text(gettext("Action"));
    query_.set_placeholder_text(gettext("Example: $Color=\"red\""));
    queryLabel_.set_placeholder_text(gettext("a readable description of this action"));
}

void KlxActionPopover::setInitialValues() {
    query_.set_text(controller_->getAction());
    query_.setHypertext(controller_->hypertext());
    queryLabel_.set_text(controller_->getActionLabel());
}

void KlxActionPopover::popoverDidClose() {
    if (controller_ != nullptr) controller_->setAction(query_.get_text(), queryLabel_.get_text());
}

}  // namespace weft
