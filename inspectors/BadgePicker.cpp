/*
 * Lists the badges of one family at a time and stores the chosen one on a set of notes. forIn()
 * must come first, as it supplies the notes and loads the lists; choose() then writes the badge
 * with its monochrome and size settings. Item 0 stands for no badge, so the finder's badge i is
 * item i + 1.
 */
#include "inspectors/BadgePicker.h"

#include "actions/undo/UndoableAttributeBundle.h"
#include "formats/settings/NodeSettings.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

void BadgePicker::forIn(NodeVector const& notes, std::shared_ptr<platform::UndoManager> const& undoManager) {
    nodes_ = notes;
    isCancelled_ = false;
    // The undo step is recorded here, before any choice, so selectionHasChanged() writes without
    // adding one.
    if (!nodes_.empty() && undoManager != nullptr)
        UndoableAttributeBundle::UndoFor(nodes_, undoManager, {"Badge", "BadgeMonochrome", "BadgeSize"},
                                         "Change Badge");
    update();
}

void BadgePicker::update() {
    setupFamilies();
    showBadgesFor(currentFamily());
}

void BadgePicker::setupFamilies() {
    int const user = finder_->userFolders();
    int const builtIn = finder_->builtInFolders();
    // The order fixes the family numbers given to the finder: with 2 user folders and 3 built-in
    // ones, they take 2 to 3 and 4 to 6.
    familyNames_ = {"User", "Classic"};
    for (int i = 0; i < user; ++i) familyNames_.push_back(finder_->userFolderName(i));
    for (int i = 0; i < builtIn; ++i) familyNames_.push_back(finder_->builtInFolderName(i));
    userFamilyCount_ = user;
}

std::string BadgePicker::badge() const {
    Node* note = node();
    return note != nullptr ? NodeFacade(note).GetString("Badge") : std::string();
}

int BadgePicker::lastFamilyUsed() const {
    Node* note = node();
    // The 16-bit cast reads 65535 as -1. That, or a number past the present families, falls back
    // to 1, "Classic".
    long const family = note != nullptr ? static_cast<std::int16_t>(NodeSettings(note).LastBadgeFamily()) : 1;
    return family >= 0 && family < familyCount() ? static_cast<int>(family) : 1;
}

int BadgePicker::currentFamily() {
    if (node() == nullptr) return 1;
    std::string const name = badge();
    if (name.empty()) return lastFamilyUsed();
    // The lowest-numbered family wins when several hold a badge of this name.
    for (int family = 0; family < familyCount(); ++family)
        if (finder_->familyHasBadge(family, name)) return family;
    return 1;
}

void BadgePicker::chooseBadgeFamily(int family) {
    if (Node* note = node()) NodeSettings(note).LastBadgeFamily(family);
    showBadgesFor(family);
}

void BadgePicker::showBadgesFor(int family) {
    shownFamily_ = family;
    std::string const current = badge();
    iconItems_.clear();
    iconItems_.push_back(std::make_shared<BadgePickerModel>());
    // Stays -1 when the note has no badge or its badge belongs to another family.
    selectedIndex_ = -1;
    int const count = finder_->badgeCountForFamily(family);
    for (int i = 0; i < count; ++i) {
        std::string name = finder_->badgeNameAtIndex(i, family);
        if (!current.empty() && name == current) selectedIndex_ = i + 1;
        iconItems_.push_back(std::make_shared<BadgePickerModel>(std::move(name)));
    }
}

std::shared_ptr<BadgePickerModel> BadgePicker::selectedItem() const {
    return selectedIndex_ >= 0 && selectedIndex_ < static_cast<int>(iconItems_.size())
               ? iconItems_[static_cast<std::size_t>(selectedIndex_)]
               : nullptr;
}

void BadgePicker::choose(int index) {
    if (index < 0 || index >= static_cast<int>(iconItems_.size())) return;
    selectedIndex_ = index;
    selectionHasChanged();
}

// Needs a valid index, which choose() has checked; with -1, selectedItem() is null.
void BadgePicker::selectionHasChanged() {
    if (nodes_.empty()) return;
    if (selectedIndex_ == 0)
        nodes_.Remove("Badge");
    else
        nodes_.Set("Badge", selectedItem()->name());
    // Worked out from the badge just written, so this must follow the write.
    int const family = currentFamily();
    nodes_.SetBoolean("BadgeMonochrome", finder_->isMonochrome(family));
    int const size = finder_->isOversize(family);
    if (size != 0)
        nodes_.SetLong("BadgeSize", size);
    else
        nodes_.Remove("BadgeSize");
}

}  // namespace weft
