#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/graphics/SRect.h"
#include "model/nodes/NoteHandle.h"
#include "views/controls/ChangeableWindow.h"
#include "views/controls/Tearable.h"
#include "views/framework/TChangeable.h"

namespace weft {

namespace platform {
class UndoManager;
}

class GetInfoPanels;
class InfoTearOffController;
class KlxInfoPanelController;

// Get Info: facts about one note in a pop-over, a list of nine panels beside the one chosen.
// The chosen panel's name is the document's setting, so the next Get Info opens on it. The
// note is held by handle: once it is deleted the controller shows and writes nothing. As a
// change listener (its detached window's) it updates on every change. Main thread only.
class InfoController : public Tearable, public TChangeable {
public:
    // The width of the pane list beside a panel.
    static constexpr double kListWidth = 170;

    // The pop-over's or window's widgets.
    class Shell {
    public:
        virtual ~Shell() = default;
        // Selects exactly the row of the pane list, telling nobody.
        virtual void showSelectedRow(int row) = 0;
        // The name field, the list's rows and the title show the controller anew.
        virtual void refresh() = 0;
        // Puts the panel's view into the data pane, fading it in; the list keeps its width.
        virtual void showPanel(KlxInfoPanelController& panel) = 0;
        // The data pane's size, for the detached window.
        virtual SRect dataPaneBounds() const = 0;
    };

    explicit InfoController(std::weak_ptr<platform::UndoManager> undoManager);
    ~InfoController() override;
    InfoController(InfoController const&) = delete;
    InfoController& operator=(InfoController const&) = delete;

    void setShell(Shell* shell) { shell_ = shell; }
    // The note to show, set before the pop-over is shown; the detached controller is given it too.
    void forNote(Node* note);
    // The pop-over has come up: the remembered panel is chosen and shown.
    void shown();
    // Shows the agent panel.
    void editAgent();
    void update();

    // None once the note is deleted, hidden first as the user deletes it or destroyed.
    Node* node() const override;
    Hypertext* hypertext() const override;
    std::shared_ptr<platform::UndoManager> undoManager() const { return undoManager_.lock(); }
    GetInfoPanels& panels() const { return *panels_; }
    // The name field's text.
    std::string const& name() const { return name_; }
    KlxInfoPanelController* currentPanel() const { return current_; }

    int selectedPanel() const { return selected_; }
    // Selects exactly the row, which installs its panel.
    void selectRow(int row);
    // The user chose the row in the list.
    void userSelectedRow(int row);
    KlxInfoPanelController* paneForRow(int row) const;
    void installPaneForRow(int row);
    void install(KlxInfoPanelController* panel);
    void rememberPane(int row);
    // The remembered panel's row; 1 without a note.
    int chooseInitialPane();
    int indexOfPanelWithName(std::string const& name) const;
    // "<panel>: <display name>" once a row is selected.
    std::string windowTitle() const;
    // Only a detached window has a title to follow the panel.
    virtual void updateWindowTitle() {}

    // Tearable
    ChangeableWindow* detachedWindow() override;
    std::shared_ptr<InfoTearOffController> const& detachedController() const { return detached_; }
    void willTearOff() override;
    std::optional<SRect> tearOffContentRect() const override;
    void popoverDidClose() override;
    void windowWillClose(ChangeableWindow* window) override;

    // TChangeable
    bool isLayoutNeededFor(Node const*, std::uint64_t) override { return true; }
    bool isUpdateNeededFor(Node const*, std::uint64_t) override { return false; }
    bool isTextUpdateNeededFor(Node const*, std::uint64_t) override { return false; }
    void itemHasMoved() override { update(); }
    void updateGeometry() override { update(); }
    void redraw() override {}
    void redrawText() override {}
    void documentHasChanged() override {}
    void itemOrderHasChanged() override {}
    std::string kind() const override { return "Get Info"; }
    void willDelete(Node const*) override {}

protected:
    Shell* shell() const { return shell_; }
    // Made for the pop-over's controller only: a detached one has none of its own.
    explicit InfoController(std::weak_ptr<platform::UndoManager> undoManager, bool detached);

private:
    friend class InfoTearOffController;

    NoteHandle node_;
    std::weak_ptr<platform::UndoManager> undoManager_;
    std::unique_ptr<GetInfoPanels> panels_;
    std::shared_ptr<InfoTearOffController> detached_;
    Shell* shell_ = nullptr;
    KlxInfoPanelController* current_ = nullptr;
    int selected_ = -1;
    bool tearingOff_ = false;
    std::string name_;
};

// The controller of a Get Info window dragged off its pop-over: its own panels, titled with
// the panel and the note, closed when the note is deleted.
class InfoTearOffController : public InfoController, public std::enable_shared_from_this<InfoTearOffController> {
public:
    // The detached window.
    class Window : public ChangeableWindow {
    public:
        virtual void close() = 0;
    };

    explicit InfoTearOffController(std::weak_ptr<platform::UndoManager> undoManager)
        : InfoController(std::move(undoManager), true) {}

    void setWindow(Window* window) { window_ = window; }
    ChangeableWindow* detachedWindow() override { return window_; }
    // Shows the note on the row the pop-over had.
    void willTearOff(Node* note, int row);
    void updateWindowTitle() override;
    // The window was resized: a data pane of at least 200 by 200 points lays the panel out again.
    void windowDidResize();
    void willDelete(Node const* note) override;

private:
    Window* window_ = nullptr;
};

}  // namespace weft
