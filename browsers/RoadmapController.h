#pragma once

#include <memory>
#include <optional>
#include <string>

#include "browsers/LinkViewController.h"
#include "model/links/LinkBundle.h"
#include "model/nodes/NoteHandle.h"
#include "views/controls/ChangeableWindow.h"
#include "views/controls/Tearable.h"
#include "views/framework/TChangeable.h"

namespace weft {

class DetachedRoadmapController;
class Hypertext;
class Node;

// The roadmap's core: where a note leads and what leads to it, each list headed with its count.
// Following a row moves the roadmap to the note at the link's other end and selects it.
// Prototype links show only while the document's roadmap switch is on.
class RoadmapController : public Tearable {
public:
    void forNote(Node* note) { setNode(note); }
    void setNode(Node* note);
    Node* node() const override { return note_.Get(); }
    Hypertext* hypertext() const override;

    // Without web links.
    LinkBundle outboundLinks() const;
    LinkBundle inboundLinks() const;
    bool showPrototypeLinks() const;
    // Stores the switch in the document, for later roadmaps too.
    void showPrototypeLinks(bool on);

    std::string name() const;
    std::string outboundHeading() const;
    std::string inboundHeading() const;
    LinkViewCell outboundCell(int row) const;
    LinkViewCell inboundCell(int row) const;

    // Moves to the row's destination (source) and selects it; none for a row past the links.
    Node* followOutboundLink(int row);
    Node* followInboundLink(int row);

    // Tearing off: the window shows a second roadmap of the same note, which follows the
    // document's changes.
    DetachedRoadmapController& detachedController();
    ChangeableWindow* detachedWindow() override;
    void willTearOff() override;
    std::optional<SRect> tearOffContentRect() const override { return SRect(0, 0, 555, 272); }
    void windowWillClose(ChangeableWindow* window) override;

private:
    Node* follow(LinkBundle const& links, int row, bool inbound);

    NoteHandle note_;
    std::shared_ptr<DetachedRoadmapController> detached_;
};

// The roadmap of a torn-off window: its tables are shown again when links change or a note is
// deleted, and the window closes when its own note is deleted.
class DetachedRoadmapController : public RoadmapController,
                                  public TChangeable,
                                  public std::enable_shared_from_this<DetachedRoadmapController> {
public:
    class Window : public ChangeableWindow {
    public:
        virtual void reload() = 0;
        virtual void close() = 0;
    };

    void setWindow(Window* window) { window_ = window; }
    Window* window() const { return window_; }
    // Shows the note and hands the window its listener over this controller.
    void tearOff(Node* note);

    // TChangeable
    bool isLayoutNeededFor(Node const* note, std::uint64_t bits) override;
    bool isUpdateNeededFor(Node const*, std::uint64_t) override { return false; }
    bool isTextUpdateNeededFor(Node const*, std::uint64_t) override { return false; }
    void itemHasMoved() override;
    void updateGeometry() override { itemHasMoved(); }
    void redraw() override {}
    void redrawText() override {}
    void documentHasChanged() override {}
    void itemOrderHasChanged() override {}
    std::string kind() const override { return "Roadmap"; }
    void willDelete(Node const* note) override;

private:
    Window* window_ = nullptr;
};

}  // namespace weft
