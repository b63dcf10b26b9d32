#pragma once

#include <functional>
#include <string>

#include "foundation/menus/Menu.h"

namespace weft {

// The state of a pop-up button: its menu, the selected item and the action it sends.
// Titles added through the button stay unique: an item of the same title is removed first.
class PopupButton {
public:
    Menu& GetMenu() { return menu_; }
    const Menu& GetMenu() const { return menu_; }

    void AddItem(const std::string& title);
    void InsertItem(const std::string& title, int index);
    void RemoveItem(int index);
    void RemoveAllItems();

    // An index that names no item, or a title no item has, leaves nothing selected.
    void SelectItem(int index);
    void SelectItem(const std::string& title);
    int SelectedIndex() const;          // -1 when nothing is selected
    std::string SelectedTitle() const;  // empty when nothing is selected

    // A disabled pop-up keeps its items and selection but cannot be chosen from.
    void SetEnabled(bool flag) { enabled_ = flag; }
    bool IsEnabled() const { return enabled_; }

    void SetAction(std::function<void()> action) { action_ = std::move(action); }
    void PerformClick() const;

private:
    Menu menu_;
    int selected_ = -1;
    bool enabled_ = true;
    std::function<void()> action_;
};

}  // namespace weft
