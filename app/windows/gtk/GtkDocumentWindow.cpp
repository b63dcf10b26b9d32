/*
 * Assembles a document's GTK window: the map content, a toolbar as title bar, a text area in
 * notebook tabs and a find bar. Make() gives the controller a loader that builds the window later
 * and hands out pointers into its content. The window refers to its controller weakly, since the
 * controller owns the window. A handler follows the keyboard focus into the text panes, and
 * performInTextPane() and validateInTextPane() use what it records to pick who answers a command.
 * Closing goes from the close button to the document and back, and ends in an idle call to the
 * controller.
 */
#include "app/windows/gtk/GtkDocumentWindow.h"

#include <gdkmm/frameclock.h>
#include <glibmm/main.h>
#include <gtkmm/icontheme.h>

#include "app/windows/KlxDocumentWindowValet.h"
#include "app/windows/WindowDocument.h"
#include "app/windows/gtk/GtkMapToolbar.h"
#include "controllers/KlxMapViewController.h"
#include "controllers/RecyclingPool.h"
#include "controllers/commands/CommandSender.h"
#include "foundation/menus/Menu.h"
#include "inspectors/InspectorController.h"
#include "model/document/DocumentObject.h"
#include "model/document/HypertextFacade.h"
#include "textpane/KlxMapTextPane.h"
#include "textpane/KlxTextWindowController.h"
#include "textpane/MapLocatable.h"
#include "textpane/gtk/GtkFindBar.h"
#include "textpane/gtk/GtkTextPane.h"
#include "textpane/gtk/GtkTextWindow.h"
#include "views/errors/KlxErrorViewController.h"
#include "views/errors/gtk/GtkErrorPopover.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"

namespace weft {

std::shared_ptr<KlxWindowController> GtkDocumentWindow::Make(WindowDocument& document, MapServices services) {
    // services is captured by value because the loader runs after Make() has returned.
    return std::make_shared<KlxWindowController>(document, [services](KlxWindowController& controller) {
        auto window = std::make_unique<GtkDocumentWindow>(controller.weak_from_this(), services);
        KlxWindowController::LoadedWindow loaded;
        // Both addresses are taken before the move below, which empties window; the objects
        // themselves stay where they are.
        loaded.coordinator = &window->content().coordinator();
        loaded.mapController = &window->content().controller();
        loaded.window = std::move(window);
        return loaded;
    });
}

GtkDocumentWindow::GtkDocumentWindow(std::weak_ptr<KlxWindowController> controller, MapServices services)
    : controller_(std::move(controller)) {
    // The pane edits the document's history, as the view does.
    auto owner = controller_.lock();
    std::shared_ptr<platform::UndoManager> undo = owner ? owner->document().undoManager() : nullptr;
    content_ = GtkMapWindow::Make(
        *this, std::move(services),
        [this, undo](std::weak_ptr<KlxMap> const& map, Gtk::Box& place) {
            KlxMapTextPane::WindowHooks hooks;
            // content_ is set only when GtkMapWindow::Make() returns, so the hooks look it up when
            // they run.
            hooks.focusMap = [this] { content_->focusMap(); };
            hooks.park = [this](LinkRecord const& record) { content_->parkingSpace().park(&record); };
            textPaneMap_ = std::make_shared<KlxMapTextPane>(map, std::move(hooks));
            auto [notebook, tabs] = GtkTextTabs::Make(textPaneMap_, undo);
            notebook->set_vexpand(true);
            place.append(*notebook);
            joinTextArea(notebook);
            MadeTextTabs made;
            made.tabView = tabs.get();
            made.tabs = std::move(tabs);
            return made;
        },
        ownerParts(owner.get()));
    placeFindBar();
    // The application's menus, above the content.
    set_show_menubar(true);
    property_is_active().signal_changed().connect([this] {
        if (!is_active()) return;
        if (auto controller = controller_.lock()) controller->windowDidBecomeMain();
    });
    // The document hears that the window is on screen once the loop has nothing more pressing
    // after its first frame: the frames that draw what the first one laid out come before.
    signal_realize().connect([this] {
        // The frame clock is there only once the window is realised. The handler disconnects
        // itself, so just the first paint after that counts.
        firstFrame_ = get_frame_clock()->signal_paint().connect(
            [this] {
                firstFrame_.disconnect();
                // The idle call captures no this: the window may have closed before a low-priority
                // call runs, and the destructor does not cancel it.
                Glib::signal_idle().connect_once(
                    [weak = controller_, display = get_display()] {
                        // The icon theme is read at its first look-up: read it while nothing
                        // waits, not at the first switch to a view that shows an icon.
                        Gtk::IconTheme::get_for_display(display)->has_icon("pan-down-symbolic");
                        if (auto controller = weak.lock()) controller->document().windowHasDrawn();
                    },
                    Glib::PRIORITY_LOW);
            },
            true);
    });
    signal_close_request().connect(
        [this] {
            auto controller = controller_.lock();
            // No controller is left to ask, so GTK may close the window itself.
            if (!controller) return false;
            // The document may first ask about unsaved edits; then it lets the controller, and
            // with it this window, go: not from inside the window's own handler.
            controller->document().shouldCloseWindowController(*controller,
                                                               [this, weak = controller_](bool close) {
                                                                   // The answer may come late. A live controller still
                                                                   // owns this window, so testing it first keeps this
                                                                   // from being used after it has gone.
                                                                   if (!close || weak.expired()) return;
                                                                   set_visible(false);
                                                                   Glib::signal_idle().connect_once([weak] {
                                                                       if (auto held = weak.lock())
                                                                           held->windowWillClose();
                                                                   });
                                                               });
            // True stops GTK's own handling, which would close the window before the document has
            // answered.
            return true;
        },
        false);
}

// Runs while the constructor is still making content_, so nothing here may use content_. Without
// an owner just the toolbar's items are filled in.
MapOwnerParts GtkDocumentWindow::ownerParts(KlxWindowController* owner) {
    toolbar_ = Gtk::make_managed<GtkMapToolbar>([this](int segment) {
        CommandSender sender;
        // The chosen segment travels as the sender's tag: segment 2 becomes tag 2, which perform()
        // passes with the selector to the view's controller.
        sender.tag = segment;
        if (auto controller = controller_.lock()) controller->perform(KlxMapViewController::kSelectViewType, &sender);
    });
    set_titlebar(*toolbar_);
    MapOwnerParts parts;
    parts.toolbar = toolbar_->items();
    if (owner != nullptr) {
        parts.recyclingPool = owner->document().recyclingPool();
        parts.windowOpener = owner->windowOpener();
        parts.openInspector = [window = owner->weak_from_this()](std::string const& pane) {
            if (auto controller = window.lock()) InspectorController::sharedInspector()->inspect(pane, controller->hypertext());
        };
    }
    return parts;
}

// Needs content_, so the constructor calls it after GtkMapWindow::Make(). The map is held weakly:
// a request that outlasts the view finds no record and opens no text window.
void GtkDocumentWindow::placeFindBar() {
    std::weak_ptr<KlxMap> map = content_->map().weak_from_this();
    locatable_ = std::make_shared<MapLocatable>(map, [map](Node* note) {
        auto shown = map.lock();
        if (LayoutInfo* record = shown ? shown->InfoFor(note) : nullptr) record->OpenTextWindow();
    });
    findBar_ = std::make_shared<GtkFindBar>(locatable_);
    // The first argument shares ownership with findBar_ but points at the bar inside it, so
    // holding it keeps the whole GtkFindBar alive.
    content_->placeFindBar(std::shared_ptr<WindowFindBar>(findBar_, &findBar_->findBar()), *findBar_);
}

void GtkDocumentWindow::InstallTextWindowOpener() {
    LayoutInfo::SetTextWindowOpener([](Node* note, std::shared_ptr<KlxMapView> const& view) {
        std::shared_ptr<DocumentObject> object = HypertextFacade(note).GetDocument();
        auto* document = dynamic_cast<WindowDocument*>(object.get());
        if (document == nullptr) return;
        std::shared_ptr<TextPaneMap> pane;
        // A view that is no KlxMap leaves pane null; with one, the pane's hooks stay empty, as a
        // separate text window has no map content of its own to focus.
        if (auto map = std::dynamic_pointer_cast<KlxMap>(view))
            pane = std::make_shared<KlxMapTextPane>(map, KlxMapTextPane::WindowHooks{});
        GtkTextWindow::Open(note, std::move(pane), document->undoManager(),
                            dynamic_cast<TextWindowRegistry*>(object.get()));
    });
}

void GtkDocumentWindow::InstallTextWindowReopener() {
    KlxDocumentWindowValet::SetTextWindowReopener(
        [](WindowDocument& document, TextWindowRegistry& registry, UtilityWindowRequest const& request) {
            GtkTextWindow::Reopen(document.hypertext(), request, document.undoManager(), &registry);
        });
}

void GtkDocumentWindow::showTitle(std::string const& name, bool edited) {
    // The desktop's usual mark of unsaved changes.
    Glib::ustring const title = edited ? "*" + name : name;
    // An edited "Notes" shows as "*Notes"; a call that would change nothing leaves the window's
    // title alone.
    if (get_title() != title) set_title(title);
}

void GtkDocumentWindow::storeOwedEdits() {
    // The text area is held weakly, and either pane may be null. Text windows opened on their own
    // are not reached from here.
    auto area = textArea_.lock();
    KlxTextTabs* tabs = area ? area->tabs() : nullptr;
    if (tabs == nullptr) return;
    for (auto const& pane : {tabs->textPaneController(), tabs->weftwanderPaneController()})
        if (pane) pane->storeOwedEdits();
}

GtkDocumentWindow::~GtkDocumentWindow() {
    // Disconnected first: taking down the content can move the focus, and the handlers use members
    // of a window half destroyed.
    followingKeys_.disconnect();
    firstFrame_.disconnect();
    // The view and its controller go before the widgets they use.
    content_.reset();
}

void GtkDocumentWindow::joinTextArea(std::shared_ptr<GtkTextTabs> const& notebook) {
    textArea_ = notebook;
    followingKeys_ = property_focus_widget().signal_changed().connect([this] {
        Gtk::Widget* focus = get_focus();
        Gtk::Widget* child = get_child();
        // An open menu holds the keys outside the content: where they were stays.
        if (focus == nullptr || child == nullptr || !focus->is_ancestor(*child)) return;
        // Focus inside the content but in no text pane, on the map for instance, clears keysPane_;
        // keys_ then keeps its old value, which is read only while keysPane_ can be locked.
        auto area = textArea_.lock();
        auto pane = area ? area->paneAt(*focus) : nullptr;
        keysPane_ = pane;
        if (pane) keys_ = pane->keysAt(*focus).value_or(GtkTextPane::Keys::kElsewhere);
    });
    // One pop-over lists the document's errors, by whichever window's button shows it.
    auto owner = controller_.lock();
    KlxErrorViewController* errors = owner ? owner->document().errors() : nullptr;
    if (errors != nullptr && !errors->HasPopover())
        errors->SetPopover(std::make_shared<GtkErrorPopover>(errors->weak_from_this()));
}

bool GtkDocumentWindow::hasHypertext() const {
    auto owner = controller_.lock();
    return owner && owner->hypertext() != nullptr;
}

bool GtkDocumentWindow::performInTextPane(std::string_view selector) {
    if (!hasHypertext()) return false;
    // The pane that last held the keys comes first; when it is gone or declines, the tabs are
    // asked. False tells the caller that neither took the selector.
    if (auto pane = keysPane_.lock(); pane && pane->tryToPerform(selector, keys_)) return true;
    auto area = textArea_.lock();
    return area && area->tabs() != nullptr && area->tabs()->tryToPerform(selector);
}

std::optional<bool> GtkDocumentWindow::validateInTextPane(MenuItem& item) {
    // Without a hypertext the window's chain disables every item.
    if (!hasHypertext()) return std::nullopt;
    std::optional<MenuItemState> state;
    // Asks in the order performInTextPane() uses, so that a menu item shows the state of the part
    // that would carry it out.
    if (auto pane = keysPane_.lock()) state = pane->validateCommand(item.action, keys_);
    auto area = textArea_.lock();
    if (!state && area && area->tabs() != nullptr) state = area->tabs()->validateCommand(item.action);
    if (!state) return std::nullopt;
    // An empty title means that the item keeps its own.
    if (!state->title.empty()) item.title = state->title;
    item.checked = state->checked;
    item.enabled = state->enabled;
    return state->enabled;
}

}  // namespace weft
