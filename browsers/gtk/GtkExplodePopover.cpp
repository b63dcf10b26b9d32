/*
 * Sets out the controls that choose how a note's text is cut into new notes, and previews one
 * piece at a time. A change in a watched control runs update(), which gathers the controls' state,
 * hands it to the controller and writes the sample, count and stepper range back. The updating_
 * flag keeps those writes from starting another update. The controller needs its note before the
 * first update, an order Open() keeps.
 */
#include "browsers/gtk/GtkExplodePopover.h"

#include <gtkmm/stringlist.h>
#include <libintl.h>

#include <algorithm>

namespace weft {

GtkExplodePopover::GtkExplodePopover(std::weak_ptr<platform::UndoManager> undo)
    : GtkSelfOwningPopover(Gtk::PositionType::RIGHT),
      controller_(std::move(undo)),
      title_(Gtk::StringList::create({gettext("First sentence"), gettext("First two sentences"),
                                      gettext("First paragraph")})) {
    grid_.set_row_spacing(6);
    grid_.set_column_spacing(6);
    // Grouped check buttons act as radio buttons, so atDelimiter_ toggles whichever of the two is
    // picked and one handler on it is enough.
    atDelimiter_.set_group(atParagraph_);
    atParagraph_.set_active(true);
    int row = 0;
    grid_.attach(atParagraph_, 0, row++, 2);
    grid_.attach(atDelimiter_, 0, row);
    grid_.attach(delimiter_, 1, row++);
    grid_.attach(deleteDelimiter_, 1, row++);
    grid_.attach(*Gtk::make_managed<Gtk::Label>(gettext("Title"), Gtk::Align::END), 0, row);
    grid_.attach(title_, 1, row++);
    grid_.attach(removeTitle_, 1, row++);
    grid_.attach(omitText_, 1, row++);
    grid_.attach(*Gtk::make_managed<Gtk::Label>(gettext("Action"), Gtk::Align::END), 0, row);
    grid_.attach(action_, 1, row++);
    sampleTitle_.set_xalign(0);
    sampleText_.set_xalign(0);
    sampleText_.set_wrap(true);
    sampleText_.set_max_width_chars(40);
    grid_.attach(sampleTitle_, 0, row++, 2);
    grid_.attach(sampleText_, 0, row++, 2);
    stepper_.set_range(1, 1);
    stepper_.set_increments(1, 1);
    grid_.attach(count_, 0, row);
    grid_.attach(stepper_, 1, row++);
    grid_.attach(explode_, 1, row++);
    delimiter_.set_visible(false);
    deleteDelimiter_.set_visible(false);

    // Connected after the controls get their first values, so building the pop-over runs no update
    // before the controller has a note. action_ has no handler, since its text is read only by
    // explode().
    auto changed = [this] {
        if (!updating_) update();
    };
    atDelimiter_.signal_toggled().connect(changed);
    delimiter_.signal_changed().connect(changed);
    deleteDelimiter_.signal_toggled().connect(changed);
    title_.property_selected().signal_changed().connect(changed);
    removeTitle_.signal_toggled().connect(changed);
    omitText_.signal_toggled().connect(changed);
    stepper_.signal_value_changed().connect(changed);
    explode_.signal_clicked().connect([this] { explode(); });
    popover().set_child(grid_);
}

GtkExplodePopover* GtkExplodePopover::Open(Node* note, Gtk::Widget& anchor,
                                           std::weak_ptr<platform::UndoManager> undo) {
    auto* shown = new GtkExplodePopover(std::move(undo));
    shown->controller_.forNote(note);
    // Setting the text can raise the entry's changed signal; the flag holds that back so that
    // update() runs once, below.
    shown->updating_ = true;
    shown->delimiter_.set_text(shown->controller_.startingDelimiter());
    shown->updating_ = false;
    shown->update();
    shown->showBeside(anchor);
    return shown;
}

ExplodeController::Controls GtkExplodePopover::Controls() const {
    ExplodeController::Controls controls;
    controls.atDelimiter = atDelimiter_.get_active();
    controls.delimiterText = delimiter_.get_text();
    controls.deleteDelimiter = deleteDelimiter_.get_active();
    controls.titleType = static_cast<int>(title_.get_selected());
    controls.removeTitle = removeTitle_.get_active();
    controls.omitText = omitText_.get_active();
    // The stepper counts from 1 and the controller from 0: a stepper at 3 asks for sample 2.
    controls.currentSample = stepper_.get_value_as_int() - 1;
    return controls;
}

void GtkExplodePopover::update() {
    updating_ = true;
    delimiter_.set_visible(atDelimiter_.get_active());
    deleteDelimiter_.set_visible(atDelimiter_.get_active());
    // stepperMaximum counts from 0: 4 gives a range of 1 to 5, and -1 still leaves 1 to 1.
    ExplodeController::Sample const sample = controller_.update(Controls());
    // The stepper counts from 1 as the count field does.
    stepper_.set_range(1, std::max(1, sample.stepperMaximum + 1));
    count_.set_text(sample.countText);
    explode_.set_sensitive(sample.explodeEnabled);
    sampleTitle_.set_text(sample.title);
    sampleText_.set_text(sample.text.Text());
    updating_ = false;
}

void GtkExplodePopover::explode() {
    // A null result leaves the pop-over open with its settings. popdown() comes last, as closing
    // lets the pop-over free itself.
    if (controller_.explode(Controls(), action_.get_text()) != nullptr) popover().popdown();
}

}  // namespace weft
