#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace weft {

// One entry of a menu as the window layer shows it.
struct MenuItem {
    std::string title;
    std::string action;  // the action the item sends when chosen; empty for none
    bool separator = false;
    bool enabled = true;
    bool checked = false;
    bool italic = false;
    std::shared_ptr<cairo_surface_t> icon;

    static MenuItem Titled(std::string title, std::string action = {});
    static MenuItem Separator();
};

// The items of a menu, addressed by index from 0 (separators included).
// Out-of-range indexes are ignored by every operation, so model code can never crash a menu.
class Menu {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const std::vector<MenuItem>& Items() const { return items_; }

    // The item at the index, or null when there is none.
    MenuItem* Item(int index);
    const MenuItem* Item(int index) const;
    int IndexOf(const std::string& title) const;  // -1 when no item has the title

    void Append(MenuItem item);
    void Insert(MenuItem item, int index);  // an index past the end appends
    void Remove(int index);
    void Clear() { items_.clear(); }

    bool AutoenablesItems() const { return autoenablesItems_; }
    void SetAutoenablesItems(bool flag) { autoenablesItems_ = flag; }

private:
    std::vector<MenuItem> items_;
    bool autoenablesItems_ = true;
};

}  // namespace weft
