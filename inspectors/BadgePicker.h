#pragma once

#include <memory>
#include <string>
#include <vector>

#include "inspectors/BadgePickerIconFinder.h"
#include "inspectors/BadgePickerModel.h"
#include "model/collections/NodeVector.h"

namespace weft {

namespace platform {
class UndoManager;
}

class Node;

// Chooses the badge of the notes, one family of badges at a time: "User", "Classic", then
// each family folder. Opening records the notes' badge, monochrome and size in one undo step,
// so one Undo restores them however often the user chose meanwhile; only the user's choice
// writes them. A pop-over shows it. Main thread only.
class BadgePicker {
public:
    BadgePicker() : finder_(std::make_unique<BadgePickerIconFinder>()) {}

    // Opens for the notes, recording their values with the history.
    void forIn(NodeVector const& notes, std::shared_ptr<platform::UndoManager> const& undoManager);
    void update();
    void setupFamilies();
    // Shows the family's badges, marking the current one without choosing it.
    void showBadgesFor(int family);

    Node* node() const { return nodes_.First(); }
    std::string badge() const;
    int currentFamily();
    int lastFamilyUsed() const;
    // The family whose badges are shown.
    int shownFamily() const { return shownFamily_; }
    std::vector<std::string> const& familyNames() const { return familyNames_; }
    int familyCount() const { return static_cast<int>(familyNames_.size()); }
    int userFamilyCount() const { return userFamilyCount_; }

    // The user chose a family segment; it becomes the document's last family.
    void chooseBadgeFamily(int family);
    // The user chose the cell at the index: its badge, with its family's traits, goes to
    // the notes.
    void choose(int index);
    // The marked cell, -1 for none.
    int selectedIndex() const { return selectedIndex_; }
    std::shared_ptr<BadgePickerModel> selectedItem() const;
    std::vector<std::shared_ptr<BadgePickerModel>> const& iconItems() const { return iconItems_; }

    // Escape closes, keeping what was chosen.
    void cancel() { isCancelled_ = true; }
    bool isCancelled() const { return isCancelled_; }
    void testWith(std::unique_ptr<BadgePickerIconFinder> finder) { finder_ = std::move(finder); }

private:
    void selectionHasChanged();

    std::unique_ptr<BadgePickerIconFinder> finder_;
    NodeVector nodes_;
    std::vector<std::shared_ptr<BadgePickerModel>> iconItems_;
    std::vector<std::string> familyNames_;
    int userFamilyCount_ = 0;
    int shownFamily_ = 1;
    int selectedIndex_ = -1;
    bool isCancelled_ = false;
};

}  // namespace weft
