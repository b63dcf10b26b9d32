#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/listbox.h>
#include <gtkmm/popover.h>

#include <memory>

#include "views/errors/ErrorPopover.h"

namespace weft {

class KlxErrorViewController;

// The popover that lists a document's errors, with a button that dismisses the selected one.
// It hangs from whichever error button it was last shown by, and lets go of a button that is
// destroyed before it.
class GtkErrorPopover : public ErrorPopover {
public:
    explicit GtkErrorPopover(std::weak_ptr<KlxErrorViewController> controller);
    ~GtkErrorPopover() override;

    bool IsShown() const override { return popover_.get_visible(); }
    void ShowBy(ErrorButton* button) override;
    void ReloadRows() override;
    int SelectedRow() const override;

    Gtk::ListBox& Rows() { return rows_; }

private:
    void Unhang();

    std::weak_ptr<KlxErrorViewController> controller_;
    Gtk::Popover popover_;
    Gtk::Box box_;
    Gtk::ListBox rows_;
    Gtk::Button dismiss_;
    sigc::connection parentGoing_;
};

}  // namespace weft
