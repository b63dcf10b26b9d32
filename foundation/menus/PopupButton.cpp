/*
 * Keeps a menu and the index of its selected item in step. Adding, inserting and removing go
 * through RemoveItem or adjust selected_ themselves, so the selection stays on the same item when
 * others move.
 */
#include "foundation/menus/PopupButton.h"

#include <algorithm>

namespace weft {

void PopupButton::AddItem(const std::string& title) {
    // IndexOf gives -1 for a new title, which RemoveItem ignores.
    RemoveItem(menu_.IndexOf(title));
    menu_.Append(MenuItem::Titled(title));
}

void PopupButton::InsertItem(const std::string& title, int index) {
    RemoveItem(menu_.IndexOf(title));
    const int at = std::clamp(index, 0, menu_.Count());
    menu_.Insert(MenuItem::Titled(title), at);
    // With item 2 selected, inserting at 1 moves the selection to 3.
    if (selected_ >= at) ++selected_;
}

void PopupButton::RemoveItem(int index) {
    if (!menu_.Item(index)) return;
    menu_.Remove(index);
    if (selected_ == index) {
        selected_ = -1;
    } else if (selected_ > index) {
        --selected_;
    }
}

void PopupButton::RemoveAllItems() {
    menu_.Clear();
    selected_ = -1;
}

void PopupButton::SelectItem(int index) {
    selected_ = menu_.Item(index) ? index : -1;
}

void PopupButton::SelectItem(const std::string& title) {
    selected_ = menu_.IndexOf(title);
}

int PopupButton::SelectedIndex() const {
    // GetMenu lets callers change the menu directly, so the index is checked again here.
    return menu_.Item(selected_) ? selected_ : -1;
}

std::string PopupButton::SelectedTitle() const {
    const MenuItem* item = menu_.Item(selected_);
    return item ? item->title : std::string();
}

void PopupButton::PerformClick() const {
    if (action_) action_();
}

}  // namespace weft
