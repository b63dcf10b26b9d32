#pragma once

#include <memory>

#include "inspectors/InspectorPaneController.h"
#include "views/controls/KlxAttributePicker.h"

namespace weft {

class PopupButton;

// The properties pane: the selected notes' prototype, their five property flags, and the
// quickstamp, which shows any attribute's shared value and where it comes from and stamps a
// typed value onto every selected note in one undoable step.
class InspectorQuickstampController : public InspectorPaneController {
public:
    struct Controls {
        std::shared_ptr<PopupButton> prototypeButton;
        CheckControl isPrototypeButton, isTemplateButton, isSeparatorButton, lockButton, stickyButton;
        std::shared_ptr<PopupButton> attributeKind;
        std::shared_ptr<PopupButton> attributeName;
        TextControl searchField, textField, valueLabel, inheritanceLabel, defaultLabel, defaultValueLabel;
        bool defaultButtonEnabled = true;
    };

    InspectorQuickstampController();

    Controls& controls() { return controls_; }
    KlxAttributePicker& picker() { return picker_; }

    void update() override;
    // Shows the chosen attribute's shared value, its origin and its default.
    void updateValue();

    void changePrototype();
    void changeIsPrototype();
    void changeIsTemplate();
    void changeLock();
    void changeSticky();
    void changeIsSeparator();
    void chosenAttributeKind();
    void chosenAttributeName();
    void findAttribute();
    // Stamps the text field onto the chosen attribute of every selected note.
    void setValue();
    void applyQuickstamp();
    void copyValue();
    // The notes inherit the chosen attribute again.
    void copyDefaultValue();

private:
    void changeFlag(CheckControl const& box, std::string const& name, std::string const& undoName);
    std::string inheritance() const;

    Controls controls_;
    KlxAttributePicker picker_;
};

}  // namespace weft
