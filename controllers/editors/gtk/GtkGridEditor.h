#pragma once

#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/fontchooserdialog.h>
#include <gtkmm/grid.h>
#include <gtkmm/popover.h>
#include <gtkmm/scale.h>

#include <memory>

#include "controllers/editors/EditorPopover.h"
#include "controllers/editors/GridController.h"
#include "views/controls/gtk/GtkPopupBinding.h"

namespace weft {

class MapItemView;

// The pop-over of the grid editor, beside the item view whose grid widget was clicked. Fields
// act when Enter is pressed in them; the font button opens a font chooser. The caller keeps
// it while it is up. Main thread only.
class GtkGridEditor : public EditorPopover {
public:
    GtkGridEditor();
    ~GtkGridEditor() override;
    GtkGridEditor(GtkGridEditor const&) = delete;
    GtkGridEditor& operator=(GtkGridEditor const&) = delete;

    // Edits the note's grid, on the right of the item's widget.
    void openFor(Node* note, Gtk::Widget& item, std::shared_ptr<platform::UndoManager> undoManager);
    // Edits the note's grid beside the item's widget, with its map's history: what a map's grid
    // widgets open. Nothing opens for an item without a widget.
    void openFor(Node* note, MapItemView& item);
    GridController& controller() { return controller_; }
    Gtk::Popover& popover() { return popover_; }
    Gtk::Entry& rowField() { return rows_; }

    bool isShown() const override { return popover_.get_visible(); }
    void show() override { popover_.popup(); }
    void refresh() override;

private:
    void chooseFont();
    void unhang();

    using Sender = GridController::ColorSender;
    GridController controller_{*this};
    GridController::Controls& controls_ = controller_.controls();
    Gtk::Popover popover_;
    Gtk::Grid grid_;
    Gtk::Entry rows_;
    Gtk::Entry columns_;
    GtkPopupBinding color_{controls_.colorButton, [this] { controller_.changeColor(Sender::kColorButton); }};
    GtkPopupBinding colorMod_{controls_.colorModButton,
                              [this] { controller_.changeColor(Sender::kColorModButton); }};
    GtkWellBinding colorWell_{controls_.colorWell, [this] { controller_.changeColor(Sender::kColorWell); }};
    Gtk::Scale opacity_;
    Gtk::Button font_;
    Gtk::Entry labels_;
    Gtk::Entry labelSize_;
    std::unique_ptr<Gtk::FontChooserDialog> fontChooser_;
    bool refreshing_ = false;
    sigc::connection parentGoing_;
};

}  // namespace weft
