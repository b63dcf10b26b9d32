// A map's parts that answer every call and do nothing, for benchmarks that measure one part of
// the map alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "views/framework/LayoutInfo.h"
#include "views/framework/TChangeable.h"
#include "views/map/KlxMap.h"

namespace weft::bench {

// Stands in for a map's collaborators, so that a KlxMap can be built and driven while the calls it
// makes to them cost next to nothing. A single struct implements twelve interfaces with empty
// bodies or fixed answers, and QuietParts puts a separate instance of it into each of eleven slots
// of a MapParts. The struct declares no fields, so nothing passed to a setter is remembered and
// the matching getter answers as before. A benchmark takes the result of QuietParts and overwrites
// the slots it measures before handing the parts to a view.
struct QuietMapParts : MapLayoutDriver,
                       MapItemManager,
                       MapValet,
                       MapSelector,
                       AlignmentGuides,
                       MapTextTabs,
                       MapLinkAnimator,
                       MapHighlighter,
                       MapScale,
                       MapAgents,
                       MapSurface,
                       TChangeable {
    void resetLayout() override {}
    void updateGeometry() override {}
    void manageViewsForNode(Node*, SRect const&) override {}
    void install(LayoutInfo*) override {}
    void installViewIfVisible(LayoutInfo*, SRect const&) override {}
    void recycle(LayoutInfo*) override {}
    void restoreItemOrder() override {}
    void restoreItemOrderAfterChange() override {}
    void redrawItems() override {}
    void redrawItemsOf(std::span<Node const* const>) override {}
    void redrawOwedItems() override {}
    // Stays empty after any of the select calls below, so code that acts on the selection finds no
    // notes to work on.
    NodeVector selectedNotes() const override { return {}; }
    void select(Node*) override {}
    void select(Node*, bool) override {}
    void selectNodes(NodeVector const&, bool) override {}
    void setSelection(NodeVector const&) override {}
    void rangeSelect(Node*) override {}
    void willChangeSelection() override {}
    void didChangeSelection() override {}
    void clearSelection() override {}
    void clearSelectionWithoutRedrawing() override {}
    void validateAndSelect(NodeVector const&) override {}
    void makeFirstResponder(Node*) override {}
    void makeFirstResponderButDontScroll(Node*) override {}
    // Null even straight after setAnchor, so a caller must be ready for a selection without an
    // anchor.
    Node* anchor() const override { return nullptr; }
    void setAnchor(Node*) override {}
    int selectionDirection() const override { return 0; }
    void setSelectionDirection(int) override {}
    void Reset() override {}
    void Add(LayoutMap const&) override {}
    void For(LayoutInfo*) override {}
    // With null on all four sides, a record has no neighbour to line up with; code that asks for
    // guides must take null as an answer.
    LayoutInfo* Top(LayoutInfo const*) const override { return nullptr; }
    LayoutInfo* Bottom(LayoutInfo const*) const override { return nullptr; }
    LayoutInfo* Left(LayoutInfo const*) const override { return nullptr; }
    LayoutInfo* Right(LayoutInfo const*) const override { return nullptr; }
    void DrawFor(DC*, LayoutInfo*) override {}
    void Enabled(bool) override {}
    void selectTab(std::int64_t) override {}
    void splitViewDidResize() override {}
    void flagsChanged(Modifiers const&) override {}
    void updateFor(NodeVector const&) override {}
    void highlightText(std::string const&) override {}
    void selectTextTab(std::int64_t) override {}
    // Remains true after toggleRuler, which changes nothing.
    bool rulerIsVisible() const override { return true; }
    void toggleRuler() override {}
    void willClose() override {}
    std::shared_ptr<ErrorButton> errorButton() const override { return nullptr; }
    void start() override {}
    void stop() override {}
    void willSetParent() override {}
    void updateLinks() override {}
    void scaleHasChanged() override {}
    void setNeedsLayout() override {}
    void highlightLinkAt(SPoint const&) override {}
    void removeHighlights() override {}
    void draw(DC&, SRect const&) override {}
    double lastDrawingTime() const override { return 0; }
    void addTrackingAreas(std::vector<SRect>&) override {}
    void addCursorRects(std::vector<CursorRect>&) override {}
    // Reports no link at any point, so code that looks for a link under the pointer takes its path
    // for empty ground.
    LinkInfo* linkAt(SPoint const&) override { return nullptr; }
    void updateLinkHighlight(LinkInfo const&) override {}
    Node* note() const override { return nullptr; }
    void detach() override {}
    void highlight(Node*, int) override {}
    void remove() override {}
    // A constant that setMapScale and setScale leave alone. It equals what
    // RecordingMapView::MapScale answers, so figures from the two kinds of benchmark rest on the
    // same scale.
    double mapScale() const override { return 32; }
    void setMapScale(double) override {}
    void setScale(double) override {}
    // False here and in zoomBack agrees with a scale that does not move.
    bool zoomOut() override { return false; }
    bool zoomBack() override { return false; }
    void suspendAgents() override {}
    void resumeAgents() override {}
    void setNeedsDisplay() override {}
    void scrollToPoint(SPoint const&) override {}
    void scrollRectToVisible(SRect const&) override {}
    void addItemView(ItemView*, std::span<ItemView* const>) override {}
    void setItemOrder(std::vector<ItemView*> const&) override {}
    void layoutNow() override {}
    // True, so that code which skips its work while the surface is hidden still does that work.
    bool isShown() const override { return true; }
    // Hands the point back unclamped: (-50, 10) stays (-50, 10), whatever the size of the map.
    SPoint constrainScrollPoint(SPoint const& point) const override { return point; }
    void showItemMenu(SPoint const&) override {}
    // These three answer false for every note and every set of bits, so no change leads to layout
    // or redrawing by way of them. A benchmark of how changes are handled has to replace the
    // changes slot.
    bool isLayoutNeededFor(Node const*, std::uint64_t) override { return false; }
    bool isUpdateNeededFor(Node const*, std::uint64_t) override { return false; }
    bool isTextUpdateNeededFor(Node const*, std::uint64_t) override { return false; }
    void itemHasMoved() override {}
    void redraw() override {}
    void redrawText() override {}
    void documentHasChanged() override {}
    void itemOrderHasChanged() override {}
    std::string kind() const override { return "KlxMap"; }
    void willDelete(Node const*) override {}
};

// Every part of a map quiet but its geometry, which the view makes for itself; a benchmark
// replaces the parts it measures.
inline MapParts QuietParts() {
    // Slots left unset here keep whatever a default MapParts gives them.
    MapParts parts;
    // Each slot gets its own object although one would implement them all, because a unique_ptr
    // cannot share its object with another slot.
    parts.layoutDriver = std::make_unique<QuietMapParts>();
    parts.itemManager = std::make_unique<QuietMapParts>();
    parts.valet = std::make_unique<QuietMapParts>();
    parts.selector = std::make_unique<QuietMapParts>();
    parts.guides = std::make_unique<QuietMapParts>();
    parts.textTabs = std::make_unique<QuietMapParts>();
    parts.linkAnimator = std::make_unique<QuietMapParts>();
    parts.highlighter = std::make_unique<QuietMapParts>();
    parts.scale = std::make_unique<QuietMapParts>();
    parts.agents = std::make_unique<QuietMapParts>();
    // Made as a shared_ptr, unlike the ten above, so other holders can keep it alive together with
    // the parts.
    parts.changes = std::make_shared<QuietMapParts>();
    return parts;
}

}  // namespace weft::bench
