/*
 * Shows a note's attributes by category and remembers the category and attribute last chosen in
 * the document's settings. awake fills the category table and restores the choice; a change of
 * category then stores its name and reloads the attribute table, whose rows come from
 * attributes(). Selections in that table arrive as notifications, observed from awake or update
 * until willBeRemoved, and selectAttribute stores them.
 */
#include "inspectors/info/KlxAttributeInfoController.h"

#include <algorithm>
#include <cstdint>

#include "formats/settings/NodeSettings.h"
#include "inspectors/info/InfoController.h"
#include "model/attributes/AttributeInfo.h"
#include "model/expressions/ArgList.h"

namespace weft {

KlxAttributeInfoController::KlxAttributeInfoController(InfoController& controller)
    : KlxInfoPanelController(controller) {
    categoryTableController.setController(this);
    attributeTable.setHolder(this);
}

KlxAttributeInfoController::~KlxAttributeInfoController() {
    // The observer's callback captures this panel, so it ends first; the tables then let go of
    // their pointers to the panel before they are destroyed as its members.
    selection_.Reset();
    attributeTable.setHolder(nullptr);
    categoryTableController.setController(nullptr);
}

void KlxAttributeInfoController::awake() {
    Node* note = node();
    categoryTableController.setCategories(note != nullptr ? AttributeInfo(note).Categories()
                                                          : std::vector<std::string>());
    attributeTable.setUndoManager(undoManager());
    // The categories must be in the table by now, because the remembered one is looked up among
    // them.
    chooseInitialCategory();
    observeSelection();
}

void KlxAttributeInfoController::observeSelection() {
    selection_ = platform::NotificationCenter::Default().Observe(
        AttributeView::kSelectedValueNotification,
        [this](platform::Notification const& notice) { selectAttribute(notice); });
}

void KlxAttributeInfoController::update() {
    // Shown again after another panel: what is selected now is remembered again.
    observeSelection();
    attributeTable.reloadData();
    // Follows the reload, since the remembered attribute is searched for among the table's current
    // rows.
    chooseInitialAttribute();
    refreshView();
}

void KlxAttributeInfoController::willBeRemoved() {
    selection_.Reset();
}

std::vector<std::string> KlxAttributeInfoController::attributes() const {
    Node* note = node();
    if (note == nullptr) return {};
    ArgList names;
    for (std::string const& name : AttributeInfo(note).AttributesFor(chosenCategory())) names.Add(name, ';');
    return names.GetList();
}

std::string KlxAttributeInfoController::chosenCategory() const {
    return categoryTableController.categoryAt(categoryTableController.selectedRow());
}

void KlxAttributeInfoController::didChangeCategory() {
    // With an argument the setting is written; without one, as in chooseInitialCategory, it is
    // read.
    if (Node* note = node()) NodeSettings(note).GetInfoCategory(chosenCategory());
    attributeTable.reloadData();
}

void KlxAttributeInfoController::chooseInitialCategory() {
    Node* note = node();
    std::string const remembered = note != nullptr ? NodeSettings(note).GetInfoCategory() : std::string();
    // With nothing remembered the table's selection stays as it is. A remembered category that is
    // no longer listed selects row 0 instead.
    if (remembered.empty()) return;
    auto const& categories = categoryTableController.categories();
    auto found = std::find(categories.begin(), categories.end(), remembered);
    categoryTableController.selectRow(found != categories.end() ? static_cast<int>(found - categories.begin()) : 0);
    chooseInitialAttribute();
}

int KlxAttributeInfoController::rowOfAttribute(std::string const& name) const {
    for (int row = 0; row < attributeTable.numberOfRows(); ++row)
        if (attributeTable.chosenAttribute(row) == name) return row;
    return -1;
}

void KlxAttributeInfoController::chooseInitialAttribute() {
    int const row = rowOfAttribute(NodeSettings(node()).GetInfoSelection());
    // An attribute outside the chosen category has no row here, and the selection is then left
    // alone.
    if (row >= 0) attributeTable.selectRow(row);
}

void KlxAttributeInfoController::selectAttribute(platform::Notification const& notice) {
    // Other attribute tables, such as the one in a detached window, post under the same name. The
    // notice carries its table's address as a number, and only this panel's own table counts.
    if (notice.Number("table") != static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(&attributeTable)))
        return;
    std::string const chosen = attributeTable.chosenAttribute();
    Node* note = node();
    // An empty choice is not stored, so clearing the selection keeps the attribute remembered
    // before.
    if (!chosen.empty() && note != nullptr && NodeFacade(note).Valid()) NodeSettings(note).GetInfoSelection(chosen);
}

void KlxAttributeInfoController::searchFor(std::string const& name) {
    Node* note = node();
    if (note == nullptr || !AttributeInfo(note).Valid()) return;
    auto const& categories = categoryTableController.categories();
    // The name's category is selected first, because rowOfAttribute searches just the rows the
    // table has at that moment. An unlisted category falls back to row 0, and a name still not
    // found leaves the attribute selection alone.
    auto found = std::find(categories.begin(), categories.end(), AttributeInfo(note).GetCategoryFor(name));
    categoryTableController.selectRow(found != categories.end() ? static_cast<int>(found - categories.begin()) : 0);
    int const row = rowOfAttribute(name);
    if (row < 0) return;
    attributeTable.selectRow(row);
    if (shell_ != nullptr) shell_->scrollToAttributeRow(row);
}

std::vector<std::string> KlxAttributeInfoController::completions(std::string const& text, int* selected) const {
    Node* note = node();
    std::vector<std::string> names;
    if (note != nullptr) names = AttributeInfo(note).AttributesStartingWith(text);
    // A single match is preselected as index 0; with no match or several, such as three, the
    // result is -1.
    if (selected != nullptr) *selected = names.size() == 1 ? 0 : -1;
    return names;
}

}  // namespace weft
