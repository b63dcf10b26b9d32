#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "views/framework/TChangeable.h"

namespace weft {

namespace platform {
class UndoManager;
}

class Changeable;
class Hypertext;
class InspectorPaneController;
class InspectorWindow;

// The program's one inspector, shared by every document: seven panes over the notes selected
// in the document whose window became active last, opened on a pane and tab by keyword, and
// refreshed when that document's model changes while it is meant to be on screen. Documents
// hear of it through sharedInspector. Main thread only.
class InspectorController : public TChangeable, public std::enable_shared_from_this<InspectorController> {
public:
    // The panes by their segment of the pane bar.
    enum Segment { kStatistics, kDocument, kProperties, kAppearance, kText, kHTML, kAction, kSegments };

    InspectorController();
    ~InspectorController() override;

    // Made on first use.
    static std::shared_ptr<InspectorController> sharedInspector();
    static void useTestInspector(std::shared_ptr<InspectorController> inspector);

    // Binds the document and shows the pane and tab the keyword names ("links", "quickstamp",
    // "plot", ...), bringing a hidden inspector up; an unknown keyword keeps the pane shown.
    virtual void inspect(std::string const& keyword, Hypertext* hypertext);
    // Shows a hidden inspector on the document, hides a visible one.
    virtual void inspectHypertext(Hypertext* hypertext);
    // Binds the document, none for the null document, and every pane with it.
    virtual void forHypertext(Hypertext* hypertext);
    virtual void dontInspect() { forHypertext(nullptr); }
    // Commits an edit under way in a pane.
    virtual void cancelEditing();
    // The program's last document is closing: a visible inspector goes off screen.
    virtual void prepareToQuit();
    // The user closed the inspector's window.
    virtual void willClose();
    virtual void update();

    // The listener documents report model changes to.
    std::shared_ptr<Changeable> changeable();
    void setUndoManager(std::shared_ptr<platform::UndoManager> const& manager) { undoManager_ = manager; }
    std::shared_ptr<platform::UndoManager> undoManager() const { return undoManager_.lock(); }
    Hypertext* hypertext() const { return hypertext_; }
    bool shouldBeVisible() const { return shouldBeVisible_; }
    // Whether the inspector's window has the keys.
    bool isKeyWindow() const;

    // The window's shell, none while the program shows no inspector.
    void setWindow(InspectorWindow* window) { window_ = window; }
    // Makes the window, which hands itself over through setWindow, when there is none yet and
    // the inspector is to come on screen.
    void setWindowMaker(std::function<void()> makeWindow) { makeWindow_ = std::move(makeWindow); }
    // Shows the segment's pane; an unknown segment does nothing.
    void usePane(int segment);
    void useInspector(int segment, int tab);
    int currentSegment() const { return current_; }
    InspectorPaneController& pane(int segment) const { return *panes_.at(static_cast<std::size_t>(segment)); }
    InspectorPaneController& currentPane() const { return pane(current_); }
    // Whether the pane is on screen, or may be (no window, nor one to make, tells): a hidden pane
    // catches up with its document when it shows, so a large document's figures are not worked
    // out unseen.
    bool shows(InspectorPaneController const* pane) const;
    // The tool tip of a segment of the pane bar.
    static std::string segmentTooltip(int segment);

    std::string const& title() const { return title_; }
    // What the name label says and how opaque it is.
    std::string const& nameLabel() const { return nameLabel_; }
    double nameLabelOpacity() const { return nameLabelOpacity_; }

    // TChangeable
    bool isLayoutNeededFor(Node const* note, std::uint64_t bits) override;
    bool isUpdateNeededFor(Node const*, std::uint64_t) override { return false; }
    bool isTextUpdateNeededFor(Node const*, std::uint64_t) override { return false; }
    void itemHasMoved() override { update(); }
    void updateGeometry() override { update(); }
    void redraw() override;
    void redrawText() override {}
    void documentHasChanged() override {}
    void itemOrderHasChanged() override {}
    std::string kind() const override { return "Inspector"; }
    void willDelete(Node const*) override {}

private:
    bool onScreen() const;
    // The window to bring on screen, made now if it is still to be made.
    InspectorWindow* windowToShow();
    void show(int segment);
    void updateWindowTitle();
    void updateNameLabel();

    std::array<std::unique_ptr<InspectorPaneController>, kSegments> panes_;
    InspectorWindow* window_ = nullptr;
    std::function<void()> makeWindow_;
    std::weak_ptr<platform::UndoManager> undoManager_;
    std::shared_ptr<Changeable> changeable_;
    Hypertext* hypertext_;
    int current_ = kAppearance;
    bool shouldBeVisible_ = false;
    std::string title_;
    std::string nameLabel_;
    double nameLabelOpacity_ = 1;
};

}  // namespace weft
