#include "controllers/gtk/GtkProgressBar.h"

#include <algorithm>

namespace weft {

GtkProgressBar::GtkProgressBar() : box_(Gtk::Orientation::HORIZONTAL, 8) {
    progress_.set_hexpand(true);
    progress_.set_valign(Gtk::Align::CENTER);
    box_.append(label_);
    box_.append(progress_);
    setHeight(KlxProgressBarView::kShownHeight);
}

void GtkProgressBar::setHeight(double height) {
    box_.set_size_request(-1, static_cast<int>(height));
    box_.set_visible(height > 0);
}

void GtkProgressBar::displayNow() {
    auto bar = bar_.lock();
    if (bar == nullptr) return;
    label_.set_text(bar->label());
    progress_.set_fraction(bar->max() > 0 ? std::clamp(bar->value() / bar->max(), 0.0, 1.0) : 0.0);
    // The main thread may stay busy: the frame clock draws the new state at its next tick.
    progress_.queue_draw();
    label_.queue_draw();
}

}  // namespace weft
