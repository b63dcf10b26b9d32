#pragma once

#include <memory>

#include "controllers/KlxMapCursor.h"
#include "controllers/KlxMapViewControllerParts.h"
#include "controllers/SelectionMarquee.h"
#include "controllers/WindowParts.h"
#include "views/map/MapParts.h"

namespace weft {

// The seams through which a window's view and controller reach helpers: adapters over the
// real ones, and stand-ins for those still to come, each named for what it waits for.

// The document's agents, held while notes are dragged: the document pauses its dispatchers.
class DocumentAgents : public MapAgents {
public:
    void initForMap(std::weak_ptr<KlxMap> map) { map_ = std::move(map); }
    void suspendAgents() override { enable(false); }
    void resumeAgents() override { enable(true); }

private:
    void enable(bool flag);

    std::weak_ptr<KlxMap> map_;
};

// The selection marquee behind the controller's seam; the controller is the user that selects.
class MarqueeSeam : public MapMarquee, private SelectionMarqueeUser {
public:
    void startAt(MouseEvent const& event, KlxMap* map) override;
    void mouseDragged(MouseEvent const& event, KlxMap* map) override;
    void mouseUp(MouseEvent const& event, KlxMap* map) override;
    bool active() const override { return marquee_ != nullptr && marquee_->active(); }
    void draw(DC& dc) override;

private:
    KlxMap* marqueeView() const override;

    std::unique_ptr<SelectionMarquee> marquee_;
};

// The background cursor behind the controller's seam.
class CursorSeam : public MapCursorChooser {
public:
    void flagsChanged(Modifiers const& held, KlxMap* map) override;
    std::string chosenCursor(bool dragScrolling) const override {
        return cursor_.chosenCursor(dragScrolling);
    }

private:
    KlxMapCursor cursor_;
};

// A window without a text pane: a pane that shows nothing.
class TextTabsStandIn : public MapTextTabs {
public:
    void selectTab(std::int64_t) override {}
    void splitViewDidResize() override {}
    void flagsChanged(Modifiers const&) override {}
    void updateFor(NodeVector const&) override {}
    void highlightText(std::string const&) override {}
    void selectTextTab(std::int64_t) override {}
    void willChangeSelection() override {}
    bool rulerIsVisible() const override { return false; }
    void toggleRuler() override {}
    void willClose() override {}
    std::shared_ptr<ErrorButton> errorButton() const override { return nullptr; }
};

// A window without a text pane: its tab view takes no width.
class TabViewStandIn : public MapTabView {
public:
    double width() const override { return 0; }
};

// A window without a find bar of its own: a bar that only knows whether it is shown.
class FindBarStandIn : public WindowFindBar {
public:
    void closing() override {}
    bool toggleVisibility() override { return shown_ = !shown_; }
    void updateRecentSearches() override {}

private:
    bool shown_ = false;
};

}  // namespace weft
