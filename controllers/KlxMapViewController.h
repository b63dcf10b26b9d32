#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/notes/KlxActor.h"
#include "controllers/KlxMapViewControllerParts.h"
#include "controllers/Tellable.h"
#include "controllers/commands/Actionable.h"
#include "controllers/commands/CommandSupply.h"
#include "controllers/commands/KlxMapViewActions.h"
#include "controllers/linking/KlxLinkTracker.h"
#include "controllers/linking/KlxMapViewLinkWidgetTracker.h"
#include "model/nodes/NoteHandle.h"
#include "views/map/MapParts.h"

namespace weft {

class MapCoordinator;
class MapItemController;

// The controller of a document window's view, whatever its view type: it stands right behind
// the view in the chain of handlers, turns the view's keys, background clicks and wheel into
// commands, runs every command by its selector through the view's command registry, keeps
// selection changes undoable and places the notes made from menus and the Return key. It is
// the actor the note-making edits tell of their notes, and the target of its typer. Main thread
// only.
class KlxMapViewController : public MapViewController, public Actionable, public KlxActor, public Tellable {
public:
    static constexpr double kScrollSettle = 0.15;
    // A background press that moves less than this many points is a click.
    static constexpr double kClickDistance = 5.0;

    // Asserts the main thread; makes the registry of commands for itself.
    explicit KlxMapViewController(KlxMapViewControllerParts parts);
    ~KlxMapViewController() override;
    KlxMapViewController(KlxMapViewController const&) = delete;
    KlxMapViewController& operator=(KlxMapViewController const&) = delete;

    // The selectors every controller answers, whether or not a command is registered.
    static std::vector<std::string_view> const& commandSelectors();

    // Connects the view: the coordinator gets it, the commands are registered anew and the
    // controller stands behind the view.
    void setMapView(std::shared_ptr<KlxMap> const& map);
    KlxMapViewActions& actions() { return *actions_; }

    // Command dispatch: the command registered for the selector runs; then, whatever it did,
    // the contextual-menu flag clears and the document counts a change.
    void perform(std::string_view selector, CommandSender const* sender = nullptr);
    // The view-type control's command: the segment is the sender's tag.
    static constexpr std::string_view kSelectViewType = "selectViewType:";
    // Also the view-type switches ("becomeMap:" ...), kSelectViewType, and kCancelOperation,
    // which go to the coordinator.
    bool tryToPerform(std::string_view selector, CommandSender const* sender) override;
    std::optional<bool> validateMenuItem(MenuItem& item) override;

    // Input.
    bool keyDown(KeyEvent const& event) override;
    bool mouseDown(MouseEvent const& event) override;
    bool mouseDragged(MouseEvent const& event) override;
    bool mouseUp(MouseEvent const& event) override;
    // Leaves the scrolling itself to the scrolled window: answers false.
    bool scrollWheel(ScrollEvent const& event) override;
    void flagsChanged(Modifiers const& held) override;

    // Pop-overs: clicks on the view are ignored from the opening until the closing.
    void ignoreClicksDuringPopover() override { ignoreClicks_ = true; }
    void popoverDismissed() { ignoreClicks_ = false; }
    bool ignoreClicks() const { return ignoreClicks_; }

    // Selection.
    bool hasSelection() const { return !selectedNotes().empty(); }
    // Undoable as "Select".
    void select(Node* note, bool extend);

    // Note creation.
    // Makes a note next to the selection, placed by the keys held with Return.
    void createNewNote(KeyEvent const& event);
    void DidCreate(Node* note, bool editName) override;
    // The actor handed to the edits: it outlives the controller harmlessly.
    std::shared_ptr<KlxActor> actor() const;

    // What a link dragged out of the view's link widget reports to; it answers nothing once
    // the controller has gone.
    std::shared_ptr<LinkTrackerHost> linkTrackerHost() const { return linkDrags_; }

    SPoint menuLocal() const { return menuLocal_; }
    bool isTrackingLink() const { return isTrackingLink_; }
    void documentHasChanged();
    void updateHints();
    NodeVector expandedNotes() const;
    void closeEditingSession();

    // MapViewController.
    void viewStateHasChanged(ViewState* state) override;
    void needsBackdrop(bool flag) override;
    void updateBackdrop() override;
    void updateBackdrop(bool flag) override;
    void useAttributeBrowser(bool flag) override;
    Node* dragging() const override;
    void setDragging(Node* note) override;
    bool dragScrolling() const override;
    void setDragScrolling(bool flag);
    bool trackingLink() const override { return isTrackingLink_; }
    void drawMarquee(DC& dc) override;
    void willSetParent() override;
    void didSetParent() override;
    void updateCurrentThumbnail() override;
    void didSelectTextTabAtIndex(std::int64_t index) override;
    void willRestoreViewState(ViewState& state) override;
    double splitViewRatio() const override;
    void splitViewDidResize() override;
    void attributesHaveChanged() override;
    void updateExpansionState() override;
    int draggingEntered(DropData const& drop) override;
    bool performDragOperation(DropData const& drop) override;
    void concludeDragOperation(DropData const& drop) override;
    void draggingExited() override;
    void dontTrackLink() override;
    void setMenuPos(SPoint const& point) override { menuPos_ = point; }
    void setMenuLocal(SPoint const& point) override { menuLocal_ = point; }
    void setUsingContextualMenu(bool flag) override { usingContextualMenu_ = flag; }
    void showErrors() override;
    void editBackground() override;
    void moveUp() override;
    void moveDown() override;
    void renamed(Node* note) override;
    void resized(Node* note) override;
    void willDelete(Node const* note) override;
    // True while a pop-over keeps clicks off the view.
    bool ignoreMouseDuringPopover() const override { return ignoreClicks_; }
    bool windowIsFirstResponder() const override { return false; }
    Responder* textFirstResponder() const override { return nullptr; }
    std::string chosenCursor() const override;
    void addParkingSpace(KlxParkingSpaceView* space) override;
    Node* attributeBrowserNodeAt(SPoint const& point) const override;
    Node* treemapNodeAt(SPoint const& point) const override;
    void willUpdateLayout() override;
    bool isTest() const override { return isTest_; }
    void runCommand(std::string_view selector) override { perform(selector); }
    void cancelOperation() override { tryToPerform(kCancelOperation, nullptr); }
    void setIgnoreClicks(bool flag) override { ignoreClicks_ = flag; }

    // Actionable.
    Hypertext* hypertext() const override;
    Node* selectedNote() const override;
    NodeVector selectedNotes() const override;
    SPoint menuPos() const override { return menuPos_; }
    bool usingContextualMenu() const override { return usingContextualMenu_; }
    Node* parent() const override;
    void setParent(Node* note) override;
    LayoutInfo* infoFor(Node const* note) const override;
    KlxMap* mapView() const override;
    MapCoordinator* coordinator() const override { return coordinator_.get(); }
    // The window's; without one, a private one made on first need and kept.
    std::shared_ptr<platform::UndoManager> undoManager() const override;
    // Undoably: undo shows the former container again.
    void focusOn(Node* note) override;
    void viewStateHasChanged() override { viewStateHasChanged(viewState()); }
    // Undoable as "Select".
    void select(Node* note) override;
    void clearSelection() override;
    double margin() const override;
    std::shared_ptr<KlxActor> mapViewController() const override { return actor(); }
    Node* menuClickNote() const override;
    // The parts' panels, else the supply's; the rest from the supply, empty without one.
    MapPanels* panels() const override;
    ExportingDocument* exportingDocument() const override;
    SPoint openTextWindow(Node* note, SPoint const& cascadeFrom) override;
    std::unique_ptr<TemplateMaker> builtInTemplates() const override;
    // The window's document supplies what the commands reach beyond the window.
    void setCommandSupply(CommandSupply* supply) { supply_ = supply; }
    LinkInfo* currentLink() const override { return currentLink_; }
    void setCurrentLink(LinkInfo* link) override { currentLink_ = link; }

    // Tellable: the typed prefix is the backdrop's message; a pause selects the note it names.
    void setTypeahead(Typeaheader*) override {}
    void showTypeahead() override;
    void doTypeahead() override;
    void handleBackspace() override {}
    void clearTypeahead() override {}

private:
    class ActorLink;
    class LinkWidgets;
    class LinkDrags;

    ViewState* viewState() const;
    SPoint mapPointFor(SPoint const& viewPoint) const;
    bool answers(std::string_view selector) const;
    bool switchView(std::string_view selector, CommandSender const* sender);
    // The item of the selected note outside a treemap, which takes Get Info first.
    MapItemController* selectedItem() const;
    void registerActions();
    void selectUndoably(NodeVector const& after);
    void treemapMouseDown(MouseEvent const& event);
    void scheduleScrollTimer(double seconds);
    void scrollTimerFired();
    // The note and its container are told to the document once change notices count again.
    void reportCreated();

    bool ignoreClicks_ = false;
    bool usingContextualMenu_ = false;
    bool isTrackingLink_ = false;
    bool isTest_ = false;
    std::weak_ptr<KlxMap> mapView_;
    MapServices services_;
    std::unique_ptr<MapCoordinator> coordinator_;
    std::unique_ptr<MapTyper> typer_;
    std::unique_ptr<MapMarquee> marquee_;
    std::unique_ptr<MapCursorChooser> mapCursor_;
    std::unique_ptr<MapDragPolicy> dragPolicy_;
    MapTextPane* textPane_;
    MapCommandHelper* commandHelper_;
    NoteCreator noteCreator_;
    std::function<void(std::string const&)> openInspector_;
    MapPanels* panels_;
    CommandSupply* supply_ = nullptr;
    // Set only while a link widget's release opens the link browser.
    LinkInfo* currentLink_ = nullptr;
    mutable std::shared_ptr<platform::UndoManager> undoManagerForTesting_;
    std::unique_ptr<KlxMapViewActions> actions_;
    std::unique_ptr<LinkWidgetController> linkWidgets_;
    std::unique_ptr<KlxMapViewLinkWidgetTracker> linkWidgetTracker_;
    LinkPopoverOpener openLinkPopover_;
    std::shared_ptr<LinkTrackerHost> linkDrags_;
    std::shared_ptr<ActorLink> actorLink_;
    SPoint menuPos_;
    SPoint menuLocal_;
    // The wheel's settle timer: pending until the deadline has passed without a new event.
    bool scrollTimerPending_ = false;
    double scrollDeadline_ = 0;
    // Notes made while change notices were ignored, reported once they count again.
    std::vector<NoteHandle> created_;
    // Timers and undo steps hold it weakly: none runs once the controller has gone.
    std::shared_ptr<KlxMapViewController*> alive_;
};

}  // namespace weft
