#pragma once

#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>

#include "views/controls/gtk/KlxCodeField.h"

namespace weft {

class KlxAttributeBrowserController;

// The pop-over in which the browser's query and its description are edited; the texts go
// back to the controller when it closes.
class KlxQueryPopover : public Gtk::Popover {
public:
    KlxQueryPopover();

    // Shows the controller's texts beside the widget, unless shown already.
    void forIn(KlxAttributeBrowserController& controller, Gtk::Widget& anchor);
    KlxCodeField& query() { return query_; }
    Gtk::Entry& queryLabel() { return queryLabel_; }

protected:
    virtual void adaptLabelsAndTooltips() {}
    virtual void setInitialValues();
    virtual void popoverDidClose();

    KlxAttributeBrowserController* controller_ = nullptr;
    Gtk::Box box_{Gtk::Orientation::VERTICAL, 6};
    Gtk::Label label_{"Query"};
    KlxCodeField query_;
    Gtk::Entry queryLabel_;
};

// The same for the action run on each note the browser makes.
class KlxActionPopover : public KlxQueryPopover {
protected:
    void adaptLabelsAndTooltips() override;
    void setInitialValues() override;
    void popoverDidClose() override;
};

}  // namespace weft
