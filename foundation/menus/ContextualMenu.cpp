/*
 * Puts the SMenu interface over a shared Menu, with no pop-up button behind it. What SMenu would
 * send to its pop-up is overridden here to work on menu_ or do nothing; the other operations reach
 * the same menu through Items.
 */
#include "foundation/menus/ContextualMenu.h"

namespace weft {

ContextualMenu::ContextualMenu() : ContextualMenu(std::make_shared<Menu>()) {}

ContextualMenu::ContextualMenu(std::shared_ptr<Menu> menu) : SMenu(nullptr), menu_(std::move(menu)) {
    // The methods here dereference menu_ without a test, so a null argument is replaced by an
    // empty menu.
    if (!menu_) menu_ = std::make_shared<Menu>();
}

Menu& ContextualMenu::Items() const {
    return *menu_;
}

void ContextualMenu::Clear() {
    menu_->Clear();
}

void ContextualMenu::Add(const std::string& title) {
    // The item gets its own copy of the selector as it stands now.
    menu_->Append(MenuItem::Titled(title, selector_));
}

void ContextualMenu::AddAllowingDuplicates(const std::string& title) {
    Add(title);
}

void ContextualMenu::Select(const std::string&) {}

int ContextualMenu::GetCurrentItem() const {
    return 0;
}

std::string ContextualMenu::Current() const {
    return {};
}

void ContextualMenu::Insert(const std::string& title, int index) {
    menu_->Insert(MenuItem::Titled(title), index);
}

void ContextualMenu::Remove(int index) {
    menu_->Remove(index);
}

void ContextualMenu::SetCurrentItem(int index) {
    if (MenuItem* item = menu_->Item(index)) item->checked = true;
}

void ContextualMenu::Click() {}

void ContextualMenu::SetSelector(const std::string& selector) {
    selector_ = selector;
}

std::shared_ptr<Menu> ContextualMenu::GetMenu() const {
    return menu_;
}

std::shared_ptr<PopupButton> ContextualMenu::GetPopup() const {
    return nullptr;
}

}  // namespace weft
