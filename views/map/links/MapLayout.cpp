/*
 * Turns the document's links into drawing records and hands them to a link policy. LinksFor builds
 * a record for each link that has an end on the map, Layout copies the notes' frames into the
 * records and lets the policy compute shapes, and Draw paints those in view. The steps run in that
 * order, and Layout has to be repeated after notes move, because the records hold copies of the
 * frames.
 */
#include "views/map/links/MapLayout.h"

#include "model/attributes/DocumentSettings.h"
#include "model/document/HypertextFacade.h"
#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/MapViews.h"
#include "views/map/links/LinkInfo.h"
#include "views/map/links/MapLinks.h"
#include "views/map/links/PlainLinkPolicy.h"

namespace weft {

namespace {

constexpr double kArrowUnits = 12;
constexpr double kPerStandardScale = 0.03125;

// The document's link-label size, read through the shown container's document.
double LinkLabelSize(Node const* parent) {
    if (parent == nullptr) return 0;
    DocumentSettings const* settings = HypertextFacade(parent->GetHypertext()).GetPreferences();
    return settings != nullptr ? settings->GetMapLabelSize() : 0;
}

}  // namespace

MapLayout::MapLayout(KlxMapView& mapView, LayoutHolder& holder)
    : MapLayout(mapView, holder, std::make_unique<PlainLinkPolicy>()) {}

MapLayout::MapLayout(KlxMapView& mapView, LayoutHolder& holder, std::unique_ptr<LinkPolicy> policy)
    : policy(std::move(policy)), mapView(mapView), holder(holder) {}

// Defined here, where LinkPolicy is a complete type; the header only declares it, which is not
// enough to destroy the unique_ptr.
MapLayout::~MapLayout() = default;

MapLinks MapLayout::LinksFor(Node const* parent) const {
    MapLinks links;
    if (parent == nullptr) return links;
    // The fraction is cut off: scale 16 gives 6, while scale 15 gives 5.625 and so 5, too small
    // for PlainLinkPolicy to make an arrowhead.
    int const arrowSize = static_cast<int>(ArrowSize());
    for (Link* link : NodeLinks(parent).All()) {
        if (!HasLink(link)) continue;
        int const kind = LinkType(holder.InfoFor(link->Source()), holder.InfoFor(link->Dest()));
        // HasLink asks the model, LinkType asks the layout. A child note without a valid layout
        // record can pass the first test and still leave the link with no shown end.
        if (kind == 0) continue;
        auto record = std::make_unique<LinkInfo>(link);
        record->mapScale = mapView.MapScale();
        record->arrowSize = arrowSize;
        record->kind = kind;
        // Only links with both ends shown get a place; stubs keep 0.
        record->priority = kind == LinkInfo::kBothEnds ? LinkPriority(record.get()) : 0;
        links.push_back(std::move(record));
    }
    return links;
}

bool MapLayout::HasLink(Link const* link) const {
    return link != nullptr && link->SourceOrDestinationAreChildrenOf(mapView.Parent());
}

bool MapLayout::VisibleInMap(LayoutInfo const* record) const {
    return record != nullptr && record->IsValid() && record->Father() == mapView.Parent();
}

int MapLayout::LinkType(LayoutInfo const* source, LayoutInfo const* dest) const {
    bool const from = VisibleInMap(source);
    bool const to = VisibleInMap(dest);
    if (from && to) return LinkInfo::kBothEnds;
    if (from) return LinkInfo::kOutStub;
    if (to) return LinkInfo::kInStub;
    return 0;
}

double MapLayout::ArrowSize() const {
    return mapView.MapScale() * kArrowUnits * kPerStandardScale;
}

int MapLayout::LinkPriority(LinkInfo const* record) const {
    Link* link = record != nullptr ? record->GetLink() : nullptr;
    if (link == nullptr) return 0;
    return static_cast<int>(NodeLinks(link->Source()).OutboundLinks().IndexOf(link));
}

void MapLayout::Layout(MapLinks& links) const {
    links.Apply([this](LinkInfo* record) {
        Link* link = record->GetLink();
        // A hidden link is passed over and keeps whatever geometry its record had.
        if (link == nullptr || link->IsHidden()) return;
        record->sourceFrame = holder.InfoFor(link->Source())->BodyFrame();
        record->destFrame = holder.InfoFor(link->Dest())->BodyFrame();
        policy->Layout(*record);
    });
}

void MapLayout::Draw(DC* dc, MapLinks const& links) const {
    // Set before either pass, since both draw labels. At scale 16 a label size of 12 becomes 16 *
    // 12 / 32 = 6.
    policy->SetTextSize(mapView.MapScale() * LinkLabelSize(mapView.Parent()) * kPerStandardScale);
    SRect const port = mapView.PortRect();
    links.Apply([&](LinkInfo* record) {
        if (record->IsVisible(port)) policy->Draw(dc, *record);
    });
    // A second pass, because a link drawn later in the first pass could cover the label of an
    // earlier one.
    links.Apply([&](LinkInfo* record) {
        if (record->IsVisible(port)) policy->DrawPathname(dc, *record);
    });
}

}  // namespace weft
