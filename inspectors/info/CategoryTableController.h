#pragma once

#include <string>
#include <vector>

namespace weft {

// What a category table tells the one who chose its categories.
class CategoryUser {
public:
    virtual ~CategoryUser() = default;
    virtual void didChangeCategory() = 0;
};

// The rows of a table of attribute categories and its selection, for the attribute picker and
// the Get Info attributes panel. Selecting a row, by code or by the user, tells the controller.
class CategoryTableController {
public:
    // The table's widget.
    class Shell {
    public:
        virtual ~Shell() = default;
        virtual void reloadData() = 0;
        virtual void showSelection(int row) = 0;  // -1: none
    };

    void setCategories(std::vector<std::string> categories);
    std::vector<std::string> const& categories() const { return categories_; }
    void setController(CategoryUser* controller) { controller_ = controller; }
    void setShell(Shell* shell);

    int numberOfRows() const { return static_cast<int>(categories_.size()); }
    // The text of the row's cell; empty for a row outside the list.
    std::string categoryAt(int row) const;
    int selectedRow() const { return selected_; }
    // Selects exactly that row (none when it lies outside) and tells the controller.
    void selectRow(int row);
    // The user chose the row in the widget.
    void userSelectedRow(int row);

private:
    std::vector<std::string> categories_;
    CategoryUser* controller_ = nullptr;
    Shell* shell_ = nullptr;
    int selected_ = -1;
};

}  // namespace weft
