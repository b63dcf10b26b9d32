#pragma once

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/progressbar.h>

#include <memory>

#include "controllers/KlxProgressBarView.h"

namespace weft {

// The widget of a window's progress bar: a bar and its label, as high as the core says.
class GtkProgressBar : public KlxProgressBarView::Surface {
public:
    GtkProgressBar();
    GtkProgressBar(GtkProgressBar const&) = delete;
    GtkProgressBar& operator=(GtkProgressBar const&) = delete;

    // The bar this widget shows; whoever made it keeps it.
    void attach(std::shared_ptr<KlxProgressBarView> bar) { bar_ = std::move(bar); }
    Gtk::Box& widget() { return box_; }
    Gtk::ProgressBar& bar() { return progress_; }

    void setHeight(double height) override;
    void displayNow() override;

private:
    Gtk::Box box_;
    Gtk::ProgressBar progress_;
    Gtk::Label label_;
    std::weak_ptr<KlxProgressBarView> bar_;
};

}  // namespace weft
