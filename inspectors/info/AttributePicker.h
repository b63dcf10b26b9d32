#pragma once

#include <optional>
#include <string>
#include <vector>

#include "inspectors/info/CategoryTableController.h"
#include "model/expressions/ArgList.h"
#include "model/nodes/NoteHandle.h"

namespace weft {

class Hypertext;
class Node;

// What an attribute table's check-box rows ask of the picker they choose for.
class AttributePickerCellDelegate {
public:
    virtual ~AttributePickerCellDelegate() = default;
    virtual void update() = 0;
    virtual std::string currentValue() const = 0;
    virtual void setCurrentValue(std::string const& value) = 0;
};

// One check-box row of an attribute table: on when its name is among the chosen ones; each
// click toggles it. Its note is held by handle: a row of a deleted note is off and does nothing.
class KeyAttributePickerCell {
public:
    void forAttributeInNode(std::string const& name, Node* note);
    void setDelegate(AttributePickerCellDelegate* delegate) { delegate_ = delegate; }
    std::string const& attribute() const { return attribute_; }

    bool objectValue() const { return isKeyAttribute(attribute_); }
    // Every call toggles, whatever the value.
    void setObjectValue(bool value);
    bool isKeyAttribute(std::string const& name) const;

private:
    NoteHandle node_;
    std::string attribute_;
    AttributePickerCellDelegate* delegate_ = nullptr;
};

// The rows of a picker's attribute table: the names shown, for the picker's note.
class AttributePickerController {
public:
    void setAttributes(ArgList attributes, Node* note);
    ArgList const& attributes() const { return attributes_; }
    void setDelegate(AttributePickerCellDelegate* delegate) { delegate_ = delegate; }
    int numberOfRows() const { return static_cast<int>(attributes_.size()); }
    // The row's cell, made anew for the name at the row.
    KeyAttributePickerCell cellForRow(int row) const;
    void update() {
        if (delegate_ != nullptr) delegate_->update();
    }

private:
    ArgList attributes_;
    NoteHandle node_;
    AttributePickerCellDelegate* delegate_ = nullptr;
};

// Chooses a set of attributes by name: a token field of the chosen names, the document's
// categories and the attributes of the one selected, each a check box. The chosen names are
// one text joined by ";". The note is held by handle: once deleted, the picker has no document
// and writes nothing. Main thread only.
class AttributePicker : public CategoryUser, public AttributePickerCellDelegate {
public:
    // Told of every change of the chosen names.
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void attributePicker(AttributePicker& picker) = 0;
    };
    // The pop-over's widgets.
    class Shell {
    public:
        virtual ~Shell() = default;
        virtual void showTokens(std::string const& text) = 0;
        virtual void reloadAttributeTable() = 0;
        virtual void scrollAttributeListTo(int row) = 0;
        // The text of the token being typed, none when the field is not being edited.
        virtual std::optional<std::string> fieldEditorText() const = 0;
    };

    AttributePicker();
    ~AttributePicker() override;
    AttributePicker(AttributePicker const&) = delete;
    AttributePicker& operator=(AttributePicker const&) = delete;

    void setDelegate(Delegate* delegate) { delegate_ = delegate; }
    void setShell(Shell* shell) { shell_ = shell; }
    void setNode(Node* note) { node_ = NoteHandle(note); }
    // None once the note is deleted, hidden first as the user deletes it or destroyed.
    Node* node() const;
    Hypertext* hypertext() const;
    // The set-up once the widgets are there.
    virtual void awake();

    std::string currentValue() const override { return currentValue_; }
    void setCurrentValue(std::string const& value) override;
    void update() override { updateTokenField(); }
    void updateTokenField();

    std::string chosenCategory() const;
    void didChangeCategory() override;
    // The text of the category table's row; empty for a row outside it.
    std::string categoryWithIndex(int row) const { return categoryTableController.categoryAt(row); }
    void selectCategoryWithIndex(int row) { categoryTableController.selectRow(row); }
    void scrollAttributeListTo(std::string const& name);
    // The token field's text changed as the user typed.
    void controlTextDidChange(std::string const& text);
    void selectChosenAttribute();
    // Drops the object-replacement characters that stand for tokens from both ends.
    static std::string removePlaceholders(std::string text);
    std::vector<std::string> completionsForSubstring(std::string const& substring, int* selected) const;

    CategoryTableController categoryTableController;
    AttributePickerController attributePickerController;
    // The token field's text.
    std::string tokenField;

protected:
    void tellDelegate();
    Shell* shell() const { return shell_; }

private:
    NoteHandle node_;
    std::string currentValue_;
    Delegate* delegate_ = nullptr;
    Shell* shell_ = nullptr;
};

}  // namespace weft
