#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "views/map/MapParts.h"
#include "views/map/links/MapLinks.h"

namespace weft {

class KlxMap;
class Link;
class Neighborhood;
class Node;

// The map's keeper of links: holds its link records, draws them beneath the notes, rebuilds
// the neighbourhood of the selection at every drawing, marches the dashes of the selected
// notes' links on a 0.05 s tick, and serves the pointer over their delete and info widgets.
// Main thread only; the tick runs on the view's clock and timers.
class LinkAnimator : public MapLinkAnimator {
public:
    static constexpr double kTick = 0.05;
    // Slower link drawings pause the dashes.
    static constexpr double kSlowDrawing = 1.0 / 30;
    static constexpr int kDashStep = 3;

    explicit LinkAnimator(MapServices services);
    ~LinkAnimator() override;

    void attach(KlxMap& map) override { map_ = &map; }
    void start() override;
    void stop() override;
    void willClose() override;
    void willSetParent() override;
    void updateLinks() override;
    void scaleHasChanged() override;
    void setNeedsLayout() override { needsLayout_ = true; }
    void highlightLinkAt(SPoint const& point) override;
    void removeHighlights() override;
    void draw(DC& dc, SRect const& rect) override;
    double lastDrawingTime() const override { return linkDrawingTime_; }
    void addTrackingAreas(std::vector<SRect>& areas) override;
    void addCursorRects(std::vector<CursorRect>& rects) override;
    LinkInfo* linkAt(SPoint const& point) override;
    void updateLinkHighlight(LinkInfo const& record) override;

    // One tick of the dashes.
    void animate();
    void updateNeighborhoods();
    // Marks the notes' records in the neighbourhood or out of it.
    void markNotes();
    void clearNeighborhood(NodeVector const& selected);
    LinkInfo* linkInfoFor(Link const* link) const;
    LinkInfo* highlightedDeleteWidget() const;
    LinkInfo* highlightedInfoWidget() const;

    bool needsToAnimate() const { return needsToAnimate_; }
    bool needsLayout() const { return needsLayout_; }
    bool ticking() const { return timer_ != nullptr; }
    MapLinks const& mapLinks() const { return links_; }
    Neighborhood const* neighborhood() const { return neighborhood_.get(); }

private:
    void animateLink(LinkInfo* record);
    // Recollects after a link went away.
    void reset();
    void redisplay();
    // The records drawn in full, in list order.
    std::vector<LinkInfo*> neighborhoodRecords() const;

    MapServices services_;
    KlxMap* map_ = nullptr;
    MapLinks links_;
    std::unique_ptr<Neighborhood> neighborhood_;
    // What the records were last marked with: every note in, or only those inside, as of the
    // records the layout had made then.
    struct Marks {
        bool everyNote;
        std::unordered_set<Node const*> inside;
        std::uint64_t made;
    };
    std::optional<Marks> marked_;
    bool needsToAnimate_ = false;
    bool needsLayout_ = false;
    double linkDrawingTime_ = 0;
    // The pending tick's token: a tick fires only while its token is still this one.
    std::shared_ptr<int> timer_;
};

}  // namespace weft
