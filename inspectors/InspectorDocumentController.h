#pragma once

#include <memory>
#include <string>
#include <vector>

#include "inspectors/InspectorPaneController.h"
#include "views/controls/ColorMenus.h"

namespace weft {

class Attribute;
class Colors;
class PopupButton;

// The document pane: what belongs to the whole document rather than to the selected notes.
// Five tabs edit the attribute registry's built-in attributes and the user's own, the named
// colours, the link types and the stamps, all directly and without undo.
class InspectorDocumentController : public InspectorPaneController {
public:
    enum Tab { kSystemTab, kUserTab, kColorsTab, kLinksTab, kStampsTab };

    // The kind of data a stamp row is dragged as.
    static constexpr char kStampRowsKind[] = "application/x-org.weftwander.stamps";

    struct Controls {
        // system
        std::shared_ptr<PopupButton> attributeKindButton, attributeNameButton;
        TextControl defaultValueField, suggestedValueField, typeField, intrinsicField, docField, searchField;
        CheckControl keyAttributeButton;
        // user; item 1 of the action pop-up deletes, item 2 creates
        std::shared_ptr<PopupButton> userAttributeButton, userAttributeTypeButton, userAttributeActionButton;
        TextControl userAttributeNameField, userAttributeDefaultValueField, userAttributeSuggestedValueField,
            userAttributeDescriptionField, userAttributeErrorField;
        // The name field's text shows red while the name is refused.
        bool userAttributeNameRefused = false;
        CheckControl userAttributeSequentialButton, userKeyAttributeButton;
        // colours; item 1 of the action pop-up deletes, item 2 adds
        std::shared_ptr<PopupButton> colorButton, colorActionButton;
        ColorWell swatch;
        TextControl colorField, colorNameField;
        // link types; item 1 deletes, item 2 deletes the unused, item 3 adds
        std::shared_ptr<PopupButton> linkTypeButton, linkActionButton;
        TextControl linkNameField, linkLabelField;
        ColorWell linkColorButton;
        CheckControl linkVisibleButton, linkBoldButton, linkLabeledButton, linkDottedButton, linkDashedButton,
            linkLinearButton;
        // Whether item 1 of the link action pop-up can be chosen.
        bool linkDeleteEnabled = true;
        // The control that should take the keyboard focus, once the shell has given it.
        TextControl* focus = nullptr;
        // stamps
        std::vector<std::string> stampRows;
        int selectedStampRow = -1;
        TextControl stampName, stampAction;
    };

    InspectorDocumentController();

    Controls& controls() { return controls_; }
    bool hasNameLabel() const override { return false; }
    void update() override;

    // System attributes.
    void updateAttributeKind();
    void updateAttributeName();
    void updateDefault();
    void updateSuggestedValues();
    void updateKeyAttribute();
    static bool hasSuggestedValues(int type);
    void changeKind();
    void changeAttribute();
    void changeDefault();
    void changeSuggested();
    void toggleKeyAttribute();
    void findAttribute();
    std::vector<std::string> searchCompletions(std::string const& text, int& preselected) const;
    // The first line of the attribute's entry in the documentation, cut at "---".
    static std::string DocumentationFor(std::string const& text, std::string const& name);

    // User attributes.
    void updateUserAttributes();
    std::string selectedAttributeName() const;
    Attribute* selectedAttribute() const;
    std::string const& currentAttributeName() const { return currentAttributeName_; }
    bool validateUserAttributeName();
    void doRenameUserAttribute();
    void editedUserAttributeName() { validateUserAttributeName(); }
    void selectUserAttribute();
    void userAttributeAction();
    void renameUserAttribute();
    void changeDescription();
    void changeUserAttributeType();
    void changeUserAttributeDefault();
    void changeUserAttributeSuggestion();
    void changeUserAttributeSequential();
    void toggleUserKeyAttribute();

    // Named colours.
    Colors& colorTable() const;
    void updateColor();
    void changeSelectedColor() { updateColor(); }
    // fromField: the colour text field rather than the well.
    void changeColor(bool fromField);
    void renameColor();
    void colorMenu();

    // Link types.
    void updateLinkTypes();
    void selectLinkType() { updateLinkTypes(); }
    void modifyLinkType();
    void renameLinkType();
    void linkMenu();

    // Stamps.
    void updateStampControls();
    void stampSelectionDidChange();
    void addStamp();
    void deleteStamp();
    void performStamp();
    void renameSelectedStamp();
    void actionForSelectedStamp();
    // The data of a drag of the rows: their indexes as text.
    std::string writeStampRows(std::vector<int> const& rows);
    // A drop of data of the kind on a row, or above it; answers whether it was taken. Only this
    // table's own drag of rows still in the list is taken.
    bool acceptStampDrop(std::string const& kind, std::string const& data, int row, bool onRow);

private:
    void reloadStamps();
    void announceStamps();
    void updateUserAttributeName(Attribute const* attribute);
    void manageKeyAttributesButtonFor(Attribute const* attribute);
    void toggleKeyAttributeOf(std::string const& name);
    void selectStampRow(int row);

    Controls controls_;
    std::string currentAttributeName_;
    Hypertext* stampsBoundTo_ = nullptr;
    std::string ownDrag_;
};

}  // namespace weft
