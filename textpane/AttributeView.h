#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace weft {

class Node;
namespace platform {
class UndoManager;
}

// What feeds an attribute table: the note shown and the names of its rows, in row order.
class AttributeViewHolder {
public:
    virtual ~AttributeViewHolder() = default;
    virtual Node* viewing() const = 0;
    virtual std::vector<std::string> attributes() const = 0;
};

// A table of one note's attribute names and values: the window-free core that decides rows,
// selection and reloads; its widget shows the cells and reports the user's selection. It holds
// no note: every question goes to its holder when it is asked. Main thread only.
class AttributeView {
public:
    // The name of the notice posted when a row becomes selected; its "table" item is the
    // table's identity.
    static std::string const kSelectedValueNotification;

    // What a visible row's cells show.
    struct VisibleRow {
        int row = 0;
        std::string name;
        std::string value;
        bool editing = false;  // its value field is being edited
    };
    class Shell {
    public:
        virtual ~Shell() = default;
        // Shows the rows anew, asking the table for each row's name and note.
        virtual void reloadData() = 0;
        virtual void showSelection(int row) = 0;  // -1: none
        virtual std::vector<VisibleRow> visibleRows() const = 0;
        // The row's value cell starts editing, is selected, or loses the selection.
        virtual void editValue(int row) = 0;
        virtual void valueCellWasSelected(int row) = 0;
        virtual void valueCellWillDeselect(int row) = 0;
    };

    AttributeView() = default;
    virtual ~AttributeView();
    AttributeView(AttributeView const&) = delete;
    AttributeView& operator=(AttributeView const&) = delete;

    void setHolder(AttributeViewHolder* holder) { holder_ = holder; }
    void setShell(Shell* shell) { shell_ = shell; }
    void setUndoManager(std::weak_ptr<platform::UndoManager> manager) { undoManager_ = std::move(manager); }
    std::shared_ptr<platform::UndoManager> undoManager() const { return undoManager_.lock(); }

    Node* viewingNote() const;
    std::vector<std::string> rowNames() const;
    // Rows as last loaded.
    int numberOfRows() const { return rows_; }
    int selectedRow() const { return selected_; }

    virtual void update();
    void updatePreservingSelection() { update(); }
    void updateAndSelectNextRow();
    virtual void updateIfNeeded();
    bool needsUpdate() const;
    void reloadData();
    void selectRow(int row);
    // The user's selection, as the widget reports it.
    void userSelectedRow(int row);
    std::string chosenAttribute() const { return chosenAttribute(selected_); }
    std::string chosenAttribute(int row) const;
    void doubleClick();
    bool attributeIsEditable(int clickedRow) const;
    void useInheritedValue(int clickedRow);
    // The table's menu: only "useInheritedValue:" can be enabled.
    bool validateMenuItem(std::string_view selector, int clickedRow) const;

protected:
    Shell* shell() const { return shell_; }

private:
    AttributeViewHolder* holder_ = nullptr;
    Shell* shell_ = nullptr;
    std::weak_ptr<platform::UndoManager> undoManager_;
    int rows_ = 0;
    int selected_ = -1;
};

}  // namespace weft
