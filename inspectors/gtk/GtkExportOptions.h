#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>
#include <gtkmm/spinbutton.h>
#include <gtkmm/window.h>

#include <memory>

#include "export/KlxExportSheet.h"

namespace weft {

// The options dialog of a text or outline export over its sheet: format, scope, titles and
// their sizes. Export hands the options on; Cancel, Escape and closing hand on nothing.
class GtkExportOptions : public Gtk::Window {
public:
    explicit GtkExportOptions(std::unique_ptr<KlxExportSheet> sheet);

    KlxExportSheet& sheet() { return *sheet_; }
    Gtk::DropDown& formatButton() { return format_; }
    Gtk::Button& exportButton() { return export_; }
    Gtk::Button& cancelButton() { return cancel_; }
    Gtk::SpinButton& titleSizeField() { return titleSize_; }
    Gtk::CheckButton& includeTitlesCheckbox() { return includeTitles_; }

private:
    // Shows the controls the chosen format uses.
    void updateFormat();

    std::unique_ptr<KlxExportSheet> sheet_;
    Gtk::Box content_{Gtk::Orientation::VERTICAL, 12};
    Gtk::Grid grid_;
    Gtk::Label formatLabel_{"Format:"};
    Gtk::DropDown format_;
    Gtk::Label scopeLabel_{"Export:"};
    Gtk::DropDown scope_;
    Gtk::CheckButton includeTitles_{"Include titles"};
    Gtk::Label titleSizeLabel_{"Title size:"};
    Gtk::SpinButton titleSize_;
    Gtk::Label subsectionLabel_{"Smaller by, each level:"};
    Gtk::SpinButton subsection_;
    Gtk::Box buttons_{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Button cancel_{"Cancel"};
    Gtk::Button export_{"Export"};
};

}  // namespace weft
