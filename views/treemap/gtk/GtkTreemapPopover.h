#pragma once

#include <gtkmm/colorbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/grid.h>
#include <gtkmm/popover.h>

#include <functional>
#include <memory>
#include <vector>

#include "views/treemap/KlxTreemapPopover.h"

namespace weft {

class CorvelTab;
class Hypertext;

// The treemap settings pop-over below a tab of the window's tab strip: three expression
// fields and the two colours of the range. Each field sends its action when Enter is pressed
// or the field loses the focus, each colour button when a colour is chosen. The pop-over's
// controller owns it; a strip destroyed first takes the pop-over down. Main thread only.
class GtkTreemapPopover : public TreemapPopoverShell {
public:
    // Makes an expression field; the document, when given, offers its attribute names.
    using FieldMaker = std::function<std::unique_ptr<Gtk::Entry>(Hypertext*)>;

    // Has every treemap settings pop-over shown with this widget.
    static void Install();
    // Replaces the plain entries with fields that complete names.
    static void SetFieldMaker(FieldMaker maker);

    explicit GtkTreemapPopover(KlxTreemapPopover& controller);
    ~GtkTreemapPopover() override;
    GtkTreemapPopover(GtkTreemapPopover const&) = delete;
    GtkTreemapPopover& operator=(GtkTreemapPopover const&) = delete;

    bool isShown() const override { return popover_.get_visible(); }
    void showFor(CorvelTab& tab) override;
    void refresh() override;

    Gtk::Popover& popover() { return popover_; }
    Gtk::Entry* weightField() const { return weight_.get(); }
    Gtk::Entry* colorField() const { return colour_.get(); }
    Gtk::Entry* borderColorField() const { return border_.get(); }
    Gtk::ColorButton& startColorWell() { return start_; }
    Gtk::ColorButton& endColorWell() { return end_; }

private:
    void makeFields();
    void bind(Gtk::Entry& field);
    void bind(Gtk::ColorButton& well);
    // A field's text or a well's colour goes to the controller's field and action.
    void edited(Gtk::Entry& field);
    void picked(Gtk::ColorButton& well);
    void unhang();

    KlxTreemapPopover& controller_;
    Gtk::Popover popover_;
    Gtk::Grid grid_;
    std::unique_ptr<Gtk::Entry> weight_;
    std::unique_ptr<Gtk::Entry> colour_;
    std::unique_ptr<Gtk::Entry> border_;
    Gtk::ColorButton start_;
    Gtk::ColorButton end_;
    bool refreshing_ = false;
    std::vector<sigc::connection> connections_;
    sigc::connection parentGoing_;
};

}  // namespace weft
