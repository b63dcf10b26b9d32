#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/colorbutton.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browsers/KlxAttributeBrowserCellView.h"
#include "views/controls/gtk/KlxAutocompletingTextField.h"
#include "views/map/MapParts.h"
#include "views/map/links/KlxLinkWidgetView.h"

namespace weft {

// The link widget of a name cell, over its core; a press on it tells the cell, and a drag from
// it draws a new link from the selected note to the note where it ends.
class GtkLinkWidget : public Gtk::DrawingArea, public KlxLinkWidgetView::Surface {
public:
    // Starts a link drag at a point of the widget; none when no link can start there.
    using LinkDrags = std::function<std::unique_ptr<MapLinkDrag>(Gtk::Widget& from, double x, double y)>;
    // A point of the widget in the coordinates the drag follows.
    using Place = std::function<SPoint(Gtk::Widget& from, double x, double y)>;

    GtkLinkWidget();
    KlxLinkWidgetView& core() { return core_; }
    void setLinkDrags(LinkDrags drags, Place place);
    // The drag's steps, in the widget's coordinates.
    void beginDrag(double x, double y);
    void dragTo(double x, double y);
    void endDrag(double x, double y);

    SRect frame() const override;
    void setFrame(SRect const& frame) override;
    void setAlpha(double alpha) override { set_opacity(alpha); }
    void setHidden(bool hidden) override { set_visible(!hidden); }

private:
    KlxLinkWidgetView core_;
    SRect frame_{0, 0, 16, 16};
    LinkDrags drags_;
    Place place_;
    std::unique_ptr<MapLinkDrag> drag_;
};

// One cell of the browser's table: a control for each kind of value, showing the state its
// policy left in the core. Recycled by the table: every showing sets every control again.
class GtkAttributeBrowserCell : public Gtk::Box {
public:
    // The members a set or list cell's token field offers for a partly typed one.
    using TokenCompletions =
        std::function<std::vector<std::string>(std::string const& attribute, std::string const& partial)>;

    explicit GtkAttributeBrowserCell(TokenCompletions completions = {});

    std::shared_ptr<KlxAttributeBrowserCellView> const& core() const { return core_; }
    // Shows the core the maker filled (the cell's own core, recycled).
    void show(std::shared_ptr<KlxAttributeBrowserCellView> core);
    // Starts editing the visible field in place.
    void editName();
    void setLinkWidgetShown(bool shown);
    GtkLinkWidget& linkWidget() { return linkWidget_; }
    KlxAutocompletingTextField& tokenField();

private:
    void showField(Gtk::Label& label, KlxAttributeBrowserCellView::Field const& field);
    void finishEditing();
    void post(std::string const& name);
    // The controls only some cells show, made the first time one shows: a table makes a few
    // hundred cells at once, and most show a label alone.
    Gtk::Entry& editor();
    Gtk::CheckButton& checkbox();
    Gtk::ColorButton& colorWell();
    Gtk::Button& urlButton();
    // Puts a control just made in its place among the cell's controls.
    void place(Gtk::Widget& control);

    TokenCompletions completions_;
    std::shared_ptr<KlxAttributeBrowserCellView> core_;
    Gtk::DrawingArea icon_;
    Gtk::Label text_;
    std::unique_ptr<Gtk::Entry> editor_;
    std::unique_ptr<Gtk::CheckButton> checkbox_;
    std::unique_ptr<Gtk::ColorButton> colorWell_;
    std::unique_ptr<KlxAutocompletingTextField> tokens_;
    std::unique_ptr<Gtk::Button> urlButton_;
    GtkLinkWidget linkWidget_;
    Gtk::Label groupInfo_;
    // Set while the cell shows its core, so that the controls' signals are the user's only.
    bool showing_ = false;
    // The row and column whose name is being typed.
    long editingRow_ = -1;
    std::string editingAttribute_;
};

}  // namespace weft
