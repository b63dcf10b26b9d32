/*
 * Forwards menu calls to a shared pop-up button. Operations that touch the selection go to the
 * button, which keeps its index right; the rest work on the Menu that the virtual Items returns,
 * so a subclass redirects them all by overriding that one method.
 */
#include "foundation/menus/SMenu.h"

namespace weft {

SMenu::SMenu() : popup_(std::make_shared<PopupButton>()) {}

SMenu::SMenu(std::shared_ptr<PopupButton> popup) : popup_(std::move(popup)) {
    if (!popup_) popup_ = std::make_shared<PopupButton>();
}

// Leaves popup_ null, so a subclass using this must override Items and each method that uses
// popup_ directly.
SMenu::SMenu(std::nullptr_t) {}

Menu& SMenu::Items() const {
    return popup_->GetMenu();
}

void SMenu::Clear() {
    popup_->RemoveAllItems();
}

void SMenu::Add(const std::string& title) {
    popup_->AddItem(title);
}

void SMenu::AddAllowingDuplicates(const std::string& title) {
    // Going straight to the menu skips the button's removal of equal titles. Appending at the end
    // moves no item, so the selection needs no change.
    Items().Append(MenuItem::Titled(title));
}

void SMenu::Select(const std::string& title) {
    popup_->SelectItem(title);
}

int SMenu::GetCount() const {
    return Items().Count();
}

int SMenu::GetCurrentItem() const {
    return popup_->SelectedIndex();
}

std::string SMenu::Current() const {
    return popup_->SelectedTitle();
}

std::string SMenu::GetString(int index) const {
    const MenuItem* item = Items().Item(index);
    return item ? item->title : std::string();
}

int SMenu::IndexOf(const std::string& title) const {
    return Items().IndexOf(title);
}

void SMenu::Insert(const std::string& title, int index) {
    popup_->InsertItem(title, index);
}

void SMenu::Remove(int index) {
    popup_->RemoveItem(index);
}

void SMenu::AddSeparator() {
    Items().Append(MenuItem::Separator());
}

void SMenu::SetIcon(int index, cairo_surface_t* image) {
    MenuItem* item = Items().Item(index);
    if (!item) return;
    // The added reference keeps the surface alive after the caller drops its own, and
    // cairo_surface_destroy gives it back when the last copy of the icon goes. A null image
    // removes the icon.
    item->icon = image
                     ? std::shared_ptr<cairo_surface_t>(cairo_surface_reference(image), cairo_surface_destroy)
                     : nullptr;
}

void SMenu::SetCurrentItem(int index) {
    popup_->SelectItem(index);
}

void SMenu::Add(const std::string&, long) {}

void SMenu::SetText(int, const std::string&) {}

bool SMenu::Has(const std::string& title) const {
    return IndexOf(title) >= 0;
}

void SMenu::Enable(int index, bool flag) {
    if (MenuItem* item = Items().Item(index)) item->enabled = flag;
}

bool SMenu::IsEnabled(int index) const {
    const MenuItem* item = Items().Item(index);
    // An index without an item counts as disabled.
    return item && item->enabled;
}

void SMenu::Disable(int index) {
    Enable(index, false);
}

void SMenu::Click() {
    popup_->PerformClick();
}

void SMenu::Italic(int index) {
    if (MenuItem* item = Items().Item(index)) item->italic = true;
}

void SMenu::SetSelector(const std::string&) {}

void SMenu::AutoenableItems(bool flag) {
    Items().SetAutoenablesItems(flag);
}

std::shared_ptr<Menu> SMenu::GetMenu() const {
    return nullptr;
}

std::shared_ptr<PopupButton> SMenu::GetPopup() const {
    return popup_;
}

}  // namespace weft
