/*
 * Connects the shell's table and control panel with the model and the window's coordinator.
 * Choices in the panel become model settings, and cell notices, once matched to this table, are
 * rebuilt as cells and handed to the model. Redraws meet in update, which reloads the table, or
 * only updates the model when there is no table, and which stays quiet while forViewState is
 * loading settings. The table should be set before forViewState, because columns built without one
 * reach no table.
 */
#include "browsers/KlxAttributeBrowserController.h"

#include "browsers/AttributeBrowserTable.h"
#include "browsers/KlxAttributeBrowserCellView.h"
#include "browsers/KlxAttributeBrowserColumnManager.h"
#include "browsers/KlxAttributeBrowserDataSource.h"
#include "browsers/KlxAttributeBrowserModel.h"
#include "browsers/KlxAttributeBrowserTableDelegate.h"
#include "controllers/MapCoordinator.h"
#include "model/changes/StChanges.h"
#include "views/framework/ViewState.h"
#include "views/map/WebAddress.h"

namespace weft {

namespace {

// A static inside a function is built on first use, so an exporter can be installed during
// start-up whatever order the files are initialised in. It is shared by all controllers.
KlxAttributeBrowserController::Exporter& InstalledExporter() {
    static KlxAttributeBrowserController::Exporter exporter;
    return exporter;
}

}  // namespace

void KlxAttributeBrowserController::InstallExporter(Exporter exporter) {
    InstalledExporter() = std::move(exporter);
}

KlxAttributeBrowserController::KlxAttributeBrowserController(
    MapCoordinator* coordinator, std::function<std::shared_ptr<platform::UndoManager>()> undoManager)
    : coordinator_(coordinator),
      undoManager_(std::move(undoManager)),
      model_(std::make_shared<KlxAttributeBrowserModel>()) {
    model_->setController(this);
    model_->setNeedsSort(true);
    // The pickers are given a bare pointer to the model, which outlives them because model_ is
    // declared before them and so destroyed after them.
    sortAttributePicker_.setCategoryButton(panel_.sortCategoryButton);
    sortAttributePicker_.setAttributeButton(panel_.sortAttributeButton);
    sortAttributePicker_.setModel(model_.get());
    attributePicker_.setCategoryButton(panel_.categoryButton);
    attributePicker_.setAttributeButton(panel_.attributeButton);
    attributePicker_.setModel(model_.get());
}

KlxAttributeBrowserController::~KlxAttributeBrowserController() {
    // The observers capture this, so they are dropped before anything else is torn down. The model
    // is shared and may live on in other hands, so it must also forget its controller.
    observations_.clear();
    model_->setController(nullptr);
}

void KlxAttributeBrowserController::setTable(AttributeBrowserTable* table) {
    table_ = table;
    observeCells();
}

void KlxAttributeBrowserController::observeCells() {
    // Dropping the earlier observers first keeps a second setTable from having each edit handled
    // twice; a null table simply ends the listening.
    observations_.clear();
    if (table_ == nullptr) return;
    auto& center = platform::NotificationCenter::Default();
    auto observe = [this, &center](std::string const& name, void (KlxAttributeBrowserController::*handle)(
                                                                platform::Notification const&)) {
        observations_.push_back(center.Observe(name, [this, handle](platform::Notification const& notice) {
            // The notification centre is shared, so notices from the cells of other browsers
            // arrive here too and must be passed over.
            if (ours(notice)) (this->*handle)(notice);
        }));
    };
    observe(AttributeBrowserCheckboxNotification, &KlxAttributeBrowserController::checkboxClick);
    observe(AttributeBrowserTextEditedNotification, &KlxAttributeBrowserController::edited);
    observe(AttributeBrowserColorNotification, &KlxAttributeBrowserController::changeColorX);
    observe(AttributeBrowserListEditedNotification, &KlxAttributeBrowserController::editedList);
    // This one is registered by hand because urlButton returns an address instead of acting on the
    // notice. Nothing opens until the shell has installed an opener.
    observations_.push_back(center.Observe(AttributeBrowserURLNotification, [this](platform::Notification const& notice) {
        if (!ours(notice)) return;
        std::string const address = urlButton(notice);
        if (!address.empty() && openURL_) openURL_(address);
    }));
}

bool KlxAttributeBrowserController::ours(platform::Notification const& notice) const {
    // Tables are compared by number, as that is what a notice carries. Without a table no notice
    // is ours.
    return table_ != nullptr && notice.Number("table") == table_->tableID();
}

std::shared_ptr<platform::UndoManager> KlxAttributeBrowserController::undoManager() const {
    return undoManager_ ? undoManager_() : nullptr;
}

ViewState* KlxAttributeBrowserController::viewState() const {
    return model_->viewState();
}

Node* KlxAttributeBrowserController::node() const {
    return viewState() != nullptr ? viewState()->parent() : nullptr;
}

Hypertext* KlxAttributeBrowserController::hypertext() const {
    return model_->hypertext();
}

std::string KlxAttributeBrowserController::dragFlavor() {
    return std::string(platform::kIdentifierPrefix) + ".tableDrag";
}

KlxAttributeBrowserDataSource& KlxAttributeBrowserController::dataSource() {
    // Made on the first request and then kept, so the returned reference holds for as long as the
    // controller does.
    if (!dataSource_) dataSource_ = std::make_unique<KlxAttributeBrowserDataSource>(this);
    return *dataSource_;
}

KlxAttributeBrowserTableDelegate& KlxAttributeBrowserController::tableDelegate() {
    if (!tableDelegate_) tableDelegate_ = std::make_unique<KlxAttributeBrowserTableDelegate>(this);
    return *tableDelegate_;
}

void KlxAttributeBrowserController::forViewState(ViewState& state) {
    // Each setting read back would regroup and refill the table; it is done once, at the end.
    binding_ = true;
    // The model must be bound first, since the steps below reach the view state through it, the
    // column manager included.
    model_->bindTo(state);
    setupColumns();
    setupAttribute();
    setupQuery();
    setupAction();
    setupSortDirection();
    updateSummary();
    // The flag has to drop before update, which returns at once while it is set. The selection
    // comes last because it is looked up by row, and the rows are settled only after the sort and
    // reload.
    binding_ = false;
    model_->setNeedsSort(true);
    update();
    select(state.selection());
}

void KlxAttributeBrowserController::doChanges() {
    // The flag goes up before the update is requested, so it is already set whenever the
    // background work starts.
    model_->setNeedsSort(true);
    model_->updateInBackground();
}

Node* KlxAttributeBrowserController::nodeAtRow(long row) const {
    // A negative row is stopped here; a row past the end is left to the model.
    return row >= 0 ? model_->nodeForRow(row) : nullptr;
}

void KlxAttributeBrowserController::willClose() {
    // The controller can be called after this: with both pointers null, later calls skip the
    // coordinator and the table, and update falls back to the model alone.
    coordinator_ = nullptr;
    observations_.clear();
    table_ = nullptr;
}

void KlxAttributeBrowserController::update() {
    if (binding_) return;
    if (table_ == nullptr) {
        model_->update();
        return;
    }
    // The selection is carried over the reload by row number. If row 7 was selected and only 5
    // rows remain, selectRow ignores it.
    long const selected = table_->selectedRow();
    table_->reloadData();
    selectRow(selected);
}

void KlxAttributeBrowserController::updateViewState() {
    // Loading a view state holds back only the redraw in update; the coordinator is still told,
    // for example of a column string repaired during setupColumns.
    if (coordinator_ != nullptr) coordinator_->updateViewState(viewState());
    update();
}

void KlxAttributeBrowserController::selectRow(long row) {
    if (table_ == nullptr || row < 0 || row >= table_->numberOfRows()) return;
    table_->selectRow(row);
}

void KlxAttributeBrowserController::selectNode(Node* note) {
    // A note without a row gives -1, which selectRow ignores. A note held by several categories is
    // selected at its first row only.
    if (note != nullptr) selectRow(model_->rowForNode(note));
}

void KlxAttributeBrowserController::select(NodeVector const& notes) {
    for (Node* note : notes) selectNode(note);
}

void KlxAttributeBrowserController::clearSelection() {
    if (table_ != nullptr) table_->clearSelection();
}

void KlxAttributeBrowserController::setColumnString(std::string const& text) {
    if (viewState() == nullptr) return;
    viewState()->setColumnString(text);
    updateViewState();
}

void KlxAttributeBrowserController::panelChanged() {
    if (panelChanged_) panelChanged_();
}

void KlxAttributeBrowserController::discloseControls(bool open) {
    panel_.disclosed = open;
    panel_.controlPanelHeight = open ? kOpenPanelHeight : kClosedPanelHeight;
    panelChanged();
}

void KlxAttributeBrowserController::chosenCategory() {
    // The order matters: the picker takes in the new category, the model then updates the
    // attributes for it, and the attribute now showing in the button is applied as if the user had
    // chosen it. The sort category below works the same way.
    attributePicker_.categoryHasChanged();
    model_->updateAttributes(attributePicker_);
    chosenAttribute();
}

void KlxAttributeBrowserController::chosenAttribute() {
    attributePicker_.attributeHasChanged();
    std::string const title = panel_.attributeButton->SelectedTitle();
    // An empty title means there is nothing to choose, and the model keeps the attribute it has.
    if (!title.empty()) model_->setAttribute(title);
}

void KlxAttributeBrowserController::chosenSortCategory() {
    sortAttributePicker_.categoryHasChanged();
    model_->updateSortAttributes(sortAttributePicker_);
    chosenSortAttribute();
}

void KlxAttributeBrowserController::chosenSortAttribute() {
    sortAttributePicker_.attributeHasChanged();
    std::string const title = panel_.sortAttributeButton->SelectedTitle();
    if (!title.empty()) model_->setSortAttribute(title);
}

void KlxAttributeBrowserController::changeSorting(bool descending) {
    panel_.sortDescending = descending;
    model_->changeSorting(descending);
}

void KlxAttributeBrowserController::chosenContainer() {
    PopupButton const& button = *panel_.containerButton;
    // The first entry stands for the root whatever its title says; the title of any other entry is
    // itself the container passed on.
    if (button.SelectedIndex() == 0) {
        model_->setContainer("/");
    } else if (!button.SelectedTitle().empty()) {
        model_->setContainer(button.SelectedTitle());
    }
    if (coordinator_ != nullptr) coordinator_->viewStateHasChanged(viewState());
}

void KlxAttributeBrowserController::chosenSummaryAttribute() {
    std::string const title = panel_.summaryAttributeButton->SelectedTitle();
    if (!title.empty()) model_->setSummaryAttribute(title);
    // A new summary attribute refreshes both summary buttons, while a new method leaves them as
    // they are.
    updateSummary();
    if (coordinator_ != nullptr) coordinator_->viewStateHasChanged(viewState());
}

void KlxAttributeBrowserController::chosenSummaryMethod() {
    std::string const title = panel_.summaryMethodButton->SelectedTitle();
    if (!title.empty()) model_->setSummaryMethod(title);
    if (coordinator_ != nullptr) coordinator_->viewStateHasChanged(viewState());
}

void KlxAttributeBrowserController::exportAttributeBrowser() {
    // Without an installed exporter nothing happens, and the export text is not even built.
    if (InstalledExporter()) InstalledExporter()(hypertext(), model_->exportString());
}

void KlxAttributeBrowserController::setupColumns() {
    // A manager is made for each call because it reads the column string only in its constructor;
    // a new string must therefore be in the view state before this runs.
    KlxAttributeBrowserColumnManager(this).setupColumns();
}

void KlxAttributeBrowserController::setupAttribute() {
    // Each picker learns the model's present category and attribute before it is handed to the
    // updates below, which work from it.
    attributePicker_.setCategory(model_->category());
    attributePicker_.setAttribute(model_->attribute());
    sortAttributePicker_.setCategory(model_->sortCategory());
    sortAttributePicker_.setAttribute(model_->sortAttribute());
    updateCategories();
    updateAttributes();
    updateContainer();
}

void KlxAttributeBrowserController::updateCategories() {
    model_->updateAttributeCategoryButton(attributePicker_);
    model_->updateSortAttributeCategoryButton(sortAttributePicker_);
    panelChanged();
}

void KlxAttributeBrowserController::updateAttributes() {
    model_->updateAttributes(attributePicker_);
    model_->updateSortAttributes(sortAttributePicker_);
    panelChanged();
}

void KlxAttributeBrowserController::updateContainer() {
    model_->updateContainer(*panel_.containerButton);
    panelChanged();
}

void KlxAttributeBrowserController::updateSummary() {
    model_->updateSummary(*panel_.summaryAttributeButton, *panel_.summaryMethodButton);
    panelChanged();
}

void KlxAttributeBrowserController::setupSortDirection() {
    // Without a view state the panel shows ascending order.
    panel_.sortDescending = viewState() != nullptr && viewState()->sortDirection();
    panelChanged();
}

void KlxAttributeBrowserController::setupQuery() {
    panel_.queryTitle = model_->queryLabel();
    panelChanged();
}

void KlxAttributeBrowserController::setupAction() {
    panel_.actionTitle = model_->actionLabel();
    panelChanged();
}

std::string KlxAttributeBrowserController::getQuery() const {
    return model_->query();
}

std::string KlxAttributeBrowserController::getAction() const {
    return model_->action();
}

std::string KlxAttributeBrowserController::getQueryLabel() const {
    return model_->queryLabel();
}

std::string KlxAttributeBrowserController::getActionLabel() const {
    return model_->actionLabel();
}

void KlxAttributeBrowserController::setQuery(std::string const& query, std::string const& label) {
    // The label must be in the model before setupQuery, which reads it back for the panel's title.
    model_->setQueryLabel(label);
    model_->setQuery(query);
    setupQuery();
    // Another query can pick other notes, so the grouping is marked stale before updateViewState
    // redraws the table.
    model_->setNeedsSort(true);
    updateViewState();
    update();
}

void KlxAttributeBrowserController::setAction(std::string const& action, std::string const& label) {
    model_->setActionLabel(label);
    model_->setAction(action);
    setupAction();
    model_->setNeedsSort(true);
    updateViewState();
    update();
}

void KlxAttributeBrowserController::attributePicker(std::string const& columns) {
    // The string is stored first because setupColumns reads it back from the view state; the other
    // way round, the old columns would be built again.
    setColumnString(columns);
    setupColumns();
    updateSummary();
    update();
}

void KlxAttributeBrowserController::changedColumn() {
    // The live columns are written out and applied again, so the table ends up with the rounded
    // widths that were stored: a column dragged to 120.4 comes back as 120.
    attributePicker(KlxAttributeBrowserColumnManager(this).toString());
}

void KlxAttributeBrowserController::changeFont(FontChoice const& choice) {
    model_->changeFont(choice);
}

void KlxAttributeBrowserController::applyStamp(std::string const& name) {
    model_->applyStamp(name);
}

void KlxAttributeBrowserController::ignoreMouseDuringPopover() {
    model_->setIgnoreClicks(true);
}

void KlxAttributeBrowserController::popoverDismissed() {
    model_->setIgnoreClicks(false);
}

void KlxAttributeBrowserController::checkboxClick(platform::Notification const& notice) {
    model_->booleanEdited(KlxAttributeBrowserCellView::FromNotice(notice));
}

void KlxAttributeBrowserController::edited(platform::Notification const& notice) {
    // The batch is a named object so that it lasts until the handler returns and spans the whole
    // edit; an unnamed temporary would end on this line.
    StChanges const batch(hypertext());
    model_->textEdited(KlxAttributeBrowserCellView::FromNotice(notice));
}

void KlxAttributeBrowserController::changeColorX(platform::Notification const& notice) {
    model_->colorEdited(KlxAttributeBrowserCellView::FromNotice(notice));
}

void KlxAttributeBrowserController::editedList(platform::Notification const& notice) {
    model_->listEdited(KlxAttributeBrowserCellView::FromNotice(notice));
}

std::string KlxAttributeBrowserController::urlButton(platform::Notification const& notice) const {
    std::string const address = notice.Text("text");
    // A refused address comes back as an empty string, which the observer in observeCells takes as
    // nothing to open.
    return IsWebAddress(address) ? address : std::string();
}

}  // namespace weft
