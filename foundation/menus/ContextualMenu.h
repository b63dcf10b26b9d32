#pragma once

#include <memory>
#include <string>

#include "foundation/menus/SMenu.h"

namespace weft {

// The menu interface over a plain menu whose items all send one action. A contextual menu
// has no selection: choosing an item sends its action, and "current" items are check marks.
// Titles, enabling, icons and italics work as for a pop-up button.
class ContextualMenu : public SMenu {
public:
    static constexpr const char* kDefaultSelector = "contextual";

    ContextualMenu();  // a menu of its own
    explicit ContextualMenu(std::shared_ptr<Menu> menu);

    void Clear() override;
    void Add(const std::string& title) override;  // duplicates allowed
    void AddAllowingDuplicates(const std::string& title) override;
    void Select(const std::string& title) override;             // does nothing
    int GetCurrentItem() const override;                        // always 0
    std::string Current() const override;                       // always empty
    void Insert(const std::string& title, int index) override;  // an item without action
    void Remove(int index) override;
    void SetCurrentItem(int index) override;  // checks the item; others keep their marks
    void Click() override;                    // does nothing
    // The action items added from now on send; earlier items keep theirs.
    void SetSelector(const std::string& selector) override;
    std::shared_ptr<Menu> GetMenu() const override;
    std::shared_ptr<PopupButton> GetPopup() const override;  // none

private:
    Menu& Items() const override;

    std::shared_ptr<Menu> menu_;
    std::string selector_ = kDefaultSelector;
};

}  // namespace weft
