#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/entry.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>
#include <gtkmm/spinbutton.h>

#include <memory>

#include "browsers/ExplodeController.h"
#include "browsers/gtk/GtkSelfOwningPopover.h"

namespace weft {

// The explode pop-over beside a note: where its text is cut, how the new notes are titled and
// what runs on each, with a sample of any one piece. It frees itself once closed. Main thread
// only.
class GtkExplodePopover : public GtkSelfOwningPopover {
public:
    // Opens on the right of the widget; the widget must outlive a shown pop-over, which closes
    // with it.
    static GtkExplodePopover* Open(Node* note, Gtk::Widget& anchor, std::weak_ptr<platform::UndoManager> undo);

    ExplodeController& controller() { return controller_; }
    Gtk::Entry& delimiterField() { return delimiter_; }
    Gtk::CheckButton& atDelimiterButton() { return atDelimiter_; }
    Gtk::Label& sampleTitle() { return sampleTitle_; }
    Gtk::Button& explodeButton() { return explode_; }
    void explode();

private:
    explicit GtkExplodePopover(std::weak_ptr<platform::UndoManager> undo);
    ExplodeController::Controls Controls() const;
    void update();

    ExplodeController controller_;
    Gtk::Grid grid_;
    Gtk::CheckButton atParagraph_{"Break at paragraphs"};
    Gtk::CheckButton atDelimiter_{"Break at delimiter"};
    Gtk::Entry delimiter_;
    Gtk::CheckButton deleteDelimiter_{"Delete delimiter"};
    Gtk::DropDown title_;
    Gtk::CheckButton removeTitle_{"Remove title from text"};
    Gtk::CheckButton omitText_{"Omit text"};
    Gtk::Entry action_;
    Gtk::Label sampleTitle_;
    Gtk::Label sampleText_;
    Gtk::Label count_;
    Gtk::SpinButton stepper_;
    Gtk::Button explode_{"Explode"};
    bool updating_ = false;
};

}  // namespace weft
