#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/grid.h>
#include <gtkmm/listbox.h>

#include <array>
#include <memory>

#include "browsers/LinkViewController.h"
#include "browsers/gtk/GtkSelfOwningPopover.h"
#include "views/controls/gtk/GtkPopupBinding.h"

namespace weft {

// The link browser pop-over: a note's outbound links, one row each, with buttons that move,
// delete and restyle the chosen link and fields for its address, target, title, class and
// guard. Double-clicking a row selects the note it leads to. It frees itself once closed. Main
// thread only.
class GtkLinkBrowser : public GtkSelfOwningPopover {
public:
    static GtkLinkBrowser* Open(Node* note, Gtk::Widget& anchor, std::weak_ptr<platform::UndoManager> undo);

    LinkViewController& controller() { return controller_; }
    Gtk::ListBox& table() { return table_; }
    Gtk::Button& upButton() { return up_; }
    Gtk::Button& downButton() { return down_; }
    Gtk::DropDown& linkTypeMenu() { return linkType_.widget(); }
    Gtk::DropDown& colorMenu() { return color_.widget(); }
    // Backspace deletes the chosen link and chooses the one above, Delete the one after.
    bool keyPressed(guint key);
    // Shows the controller's selection and the chosen link's settings.
    void reload();

private:
    explicit GtkLinkBrowser(std::weak_ptr<platform::UndoManager> undo);
    void enableButtons();
    void chosenColor(bool fromWell);

    LinkViewController controller_;
    Gtk::Box box_{Gtk::Orientation::VERTICAL, 6};
    Gtk::ListBox table_;
    Gtk::Box buttons_{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Button up_{"\xe2\x86\x91"};
    Gtk::Button down_{"\xe2\x86\x93"};
    Gtk::Button delete_{"Delete"};
    Gtk::Button default_{"Default"};
    Gtk::Box menus_{Gtk::Orientation::HORIZONTAL, 6};
    GtkPopupBinding linkType_;
    GtkPopupBinding color_;
    GtkPopupBinding colorModifier_;
    GtkWellBinding well_;
    Gtk::Box styles_{Gtk::Orientation::HORIZONTAL, 6};
    std::array<Gtk::CheckButton, 4> style_{Gtk::CheckButton("Bold"), Gtk::CheckButton("Dashed"),
                                           Gtk::CheckButton("Dotted"), Gtk::CheckButton("Straight")};
    Gtk::Grid fields_;
    std::array<Gtk::Entry, 5> field_;
    bool reloading_ = false;
};

}  // namespace weft
