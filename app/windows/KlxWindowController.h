#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/document/VeskaRequests.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class Hypertext;
class KlxMap;
class KlxMapCoordinator;
class KlxMapViewController;
class MapWindowOpener;
class Node;
class ViewState;
class WindowDocument;
struct CommandSender;
struct MenuItem;

// The controller of one document window. It binds the window's coordinator to the document,
// chooses what the window shows first, hands window-level commands to the coordinator or the
// view's controller, and closes the window down in a fixed order. The window is made on first
// need (showing it, or giving it a container or a view state), so that the document can number
// the controller before the window reads its recorded frame and tabs. Main thread only.
class KlxWindowController : public std::enable_shared_from_this<KlxWindowController> {
public:
    // The window itself, as the controller needs it.
    class Window {
    public:
        virtual ~Window() = default;
        virtual void showWindow() = 0;
        virtual bool isVisible() const = 0;
        // Closes the window as its close button does.
        virtual void performClose() = 0;
        // Prints what the window's view shows, through the print dialog.
        virtual void print() = 0;
        // The window's size at the origin, as GTK cannot tell where it is; empty before the
        // window is realised.
        virtual SRect frame() const { return {}; }
        // Has the window's text panes store the text typed into them and not yet written back.
        virtual void storeOwedEdits() {}
    };
    // A loaded window with the parts it owns.
    struct LoadedWindow {
        std::unique_ptr<Window> window;
        KlxMapCoordinator* coordinator = nullptr;
        KlxMapViewController* mapController = nullptr;
    };
    using WindowLoader = std::function<LoadedWindow(KlxWindowController& controller)>;

    KlxWindowController(WindowDocument& document, WindowLoader loader);
    ~KlxWindowController();
    KlxWindowController(KlxWindowController const&) = delete;
    KlxWindowController& operator=(KlxWindowController const&) = delete;

    std::int64_t windowID() const { return windowID_; }
    void setWindowID(std::int64_t id) { windowID_ = id; }
    WindowDocument& document() const { return document_; }
    Hypertext* hypertext() const;
    // What the window's view opens further windows of the document through.
    std::unique_ptr<MapWindowOpener> windowOpener() const;
    KlxMapCoordinator* coordinator() const { return coordinator_; }
    // Loads the window when it has not been.
    Window* window();
    void showWindow();

    // Shows the container: the window's recorded tabs win over it.
    void setParent(Node* note);
    Node* parent() const;

    // Window events.
    void windowDidBecomeMain();
    // The controller's own window is closing.
    void windowWillClose();
    void closing();

    // Saving.
    void storeOwedEdits() {
        if (window_) window_->storeOwedEdits();
    }
    std::vector<TabRequest> exportTabs() const;
    // The window's frame (Window::frame); empty while the window is not made.
    SRect windowFrame() const { return window_ ? window_->frame() : SRect(); }
    bool rulerIsVisible() const;

    // Commands with arguments.
    void useViewState(ViewState& state);
    bool openTab(std::string const& viewName, Node* note);
    void updateTabs();
    void scrollTo(Node* note);
    // An action: printing, the coordinator's own tab commands, else the view's controller;
    // answers whether it was taken.
    bool perform(std::string_view selector, CommandSender const* sender = nullptr);
    // Whether the item is enabled; none when neither the controller nor the view's controller
    // answers its action, so the item is the document's to validate. Without a hypertext every
    // item is disabled.
    std::optional<bool> validateMenuItem(MenuItem& item);

private:
    // Loads the window when it has not been, showing the container; answers whether it did.
    bool loadWindow(Node* parent);
    void windowDidLoad(Node* parent);
    void showParent(Node* note);
    KlxMap* mapView() const;
    // The window's own set-up is no edit of the document: it leaves nothing to undo.
    void withoutHistory(std::function<void()> const& setUp);

    WindowDocument& document_;
    WindowLoader loader_;
    std::int64_t windowID_ = 0;
    KlxMapCoordinator* coordinator_ = nullptr;
    KlxMapViewController* mapController_ = nullptr;
    // Owns the coordinator and the view's controller.
    std::unique_ptr<Window> window_;
};

}  // namespace weft
