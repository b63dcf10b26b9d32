#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "textpane/AttributeCellView.h"
#include "textpane/MenuButton.h"

namespace weft {

class AttributeView;
class Node;

// The value cell of an attribute table row: shows the note's value of the attribute and edits
// it with the control its type calls for. This is the window-free core; its widget shows what
// `display` says and hands the user's actions here. Every write but the open panel's and the
// font's registers its undo record first. Main thread only.
class ValueCellView {
public:
    enum Type {
        kString = 0,
        kColor,
        kNumber,
        kFile,
        kBoolean,
        kDate,
        kUnsigned,
        kAction,
        kSet,
        kURL,
        kList,
        kFont,
        kInterval
    };
    static constexpr char const* kUndoName = "Undo Change Attribute";
    static constexpr char const* kDropUndoName = "Undo Drop File";
    static constexpr double kSwatchWidth = 34.0;
    static constexpr double kURLButtonWidth = 30.0;

    // What the widget shows.
    struct Display {
        CellLook label;
        bool editable = false;  // the text field; it is always selectable
        bool textField = true;
        bool checkbox = false;
        bool checked = false;
        bool controlsEnabled = false;  // the checkbox and the colour well
        bool swatch = false;
        PColor swatchColour;
        bool urlButton = false;  // the file or web button
        bool urlButtonEnabled = false;
        bool fileMenu = false;
        bool openEnabled = false;  // the file menu's "Open"
        bool menuButton = false;
        double swatchWidth = 0;
        double urlButtonWidth = 0;
        bool acceptsFiles = false;
    };

    ValueCellView() = default;
    ValueCellView(ValueCellView const&) = delete;
    ValueCellView& operator=(ValueCellView const&) = delete;

    void showAttribute(std::string attrib, Node* node, int row, AttributeView* table);
    Display const& display() const { return display_; }
    MenuButton& menuButton() { return menuButton_; }
    std::string const& attrib() const { return attrib_; }
    Node* node() const { return node_; }

    int attributeType() const;
    bool hasValueMenu() const;
    bool readOnly() const;
    // The displayed value: dates and intervals in the note's KeyAttributeDateFormat.
    std::string attributeValue() const;

    // The text field.
    bool isEditing() const { return isEditing_; }
    void textShouldBeginEditing() { isEditing_ = true; }
    void textShouldEndEditing() { isEditing_ = false; }
    // The committed field; written only when it differs from what the cell displayed.
    void changeTextValue(std::string const& text);
    std::vector<std::string> completions(std::string const& wholeText, std::string const& partialWord) const;
    // The field's text after a date insert.
    static std::string shortDate();
    static std::string shortDateTime();

    // The other controls.
    void changeValue();
    void changeBoolean(bool checked);
    void changeColor(PColor const& colour);
    // The font chosen in the font dialog: only its family name is stored.
    void changeFont(std::string const& family);
    // The local path the file button opens; none: browse instead.
    std::optional<std::string> fileToOpen() const;
    // The path chosen in the open panel.
    void browsedFile(std::string const& path);
    // A web address to open; none unless it is one.
    std::optional<std::string> webAddress() const;
    // A file dropped on a file attribute's cell: its URI.
    bool performDragOperation(std::string const& uri);

private:
    void registerUndo(char const* name) const;
    void changeStringValue(std::string const& value);
    void changeSetValue(std::string const& value);
    void setLabel(std::string const& text);
    void adjustFieldPositions();
    void reload() const;
    void updateAndSelectNextRow() const;

    std::string attrib_;
    Node* node_ = nullptr;
    int row_ = -1;
    AttributeView* table_ = nullptr;
    bool isEditing_ = false;
    std::string shown_;  // the displayed value the field was given
    MenuButton menuButton_;
    Display display_;
};

}  // namespace weft
