/*
 * Builds menu items and keeps them in a vector, where an item is known only by its position, so
 * inserting or removing one renumbers those after it.
 */
#include "foundation/menus/Menu.h"

#include <algorithm>

namespace weft {

MenuItem MenuItem::Titled(std::string title, std::string action) {
    MenuItem item;
    item.title = std::move(title);
    item.action = std::move(action);
    return item;
}

MenuItem MenuItem::Separator() {
    MenuItem item;
    item.separator = true;
    return item;
}

MenuItem* Menu::Item(int index) {
    // The pointer is good only until items are added or removed.
    return index >= 0 && index < Count() ? &items_[static_cast<std::size_t>(index)] : nullptr;
}

const MenuItem* Menu::Item(int index) const {
    return index >= 0 && index < Count() ? &items_[static_cast<std::size_t>(index)] : nullptr;
}

// Finds the first match; an empty title also matches a separator.
int Menu::IndexOf(const std::string& title) const {
    for (int i = 0; i < Count(); ++i) {
        if (items_[static_cast<std::size_t>(i)].title == title) return i;
    }
    return -1;
}

void Menu::Append(MenuItem item) {
    items_.push_back(std::move(item));
}

void Menu::Insert(MenuItem item, int index) {
    // With 3 items, index -2 becomes 0 and 9 becomes 3.
    const int at = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + at, std::move(item));
}

void Menu::Remove(int index) {
    if (Item(index)) items_.erase(items_.begin() + index);
}

}  // namespace weft
