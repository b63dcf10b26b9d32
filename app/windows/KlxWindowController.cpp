/*
 * Loads a document window on first need and routes calls between the document, the window's
 * coordinator and the view's controller. window() and setParent() both go through loadWindow(),
 * which runs the loader, binds the parts in windowDidLoad() and shows the first container through
 * showParent(). The two part pointers belong to window_, and closing() clears them while the
 * window may still exist, so methods test them for null before use. Set-up that must not be
 * undoable runs inside withoutHistory().
 */
#include "app/windows/KlxWindowController.h"

#include <utility>

#include "app/windows/WindowDocument.h"
#include "controllers/KlxMapCoordinator.h"
#include "controllers/KlxMapViewController.h"
#include "controllers/commands/KeyCommands.h"
#include "foundation/menus/Menu.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "platform/UndoManager.h"
#include "views/map/KlxMap.h"
#include "views/map/MapParts.h"

namespace weft {

KlxWindowController::KlxWindowController(WindowDocument& document, WindowLoader loader)
    : document_(document), loader_(std::move(loader)) {}

// The pointers are null if closing() has already run, so the coordinator is not told twice.
// window_ is destroyed after this body, thus after the document has heard closed().
KlxWindowController::~KlxWindowController() {
    if (coordinator_ != nullptr) coordinator_->closing();
    coordinator_ = nullptr;
    mapController_ = nullptr;
    document_.closed();
}

Hypertext* KlxWindowController::hypertext() const {
    return document_.hypertext();
}

namespace {

// A tab's or the view's request for a window of its own: the document opens it.
class DocumentWindowOpener : public MapWindowOpener {
public:
    explicit DocumentWindowOpener(WindowDocument& document) : document_(document) {}
    void newWindowFor(ViewState const& state) override { document_.newWindowFor(state); }

private:
    // The document outlives its windows and their views.
    WindowDocument& document_;
};

}  // namespace

// The opener refers to the document and not to this controller, so it still works once this window
// has gone.
std::unique_ptr<MapWindowOpener> KlxWindowController::windowOpener() const {
    return std::make_unique<DocumentWindowOpener>(document_);
}

KlxWindowController::Window* KlxWindowController::window() {
    Hypertext* document = hypertext();
    loadWindow(document != nullptr ? document->Root() : nullptr);
    return window_.get();
}

bool KlxWindowController::loadWindow(Node* parent) {
    // loader_ is emptied before it runs, so a call to window() from inside the loader gets null
    // instead of starting a second load.
    if (window_ != nullptr || !loader_) return false;
    // A loader runs once, even when it gives no window.
    LoadedWindow loaded = std::exchange(loader_, nullptr)(*this);
    window_ = std::move(loaded.window);
    coordinator_ = loaded.coordinator;
    mapController_ = loaded.mapController;
    windowDidLoad(parent);
    return true;
}

void KlxWindowController::showWindow() {
    if (Window* shown = window()) shown->showWindow();
}

void KlxWindowController::windowDidLoad(Node* parent) {
    if (coordinator_ != nullptr) coordinator_->setDocument(&document_);
    if (mapController_ != nullptr) mapController_->setCommandSupply(&document_);
    // Every window of the document edits one history.
    if (KlxMap* map = mapView()) map->setUndoManager(document_.undoManager());
    // Does nothing for a null parent, so a window without a hypertext is still bound and still
    // reported to the document.
    showParent(parent);
    document_.windowDidLoad();
}

// On an unloaded window setParent(A) shows A once, inside loadWindow(), which answers true; a
// later setParent(B) gets false and goes to showParent(). Null only makes sure that the window is
// loaded, with the root as its container.
void KlxWindowController::setParent(Node* note) {
    if (note == nullptr) {
        window();
        return;
    }
    // A window loaded for the container shows it at once: laying out the root first would
    // lay out a large document twice.
    if (!loadWindow(note)) showParent(note);
}

void KlxWindowController::showParent(Node* note) {
    if (coordinator_ == nullptr || note == nullptr) return;
    withoutHistory([this, note] {
        coordinator_->willSetParent(note);
        // Recorded tabs already chose what the window shows.
        if (!coordinator_->restoreTabsForNode(note, static_cast<int>(windowID_)))
            coordinator_->doSetParent(note);
    });
    HypertextFacade(note).DidSetParent();
}

KlxMap* KlxWindowController::mapView() const {
    return mapController_ != nullptr ? mapController_->mapView() : nullptr;
}

// Takes the undo manager off the map while setUp runs, then puts the same one back. Nested calls
// work: the inner one finds and restores null, the outer one the real history. Without a map setUp
// just runs.
void KlxWindowController::withoutHistory(std::function<void()> const& setUp) {
    KlxMap* map = mapView();
    std::shared_ptr<platform::UndoManager> history = map != nullptr ? map->undoManager() : nullptr;
    if (map != nullptr) map->setUndoManager(nullptr);
    setUp();
    if (map != nullptr) map->setUndoManager(history);
}

Node* KlxWindowController::parent() const {
    return coordinator_ != nullptr ? coordinator_->parent() : nullptr;
}

void KlxWindowController::windowDidBecomeMain() {
    document_.setWindowController(this);
    document_.updateStampMenu(hypertext());
}

void KlxWindowController::windowWillClose() {
    // Keeps the controller alive while the document lets it go.
    auto self = shared_from_this();
    // The document comes first, while coordinator() still answers; the closing() below clears it.
    document_.closing(this);
    closing();
}

void KlxWindowController::closing() {
    if (coordinator_ != nullptr) coordinator_->closing();
    coordinator_ = nullptr;
    mapController_ = nullptr;
}

std::vector<TabRequest> KlxWindowController::exportTabs() const {
    return coordinator_ != nullptr ? coordinator_->exportTabs() : std::vector<TabRequest>{};
}

bool KlxWindowController::rulerIsVisible() const {
    KlxMap* map = mapView();
    return map != nullptr && map->rulerIsVisible();
}

// An unloaded window first loads with the root as its container, then the state is applied over
// that.
void KlxWindowController::useViewState(ViewState& state) {
    window();
    if (coordinator_ != nullptr) withoutHistory([this, &state] { coordinator_->useViewState(state); });
}

bool KlxWindowController::openTab(std::string const& viewName, Node* note) {
    return coordinator_ != nullptr && coordinator_->openTab(viewName, note);
}

void KlxWindowController::updateTabs() {
    if (coordinator_ != nullptr) coordinator_->updateTabs();
}

void KlxWindowController::scrollTo(Node* note) {
    if (coordinator_ != nullptr) coordinator_->scrollTo(note);
}

namespace {

// The window's own commands, beside the tab keys' ones.
constexpr std::string_view kPrint = "print:";
constexpr std::string_view kToggleCorvelBar = "toggleCorvelBar:";

}  // namespace

bool KlxWindowController::perform(std::string_view selector, CommandSender const* sender) {
    if (coordinator_ == nullptr) return false;
    if (selector == kPrint) {
        // The coordinator belongs to window_, so the check above covers both.
        window_->print();
    } else if (selector == KeyCommands::kNextTab) {
        coordinator_->nextTab();
    } else if (selector == KeyCommands::kPreviousTab) {
        coordinator_->previousTab();
    } else if (selector == kToggleCorvelBar) {
        coordinator_->toggleCorvelBar();
    } else {
        return mapController_ != nullptr && mapController_->tryToPerform(selector, sender);
    }
    return true;
}

std::optional<bool> KlxWindowController::validateMenuItem(MenuItem& item) {
    // The assignment's value is returned, so this is an answer of false; an empty optional would
    // instead leave the item to the document.
    if (hypertext() == nullptr || coordinator_ == nullptr) return item.enabled = false;
    if (item.action == KeyCommands::kNextTab || item.action == KeyCommands::kPreviousTab ||
        item.action == kPrint)
        return item.enabled = true;
    if (item.action == kToggleCorvelBar) {
        coordinator_->adjustTabBarMenuItem(item);
        return item.enabled = true;
    }
    std::optional<bool> answer =
        mapController_ != nullptr ? mapController_->validateMenuItem(item) : std::nullopt;
    // An empty answer leaves item.enabled as it was, for whoever validates next.
    if (answer) item.enabled = *answer;
    return answer;
}

}  // namespace weft
