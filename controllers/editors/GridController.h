#pragma once

#include <memory>
#include <optional>
#include <string>

#include "views/controls/ColorMenus.h"

namespace weft {

namespace platform {
class UndoManager;
}

class EditorPopover;
class Hypertext;
class Node;
class PopupButton;

// Edits the grid an adornment draws over itself: rows, columns, colour, opacity, label font
// and size, and labels. Every control writes its attribute at once; opening the pop-over
// registers one undo step, "Set Grid", over all but the labels, so whatever changes while it
// is open is undone together. Main thread only.
class GridController {
public:
    // The controls' state as the pop-over shows it. Fields hold the text typed.
    struct Controls {
        std::string rowField;
        std::string columnField;
        std::shared_ptr<PopupButton> colorButton;
        std::shared_ptr<PopupButton> colorModButton;
        ColorWell colorWell;
        double opacityField = 0;
        std::string fontButton;
        std::string labelField;
        std::string labelSizeField;
    };
    // Which of the colour controls sent changeColor.
    enum class ColorSender { kColorButton, kColorModButton, kColorWell };
    // The label font as the font chooser starts from it.
    struct LabelFont {
        std::string name;
        double size = 0;
    };

    explicit GridController(EditorPopover& popover);
    ~GridController();
    GridController(GridController const&) = delete;
    GridController& operator=(GridController const&) = delete;

    // Registers the "Set Grid" step with the view's undo history, then shows the pop-over for
    // the note unless it is up already.
    void forIn(Node* note, std::shared_ptr<platform::UndoManager> undoManager);
    Node* node() const { return node_; }
    Controls& controls() { return controls_; }
    std::shared_ptr<platform::UndoManager> undoManager() const { return undoManager_.lock(); }

    // Shows the note's grid in the controls.
    void update();

    void changeRows();
    void changeColumns();
    void changeOpacity();
    void changeLabels();
    void changeLabelSize();
    void changeColor(ColorSender sender);
    // What the font button opens the font chooser with.
    LabelFont setFont() const;
    // The font chosen: its name and point size, fraction kept.
    void changeFont(std::string const& name, double size);

private:
    Hypertext* hypertext() const;

    EditorPopover& popover_;
    Node* node_ = nullptr;
    std::weak_ptr<platform::UndoManager> undoManager_;
    Controls controls_;
    std::optional<ColorMenus> colorMenus_;
};

}  // namespace weft
