#include "views/map/drawing/MapLayoutPolicy.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "model/collections/NodeCollections.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/MapViews.h"
#include "views/framework/PassAttribute.h"

namespace weft {

namespace {

bool IsRecord(LayoutInfo const* record) {
    return record != nullptr && record != LayoutInfo::NullObject;
}

// Whether the note's record would be valid.
bool Shown(Node const& note) {
    return note.IsValid() && !note.IsHidden();
}

// How far beyond the view a layout gives the notes their records: at least as far as an item
// pass looks beyond the view, for the notes that may cover what it shows.
constexpr double kLeastReach = 512;
// How far beyond the rect first asked for the notes get their records: the first frame waits
// for none it has no use for, and a scroll's first steps ask for no more.
constexpr double kFirstReach = 256;
// How many views' sizes further the zone goes once a scroll has left it.
constexpr double kFurther = 3;

SRect Grown(SRect rect, double x, double y) {
    rect.Inflate(x, y);
    return rect;
}

// The container's notes that have records, and with `children` those whose children have. Asked
// of the records, which are far fewer than the notes: asking the map for every note walks its
// tree once each, and a note's children are read from the note.
std::unordered_set<Node const*> Recorded(LayoutMap const& layout, Node const* container, bool children) {
    std::unordered_set<Node const*> recorded;
    layout.ApplyToAll([&](LayoutInfo* record) {
        Node const* note = record->GetNode();
        Node const* father = note->Father();
        if (father == container)
            recorded.insert(note);
        else if (children && father != nullptr && father->Father() == container)
            recorded.insert(father);
    });
    return recorded;
}

// The notes the document has hidden, which are few: asking each note would read every note.
std::unordered_set<Node const*> Hidden(Node const* container) {
    std::unordered_set<Node const*> hidden;
    if (Hypertext const* document = container->GetHypertext())
        for (Node* note : document->GetHiddenNodes()) hidden.insert(note);
    return hidden;
}

}  // namespace

MapLayoutPolicy::FrameSources::FrameSources(Node const* note, double scale)
    : scale(scale),
      xpos(note, "Xpos"),
      ypos(note, "Ypos"),
      width(note, "Width"),
      height(note, "Height"),
      interiorScale(note, "InteriorScale"),
      separator(note, "Separator") {}

SRect MapLayoutPolicy::CalculateSize(LayoutInfo* record) {
    if (!record->IsValid()) return {};
    return Frame(*record->GetNode(), FrameSources(record->GetNode(), Scale()), record->Inside());
}

SRect MapLayoutPolicy::Frame(Node const& note, FrameSources const& names, bool inside) const {
    double const s = names.scale;
    auto const [x, y, width, height] =
        PassAttribute::Numbers(&note, {&names.xpos, &names.ypos, &names.width, &names.height});
    if (!inside) {
        double const m = ViewMargin();
        double const left = x * s - m / 2;
        double const top = y * s - m / 2;
        return SRect(left, top, left + m + s * width - 4, top + m + s * height - 4);
    }
    Node const* parent = note.Father();
    if (parent == nullptr) return {};
    auto const [parentScale, parentWidth, parentHeight] =
        PassAttribute::Numbers(parent, {&names.interiorScale, &names.width, &names.height});
    float interior = static_cast<float>(parentScale);
    if (interior == 0) interior = 1;
    float const halfWidth = static_cast<float>(s * parentWidth) / 2;
    float const halfHeight = static_cast<float>(s * parentHeight) / 2;
    double const left = x * s / interior + halfWidth;
    double const top = y * s / interior + halfHeight;
    return SRect(left, top, left + s * width / interior, top + s * height / interior);
}

void MapLayoutPolicy::SelectAll() {
    Node* container = GetParent();
    auto view = MapView();
    if (container == nullptr || view == nullptr) return;
    view->ClearSelection();
    view->SetSelection(NodeCollections(container).Children());
}

void MapLayoutPolicy::DoPrepare(Node* container) {
    auto holder = Holder();
    if (container == nullptr || holder == nullptr) return;
    LayoutMap& layout = holder->GetLayout();
    places_.container = container;
    places_.notes.clear();
    places_.offset = SPoint();
    places_.covered = SRect();
    places_.growing = SRect();
    places_.grown = false;
    // One hold of the tree for the pass, which every note's children nest in.
    auto const hold = container->ReadStructure();
    FrameSources const names(container, Scale());
    // The list keeps its room from the last pass.
    for (Node* note = container->Son(); note != nullptr; note = note->Brother())
        if (!names.separator.Boolean(note))
            places_.notes.emplace_back(note, Shown(*note) ? Frame(*note, names, false) : SRect());
    // A record kept, its own or a child's, is laid out again: a child moved into a note far from
    // the view must still go inside it.
    std::unordered_set<Node const*> const kept = Recorded(layout, container, true);
    for (auto place = places_.notes.rbegin(); place != places_.notes.rend() && !kept.empty(); ++place)
        if (kept.contains(place->first)) Install(*holder, place->first, place->second, names);
    std::weak_ptr<LayoutPolicy> const owner = weak_from_this();
    auto const self = [owner] { return std::static_pointer_cast<MapLayoutPolicy>(owner.lock()); };
    layout.SetMaker(
        [self](Node const* note) {
            if (auto policy = self()) policy->Make(note);
        },
        [self] {
            auto policy = self();
            return policy != nullptr ? policy->Box() : SRect();
        },
        [self](SRect const& rect, LayoutMap::Until until) {
            auto policy = self();
            return policy == nullptr || policy->MakeNear(rect, until);
        });
}

void MapLayoutPolicy::DoLayout(Node* container) {
    auto view = MapView();
    auto holder = Holder();
    if (container == nullptr || view == nullptr || holder == nullptr) return;
    UpdateBounds();
    SPoint const offset = view->Offset();
    SRect const port = view->PortRect();
    LayoutMap& layout = holder->GetLayout();
    // Before the view has a size, none is near: its first scroll gives them records.
    places_.covered = port.IsEmpty() ? SRect() : Grown(port, kLeastReach, kLeastReach);
    places_.growing = SRect();
    places_.grown = false;
    std::vector<LayoutInfo*> records;
    {
        auto const hold = container->ReadStructure();
        FrameSources const names(container, Scale());
        std::unordered_set<Node const*> const recorded = Recorded(layout, container, false);
        for (auto const& [note, frame] : places_.notes) {
            LayoutInfo* record = recorded.contains(note) ? layout.Find(note) : LayoutInfo::NullObject;
            if (!IsRecord(record)) {
                SRect at = frame;
                at.Offset(offset);
                if (!at.Overlaps(places_.covered)) continue;
                record = Install(*holder, note, frame, names);
            }
            if (!record->IsValid()) continue;
            record->MoveBy(offset);
            records.push_back(record);
        }
    }
    places_.offset = offset;
    // All placed first: whether a note shows may depend on the notes stacked above it.
    view->InstallViewsIfVisible(records);
    RemoveUnusedNodes();
}

void MapLayoutPolicy::Make(Node const* note) {
    auto holder = Holder();
    Node const* const container = places_.container;
    if (holder == nullptr || container == nullptr || !Shown(*note)) return;
    auto const hold = note->ReadStructure();
    Node* const father = note->Father();
    if (father == nullptr) return;
    FrameSources const names(note, Scale());
    if (father == container) {
        if (names.separator.Boolean(note)) return;
        SRect frame = Frame(*note, names, false);
        frame.Offset(places_.offset);
        Install(*holder, const_cast<Node*>(note), frame, names);
    } else if (father->Father() == container && !names.separator.Boolean(father)) {
        // A child's record is made with its parent's, as a pass makes them.
        if (!IsRecord(holder->GetLayout().Find(father)))
            holder->InfoFor(father);
        else
            InstallChild(*holder, const_cast<Node*>(note), names);
    }
}

bool MapLayoutPolicy::MakeNear(SRect const& rect, LayoutMap::Until until) {
    auto view = MapView();
    if (rect.IsEmpty() || places_.covered.Contains(rect) || view == nullptr || Holder() == nullptr ||
        places_.notes.empty())
        return true;
    if (!places_.growing.Contains(rect)) {
        // Further than asked, so that the next questions nearby make none: once a scroll has
        // left the zone, several views' sizes further, as each growth costs a pause of its own
        // while a scroll goes on. A growth under way toward elsewhere is taken in, from the
        // first place again.
        SRect const port = view->PortRect();
        SRect zone = places_.grown ? Grown(rect, kFurther * std::max(port.Width(), kLeastReach),
                                           kFurther * std::max(port.Height(), kLeastReach))
                                   : Grown(rect, kFirstReach, kFirstReach);
        if (!places_.covered.IsEmpty()) zone = zone.Union(places_.covered);
        places_.grown = true;
        if (!places_.growing.IsEmpty()) zone = zone.Union(places_.growing);
        places_.growing = zone;
        places_.next = 0;
    }
    return Grow(until);
}

bool MapLayoutPolicy::Grow(LayoutMap::Until until) {
    // How many places between looks at the clock: a place may cost a record.
    constexpr std::size_t kPlacesAtOnce = 256;
    auto holder = Holder();
    if (holder == nullptr) return true;
    LayoutMap& layout = holder->GetLayout();
    auto const hold = places_.notes.front().first->ReadStructure();
    FrameSources const names(places_.notes.front().first, Scale());
    std::size_t const first = places_.next;
    // The notes lying in the zone before have their records: only a reset lets records go, and
    // it forgets the zone with the maker.
    for (; places_.next < places_.notes.size(); ++places_.next) {
        if (until && places_.next > first && places_.next % kPlacesAtOnce == 0 &&
            std::chrono::steady_clock::now() >= *until)
            return false;
        auto const& [note, frame] = places_.notes[places_.next];
        SRect at = frame;
        at.Offset(places_.offset);
        if (at.Overlaps(places_.growing) && !at.Overlaps(places_.covered) && !IsRecord(layout.Find(note)))
            Install(*holder, note, at, names);
    }
    places_.covered = places_.growing;
    places_.growing = SRect();
    places_.next = 0;
    return true;
}

SRect MapLayoutPolicy::Box() const {
    auto holder = Holder();
    if (holder == nullptr) return {};
    LayoutMap const& layout = holder->GetLayout();
    if (places_.container == nullptr) return {};
    // As the records would answer it, were every note given one.
    std::unordered_set<Node const*> const recorded = Recorded(layout, places_.container, false);
    std::unordered_set<Node const*> const hidden = Hidden(places_.container);
    SRect box;
    bool first = true;
    for (auto const& [note, frame] : places_.notes) {
        SRect at = frame;
        if (LayoutInfo const* record = recorded.contains(note) ? layout.Find(note) : LayoutInfo::NullObject;
            IsRecord(record)) {
            if (!record->IsValid() || !record->Visible() || !record->InUse() || record->Inside()) continue;
            at = record->Frame();
        } else {
            if (hidden.contains(note)) continue;
            at.Offset(places_.offset);
        }
        box = first ? at : box.Union(at);
        first = false;
    }
    return box;
}

LayoutInfo* MapLayoutPolicy::Install(LayoutHolder& holder, Node* note, SRect const& frame,
                                     FrameSources const& names) {
    LayoutInfo* record = holder.InfoFor(note, true);
    record->SetInside(false);
    record->Locked(false);
    record->SetInUse(true);
    record->SetFrame(record->IsValid() ? frame : SRect());
    std::vector<Node*> children;
    for (Node* child = note->Son(); child != nullptr; child = child->Brother()) children.push_back(child);
    for (auto child = children.rbegin(); child != children.rend(); ++child) InstallChild(holder, *child, names);
    return record;
}

void MapLayoutPolicy::Install(LayoutInfo* record) {
    record->SetInUse(true);
    record->SetFrame(CalculateSize(record));
}

void MapLayoutPolicy::InstallChild(Node* child) {
    if (auto holder = Holder()) InstallChild(*holder, child, FrameSources(child, Scale()));
}

void MapLayoutPolicy::InstallChild(LayoutHolder& holder, Node* child, FrameSources const& names) {
    // Found, not asked for: a map would make the child's record with its parent's.
    LayoutInfo* record = holder.GetLayout().Find(child);
    if (!record->IsValid()) record = holder.InfoFor(child, true);
    if (!record->Inside()) {
        record->SetInside(true);
        Recycle(record);
        record->SetController(nullptr);
    }
    record->SetInUse(false);
    SRect const frame = record->IsValid() ? Frame(*child, names, true) : SRect();
    record->SetFrame(frame);
    record->SetDrawingRect(frame);
}

SRect MapLayoutPolicy::AdjustMargins(SRect const& content, SRect const& visible) {
    double const w = visible.Width();
    double const h = visible.Height();
    SRect result = content.Union(SRect(-w / 2, -h / 2, w / 2, h / 2));
    if (w > content.Width()) result.Inflate((w - content.Width()) / 2, 0);
    if (h > content.Height()) result.Inflate(0, (h - content.Height()) / 2);
    result.Inflate(w / 2, h / 2);
    return result;
}

SPoint MapLayoutPolicy::AdjustOffset(SRect const& bounds, SRect const&) {
    // Whole pixels: the bounds move by fractions as the port's size changes (and a layout before
    // the view has a size has none), and an item moved by a fraction draws its shadow again.
    return SPoint(std::ceil(-bounds.Left()), std::ceil(-bounds.Top()));
}

LayoutInfo* MapLayoutPolicy::NodeHitBy(Node const* container, SPoint const& point) const {
    auto holder = Holder();
    if (container == nullptr || holder == nullptr || container != places_.container) return nullptr;
    LayoutMap const& layout = holder->GetLayout();
    Node* hit = nullptr;
    for (auto const& [note, frame] : places_.notes) {
        SRect body = frame;
        if (LayoutInfo const* record = layout.Find(note); IsRecord(record)) {
            if (!record->IsValid() || !record->InUse() || record->Inside()) continue;
            body = record->Frame();
        } else {
            if (!Shown(*note)) continue;
            body.Offset(places_.offset);
        }
        body.Inset(ViewMargin() / 2, ViewMargin() / 2);
        if (body.PtInRect(point)) hit = note;
    }
    return hit != nullptr ? holder->InfoFor(hit) : nullptr;
}

}  // namespace weft
