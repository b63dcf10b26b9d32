#pragma once

#include <memory>

namespace weft {

namespace platform {
class UndoManager;
}

class Hypertext;
class InfoController;
class Node;

// The base of the Get Info panels: each asks its hosting controller for the note, which is
// none once the note was deleted, so a panel left open then shows and writes nothing. Main
// thread only.
class KlxInfoPanelController {
public:
    // The panel's widget, which shows the controls' state again after each update.
    class View {
    public:
        virtual ~View() = default;
        virtual void refresh() = 0;
    };

    explicit KlxInfoPanelController(InfoController& controller) : infoController_(controller) {}
    virtual ~KlxInfoPanelController() = default;
    KlxInfoPanelController(KlxInfoPanelController const&) = delete;
    KlxInfoPanelController& operator=(KlxInfoPanelController const&) = delete;

    // Refreshes the panel's controls from the note.
    virtual void update() {}
    // Whether the panel applies to the note; an inactive one is dimmed in the pane list.
    virtual bool isActive() const { return true; }
    virtual void resized() {}
    // The panel leaves the pop-over, or the pop-over closes.
    virtual void willBeRemoved() {}

    void setView(View* view) { view_ = view; }
    InfoController& infoController() const { return infoController_; }
    Node* node() const;
    Hypertext* hypertext() const;
    std::shared_ptr<platform::UndoManager> undoManager() const;

protected:
    void refreshView() const {
        if (view_ != nullptr) view_->refresh();
    }

private:
    InfoController& infoController_;
    View* view_ = nullptr;
};

}  // namespace weft
