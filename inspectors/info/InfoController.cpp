/*
 * Keeps the chosen row, the installed panel and the stored panel name in step for one note, and
 * hands the note to a second controller when the pop-over is torn off. A choice of row runs from
 * selectRow or userSelectedRow through installPaneForRow to install, which swaps the panels, and
 * then to rememberPane. forNote must come before shown, because shown finds the remembered panel
 * through the note's document. Methods ask node() afresh, since the note can be deleted or hidden
 * between two calls.
 */
#include "inspectors/info/InfoController.h"

#include <algorithm>

#include "formats/settings/NodeSettings.h"
#include "inspectors/info/GetInfoPanels.h"
#include "inspectors/info/KlxAttributeInfoController.h"
#include "inspectors/info/KlxInfoPanelController.h"
#include "model/nodes/NodeFacade.h"
#include "views/controls/ChangeableWindow.h"
#include "views/framework/ChangeableView.h"

namespace weft {

namespace {

// The detached window's smallest width and the room its frame adds below the data pane.
constexpr double kMinimumWindowWidth = 600;
constexpr double kExtraWindowHeight = 60;
constexpr double kSmallestLaidOutPane = 200;

}  // namespace

InfoController::InfoController(std::weak_ptr<platform::UndoManager> undoManager)
    : InfoController(undoManager, false) {
    // The detached controller is itself an InfoController. It is made here and not in the
    // two-argument constructor, which it uses, or each one would create another without end.
    detached_ = std::make_shared<InfoTearOffController>(std::move(undoManager));
}

InfoController::InfoController(std::weak_ptr<platform::UndoManager> undoManager, bool)
    : undoManager_(std::move(undoManager)), panels_(std::make_unique<GetInfoPanels>(*this)) {}

InfoController::~InfoController() = default;

void InfoController::forNote(Node* note) {
    node_ = NoteHandle(note);
    if (detached_ != nullptr) detached_->node_ = node_;
    panels_->attributeInfoController().awake();
}

Node* InfoController::node() const {
    Node* note = node_.Get();
    return note != nullptr && !NodeFacade(note).IsHidden() ? note : nullptr;
}

Hypertext* InfoController::hypertext() const {
    Node* note = node();
    return note != nullptr ? NodeFacade(note).GetHypertext() : nullptr;
}

void InfoController::shown() {
    chooseInitialPane();
    update();
}

void InfoController::editAgent() {
    selectRow(0);
}

void InfoController::update() {
    Node* note = node();
    name_ = note != nullptr ? NodeFacade(note).DisplayName() : std::string();
    // After the panels have closed, or without a note, the panel is left alone, but the shell is
    // still refreshed so that the emptied name shows.
    if (current_ != nullptr && !panels_->popoverHasClosed() && note != nullptr) current_->update();
    if (shell_ != nullptr) shell_->refresh();
}

void InfoController::selectRow(int row) {
    // The shell selects the row without telling anyone, so the steps that follow a user's click
    // are run by hand afterwards.
    if (shell_ != nullptr) shell_->showSelectedRow(row);
    userSelectedRow(row);
}

void InfoController::userSelectedRow(int row) {
    // Set before the panel is installed, because install ends by updating the window title, which
    // is built from this row.
    selected_ = row;
    installPaneForRow(row);
    if (shell_ != nullptr) shell_->refresh();
}

KlxInfoPanelController* InfoController::paneForRow(int row) const {
    return panels_->panelAt(row);
}

void InfoController::installPaneForRow(int row) {
    if (row < 0) return;
    install(paneForRow(row));
    rememberPane(row);
}

void InfoController::install(KlxInfoPanelController* panel) {
    // Choosing the installed panel again does nothing here, so it is neither told of a removal nor
    // updated; installPaneForRow still stores its name.
    if (panel == nullptr || node() == nullptr || panel == current_) return;
    if (current_ != nullptr) current_->willBeRemoved();
    if (shell_ != nullptr) shell_->showPanel(*panel);
    current_ = panel;
    panel->update();
    updateWindowTitle();
}

void InfoController::rememberPane(int row) {
    if (Node* note = node()) NodeSettings(note).GetInfoPane(panels_->nameAtIndex(row));
}

int InfoController::chooseInitialPane() {
    Node* note = node();
    // A remembered name that matches no panel gives row 0. Without a note row 1 is selected, but
    // install puts up no panel.
    int const row = note != nullptr ? indexOfPanelWithName(NodeSettings(note).GetInfoPane()) : 1;
    selectRow(row);
    return row;
}

int InfoController::indexOfPanelWithName(std::string const& name) const {
    return panels_->indexOfPanelWithName(name);
}

std::string InfoController::windowTitle() const {
    Node* note = node();
    if (selected_ < 0 || note == nullptr) return {};
    return panels_->nameAtIndex(selected_) + ": " + NodeFacade(note).DisplayName();
}

ChangeableWindow* InfoController::detachedWindow() {
    return detached_ != nullptr ? detached_->detachedWindow() : nullptr;
}

void InfoController::willTearOff() {
    if (detached_ != nullptr) detached_->willTearOff(node(), selected_);
    tearingOff_ = true;
}

std::optional<SRect> InfoController::tearOffContentRect() const {
    SRect const pane = shell_ != nullptr ? shell_->dataPaneBounds() : SRect();
    SRect frame = pane;
    // A pane of 500 by 300 gives a frame of 600 by 360; one 700 wide keeps its width.
    frame.SetHeight(pane.Height() + kExtraWindowHeight);
    frame.SetWidth(std::max(pane.Width(), kMinimumWindowWidth));
    return frame;
}

void InfoController::popoverDidClose() {
    // A pop-over that closes because it was torn off leaves its panels open; windowWillClose
    // closes both sets later.
    if (!tearingOff_) panels_->willClose();
}

void InfoController::windowWillClose(ChangeableWindow*) {
    panels_->willClose();
    if (detached_ != nullptr) detached_->panels_->willClose();
}

}  // namespace weft

namespace weft {

void InfoTearOffController::willTearOff(Node* note, int row) {
    node_ = NoteHandle(note);
    // The view is attached once, and a later tear-off finds it in place. It holds this controller
    // weakly; shared_from_this needs the shared ownership that the pop-over's constructor sets up.
    if (window_ != nullptr && window_->changeable() == nullptr)
        window_->setChangeable(std::make_shared<ChangeableView>(std::weak_ptr<TChangeable>(shared_from_this())));
    // forNote passed the note on but awoke only the pop-over's attribute panel, so this
    // controller's own is set up before a row is selected.
    panels().attributeInfoController().awake();
    selectRow(row);
    updateWindowTitle();
    update();
}

void InfoTearOffController::updateWindowTitle() {
    if (window_ != nullptr && selectedPanel() >= 0) window_->setTitle(windowTitle());
}

void InfoTearOffController::windowDidResize() {
    SRect const pane = shell() != nullptr ? shell()->dataPaneBounds() : SRect();
    if (pane.Width() < kSmallestLaidOutPane || pane.Height() < kSmallestLaidOutPane) return;
    if (KlxInfoPanelController* panel = currentPanel()) panel->resized();
}

void InfoTearOffController::willDelete(Node const* note) {
    // A note being deleted by the user may already be hidden, which makes node() none; that closes
    // the window just as a direct match does.
    Node* shown = node();
    if (window_ != nullptr && (shown == nullptr || shown == note)) window_->close();
}

}  // namespace weft
