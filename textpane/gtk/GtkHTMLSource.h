#pragma once

#include <gtkmm/drawingarea.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/stringlist.h>
#include <gtkmm/textview.h>

#include <map>
#include <memory>

#include "textpane/HTMLViewController.h"
#include "textpane/KlxTextTabs.h"

namespace weft {

// The HTML source tab: a read-only text view with a colour tag per piece colour, under the
// veil with its message and template pop-up. It makes and owns its controller.
class GtkHTMLSource : public Gtk::Overlay, public HTMLSourceView, public TextTabPane {
public:
    GtkHTMLSource(PageExporterMaker makeExporter, std::shared_ptr<platform::UndoManager> undo);
    ~GtkHTMLSource() override;

    HTMLViewController& controller() { return *controller_; }
    Gtk::TextView& htmlView() { return text_; }
    Gtk::DrawingArea& veil() { return veil_; }
    Gtk::DropDown& templateButton() { return templates_; }
    // Shows the veil's state after each update.
    void updateFor(NodeVector const& notes) override;

    void clear() override { text_.get_buffer()->set_text(""); }
    void prepare() override;
    void append(std::string const& text, PColor const& color) override;
    void focus() override { text_.grab_focus(); }

private:
    void showVeil();
    void drawVeil(Cairo::RefPtr<Cairo::Context> const& cr, int width, int height);

    Gtk::ScrolledWindow scroll_;
    Gtk::TextView text_;
    Gtk::DrawingArea veil_;
    Glib::RefPtr<Gtk::StringList> templateItems_ = Gtk::StringList::create({});
    Gtk::DropDown templates_;
    bool filling_ = false;
    std::map<std::uint64_t, Glib::RefPtr<Gtk::TextTag>> tags_;
    std::shared_ptr<HTMLSourceView> self_;  // the controller's view, not owning this widget
    std::shared_ptr<HTMLViewController> controller_;
};

}  // namespace weft
