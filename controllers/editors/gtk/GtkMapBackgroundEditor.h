#pragma once

#include <gtkmm/button.h>
#include <gtkmm/grid.h>
#include <gtkmm/popover.h>
#include <gtkmm/scale.h>

#include <memory>

#include "controllers/editors/EditorPopover.h"
#include "controllers/editors/KlxMapBackgroundEditor.h"
#include "views/controls/gtk/GtkPopupBinding.h"

namespace weft {

// The pop-over of the map background editor: its controls, beside the map it was opened
// from. The window's controller keeps it while it is up; a map widget destroyed first takes
// the pop-over down with it. Main thread only.
class GtkMapBackgroundEditor : public EditorPopover {
public:
    GtkMapBackgroundEditor();
    ~GtkMapBackgroundEditor() override;
    GtkMapBackgroundEditor(GtkMapBackgroundEditor const&) = delete;
    GtkMapBackgroundEditor& operator=(GtkMapBackgroundEditor const&) = delete;

    // Edits the container, on the right of the map widget.
    void openFor(Node* container, Gtk::Widget& map, std::shared_ptr<platform::UndoManager> undoManager,
                 KlxMapBackgroundEditor::BackdropUpdate updateBackdrop);
    KlxMapBackgroundEditor& editor() { return editor_; }
    Gtk::Popover& popover() { return popover_; }
    Gtk::DropDown& patternButton() { return pattern_.widget(); }

    bool isShown() const override { return popover_.get_visible(); }
    void show() override { popover_.popup(); }
    void refresh() override;

private:
    void unhang();

    using Sender = KlxMapBackgroundEditor::Sender;
    KlxMapBackgroundEditor editor_{*this};
    KlxMapBackgroundEditor::Controls& controls_ = editor_.controls();
    Gtk::Popover popover_;
    Gtk::Grid grid_;
    GtkPopupBinding color_{controls_.colorButton, [this] { editor_.changeBColor(Sender::kColorButton); }};
    GtkPopupBinding colorMod_{controls_.colorModButton,
                              [this] { editor_.changeBColor(Sender::kColorModButton); }};
    GtkWellBinding colorWell_{controls_.colorWell, [this] { editor_.changeBColor(Sender::kColorWell); }};
    GtkPopupBinding color2_{controls_.color2Button, [this] { editor_.changeColor2(Sender::kColor2Button); }};
    GtkPopupBinding color2Mod_{controls_.color2ModButton,
                               [this] { editor_.changeColor2(Sender::kColor2ModButton); }};
    GtkWellBinding color2Well_{controls_.color2Well, [this] { editor_.changeColor2(Sender::kColor2Well); }};
    GtkPopupBinding pattern_{controls_.patternButton, [this] { editor_.changePattern(); }};
    GtkPopupBinding fill_{controls_.fillButton, [this] { editor_.changeFill(); }};
    Gtk::Scale fillOpacity_;
    Gtk::Button useAsDefault_{"Use as Default"};
    Gtk::Button resetToDefault_{"Reset to Default"};
    bool refreshing_ = false;
    sigc::connection parentGoing_;
};

}  // namespace weft
