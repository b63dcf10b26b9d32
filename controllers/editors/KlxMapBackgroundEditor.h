#pragma once

#include <functional>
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

// Edits the map background of the container a view shows: its two colours, pattern, picture
// and the picture's opacity. Each change goes straight to the container's attributes with an
// undo step and repaints the backdrop; two buttons make the settings the document's defaults
// or drop the container's own. Controls act only while the pop-over is up. Main thread only.
class KlxMapBackgroundEditor {
public:
    // The controls' state as the pop-over shows it.
    struct Controls {
        std::shared_ptr<PopupButton> colorButton;
        std::shared_ptr<PopupButton> colorModButton;
        ColorWell colorWell;
        std::shared_ptr<PopupButton> color2Button;
        std::shared_ptr<PopupButton> color2ModButton;
        ColorWell color2Well;
        std::shared_ptr<PopupButton> patternButton;
        std::shared_ptr<PopupButton> fillButton;
        double fillOpacitySlider = 0;
    };
    // Which control sent an action.
    enum class Sender {
        kColorButton,
        kColorModButton,
        kColorWell,
        kColor2Button,
        kColor2ModButton,
        kColor2Well,
        kOther
    };
    // Repaints the view's backdrop for its container; the flag says whether the view has focus.
    using BackdropUpdate = std::function<void(bool)>;

    explicit KlxMapBackgroundEditor(EditorPopover& popover);
    ~KlxMapBackgroundEditor();
    KlxMapBackgroundEditor(KlxMapBackgroundEditor const&) = delete;
    KlxMapBackgroundEditor& operator=(KlxMapBackgroundEditor const&) = delete;

    // Edits the container with the view's undo history, repainting through updateBackdrop,
    // and shows the pop-over unless it is up already.
    void forIn(Node* container, std::shared_ptr<platform::UndoManager> undoManager,
               BackdropUpdate updateBackdrop);
    Node* node() const { return node_; }
    Hypertext* hypertext() const;
    Controls& controls() { return controls_; }

    // Shows the container's settings in the controls.
    void update();

    void changeBColor(Sender sender);
    void changeColor2(Sender sender);
    void changePattern();
    void changeFill();
    void changeFillOpacity();
    // Neither registers an undo step.
    void useAsDefault();
    void resetToDefault();

    // True only for the colour controls, while the pop-over is up.
    bool isMine(Sender sender) const;
    // Writes one attribute of the container after an undo step: "normal" removes the own
    // value, "none" stores the empty text.
    void postAttributeAction(std::string const& attribute, std::string const& value,
                             std::string const& undoName);
    void postAttributeAction(std::string const& attribute, double value, std::string const& undoName);

private:
    void changeColor(Sender sender, ColorMenus& menus, std::string const& attribute,
                     std::string const& undoName);
    void repaintBackdrop();

    EditorPopover& popover_;
    Node* node_ = nullptr;
    std::weak_ptr<platform::UndoManager> undoManager_;
    BackdropUpdate updateBackdrop_;
    Controls controls_;
    std::optional<ColorMenus> m_;
    std::optional<ColorMenus> mm_;
};

}  // namespace weft
