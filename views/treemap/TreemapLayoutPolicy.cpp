/*
 * Lays a treemap out in two steps that share pass_. DoPrepare gathers the container's subtree into
 * an array of cells and measures it, then DoLayout divides the view's rectangle among the cells,
 * copies frames to records and lends the cells to the map through a maker. A DoLayout whose
 * container is not that of the pass frames only the container itself. Between passes, hit tests
 * walk the cells for as long as the pass still matches the map and otherwise go to the map.
 */
#include "views/treemap/TreemapLayoutPolicy.h"

#include "foundation/trees/TreeRelinks.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "platform/Log.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/MapViews.h"
#include "views/treemap/TreemapDrawingPolicy.h"
#include "views/treemap/TreemapPartition.h"
#include "views/treemap/TreemapSurveyor.h"

namespace weft {

std::shared_ptr<LayoutPolicy> TreemapLayoutPolicy::Clone() const {
    // The pass, the kept hit and the laid-out size concern one view and its map, so the copy
    // starts without them.
    auto copy = std::make_shared<TreemapLayoutPolicy>();
    copy->weightExpression_ = weightExpression_;
    return copy;
}

SRect TreemapLayoutPolicy::AdjustMargins(SRect const&, SRect const& port) {
    SRect scaled = port;
    scaled.ScaleBy(Scale() / 32);
    return scaled;
}

void TreemapLayoutPolicy::UpdateBounds() {
    auto view = MapView();
    if (!view) return;
    SRect frame = view->PortRect();
    // Taken before the scaling, because ViewWasResized compares with the unscaled port; a scaled
    // size would look like a resize at a scale other than 32.
    laidOutWidth_ = frame.Width();
    laidOutHeight_ = frame.Height();
    frame.ScaleBy(Scale() / 32);
    view->SetFrameWithOffset(frame, SPoint(0, 0));
}

bool TreemapLayoutPolicy::ViewWasResized() {
    auto view = MapView();
    if (!view) return false;
    SRect const port = view->PortRect();
    return !port.IsEmpty() && (port.Width() != laidOutWidth_ || port.Height() != laidOutHeight_);
}

LayoutInfo* TreemapLayoutPolicy::InitializeLayout(Node* note) {
    auto holder = Holder();
    // Callers test IsValid rather than for nullptr, so a lack of a holder has to answer with the
    // null object.
    if (!holder) return LayoutInfo::NullObject;
    LayoutInfo* record = holder->InfoFor(note, true);
    if (record->IsValid()) {
        record->SetExpanded(true);
        if (CanLayout(note)) record->SetVisible(true);
        record->SetInUse(true);
    } else {
        platform::Log(platform::LogLevel::Error, "can't create a LayoutInfo");
    }
    return record;
}

void TreemapLayoutPolicy::DoPrepare(Node* container) {
    auto holder = Holder();
    if (container == nullptr || !holder) return;
    UpdateBounds();
    LayoutMap& layout = holder->GetLayout();
    // A new pass also clears framed, so Make and PassStands refuse until DoLayout has framed the
    // new cells.
    pass_ = Pass{};
    pass_.layout = &layout;
    Gather(container, layout);
    TreemapSurveyor surveyor;
    surveyor.SetWeightExpression(weightExpression_);
    surveyor.Measure(pass_.cells);
    // Shares exist only after Measure. Kept records are paired with indexes, which stay right
    // while the array of cells grows.
    for (auto const& [at, record] : pass_.kept) Weigh(record, pass_.cells[at], at == 0);
}

// Builds the cells breadth first. For A with kids B and C, and B with kids D and E, the cells are
// A B C D E: A has firstKid 1 and kids 2, B has firstKid 3 and kids 2, C has firstKid 5 and kids
// 0.
void TreemapLayoutPolicy::Gather(Node* container, LayoutMap& layout) {
    auto const hold = container->ReadStructure();
    // The cells stay empty here, so DoLayout takes the pass as not prepared for this container.
    if (container->IsAdornment()) {
        PrepareOutside(container, layout);
        return;
    }
    TreemapCells& cells = pass_.cells;
    auto const add = [&cells](Node* note, bool valid) {
        TreemapCell& cell = cells.emplace_back();
        cell.note = note;
        cell.valid = valid;
    };
    LayoutInfo* const first = PrepareRecord(container, layout);
    add(container, first->IsValid());
    pass_.kept.emplace_back(0, first);
    if (!container->IsValid()) return;
    // Each cell's kids are added together, after every cell before them.
    for (std::size_t at = 0; at < cells.size(); ++at) {
        // The first cell is walked even when its record is not valid; a hidden note below it
        // already had its whole subtree handled by PrepareOutside.
        if (at != 0 && !cells[at].valid) continue;
        std::size_t const firstKid = cells.size();
        for (Node* child = cells[at].note->Son(); child != nullptr; child = child->Brother()) {
            if (child->IsAdornment()) {
                // Adornments get no cell, so this tells HitCell that the kids alone do not cover
                // the note's children.
                cells[at].adorned = true;
                PrepareOutside(child, layout);
                continue;
            }
            // A hidden child still takes a cell, which keeps the kids in step with the children
            // for HitCell; Measure and Place pass over it.
            bool const valid = child->IsValid() && !child->IsHidden();
            if (!valid)
                PrepareOutside(child, layout);
            else if (LayoutInfo* record = layout.Find(child); record != LayoutInfo::NullObject)
                Keep(cells.size(), record);
            // Has to follow Keep, which was given cells.size() as the index this cell is about to
            // take.
            add(child, valid);
        }
        cells[at].firstKid = static_cast<std::uint32_t>(firstKid);
        cells[at].kids = static_cast<std::uint32_t>(cells.size() - firstKid);
    }
}

void TreemapLayoutPolicy::Keep(std::size_t at, LayoutInfo* record) {
    // Weight, frame and the in-use mark wait for Weigh and DoLayout, which find the record through
    // its index in kept.
    record->ResetTitleCache();
    record->DiscardStyleCache();
    pass_.kept.emplace_back(at, record);
}

void TreemapLayoutPolicy::PrepareOutside(Node* top, LayoutMap& layout) {
    Node* const end = top->Sentinel();
    // Only the adornments themselves are skipped: ordinary notes beneath one still get their
    // records.
    for (Node* note = top; note != nullptr && note != end; note = note->Next())
        if (!note->IsAdornment()) PrepareRecord(note, layout);
}

LayoutInfo* TreemapLayoutPolicy::PrepareRecord(Node* note, LayoutMap& layout) {
    LayoutInfo* record = layout.Find(note);
    if (!record->IsValid()) record = InitializeLayout(note);
    if (record->IsValid()) {
        record->ResetTitleCache();
        record->DiscardStyleCache();
        // Notes without a cell stay at 0, as Measure never reaches them; the container's weight is
        // set again by Weigh.
        record->TreemapWeight(0);
    }
    return record;
}

void TreemapLayoutPolicy::Weigh(LayoutInfo* record, TreemapCell const& cell, bool container) {
    record->Treemap().size = cell.size;
    // A hidden container's record takes a share only when it has kids to share among.
    if (!container || record->IsValid() || cell.share != 0) record->TreemapWeight(cell.share);
}

void TreemapLayoutPolicy::DoLayout(Node* container) {
    auto holder = Holder();
    if (container == nullptr || !holder) return;
    SRect const rect = Bounds();
    StandardLayout(holder->InfoFor(container), rect);
    LayoutMap& layout = holder->GetLayout();
    TreemapCells& cells = pass_.cells;
    bool const prepared = !cells.empty() && cells[0].note == container;
    if (prepared) {
        TreemapPartition partition(cells);
        partition.SetIndent(TreemapIndent());
        partition.Frame(0, rect);
        for (auto const& [at, record] : pass_.kept) {
            // A cell stays unplaced when it is hidden or when a note above it was too small to
            // divide. Its record is then not marked in use before RemoveUnusedNodes runs.
            if (!cells[at].placed) continue;
            record->SetFrame(cells[at].frame);
            record->SetInUse(true);
        }
        // Drawing looks up the records of the cells it paints without making them.
        for (std::size_t at = 1; at < cells.size(); ++at)
            if (cells[at].placed && !TreemapDrawingPolicy::TooSmall(cells[at].frame) &&
                layout.Find(cells[at].note) == LayoutInfo::NullObject)
                MakeCell(at);
    }
    RemoveUnusedNodes();
    if (!prepared) return;
    pass_.relinks = TreeRelinks();
    // Counts the records that have left the map, so it must follow RemoveUnusedNodes. With 120
    // made and 100 held it is 20; making one more gives 121 and 101, still 20, while losing one
    // gives 21 and ends the pass for PassStands.
    pass_.gone = layout.RecordsMade() - static_cast<std::uint64_t>(layout.GetCount());
    pass_.framed = true;
    // The maker holds the policy weakly, so the map does not keep it alive and a question after
    // its end makes nothing.
    std::weak_ptr<LayoutPolicy> const owner = weak_from_this();
    layout.SetMaker(
        [owner](Node const* note) {
            if (auto policy = std::static_pointer_cast<TreemapLayoutPolicy>(owner.lock())) policy->Make(note);
        },
        nullptr);
}

void TreemapLayoutPolicy::Make(Node const* note) {
    if (!pass_.framed) return;
    TreemapCells const& cells = pass_.cells;
    // The note is compared too, since hitCell_ may be left from an earlier pass whose cells lay in
    // another order.
    if (hitCell_ < cells.size() && cells[hitCell_].note == note) {
        MakeCell(hitCell_);
        return;
    }
    if (pass_.places.empty())
        for (std::size_t at = 0; at < cells.size(); ++at) pass_.places.emplace(cells[at].note, at);
    if (auto const found = pass_.places.find(note); found != pass_.places.end()) MakeCell(found->second);
}

void TreemapLayoutPolicy::MakeCell(std::size_t at) {
    TreemapCell const& cell = pass_.cells[at];
    // A note hidden at the pass has its record already; one hidden since would get none valid.
    if (!cell.valid || !cell.note->IsValid() || cell.note->IsHidden()) return;
    LayoutInfo* record = InitializeLayout(cell.note);
    if (!record->IsValid()) return;
    Weigh(record, cell, at == 0);
    // An unplaced cell leaves the new record's frame alone; HitCell answers for such a cell with
    // an empty rectangle.
    if (cell.placed) record->SetFrame(cell.frame);
}

void TreemapLayoutPolicy::StandardLayout(LayoutInfo* record, SRect const& rect) {
    record->SetFrame(rect);
}

TreemapLayoutPolicy::HitKey TreemapLayoutPolicy::KeyFor(LayoutMap const& layout, Node const* note,
                                                        SPoint const& point) const {
    // Both counts are needed: if one record goes and another is made, GetCount is the same but
    // RecordsMade has risen, so a kept pointer to the lost record is not returned.
    return {&layout, note, point, layout.RecordsMade(), layout.GetCount(), TreeRelinks(),
            LayoutInfo::FrameChanges()};
}

LayoutInfo* TreemapLayoutPolicy::NodeHitBy(Node const* note, SPoint const& point) const {
    if (note == nullptr) return nullptr;
    LayoutMap const& layout = GetLayout();
    if (lastHit_ && lastHit_->key == KeyFor(layout, note, point)) return lastHit_->record;
    LayoutInfo* record = nullptr;
    if (PassStands(layout, note)) {
        Hit const hit = HitCell(layout, 0, point);
        record = hit.record;
        if (hit.cell != kNoCell) {
            // Set before Get, because the maker that Get may call looks here first and is spared
            // building the places index.
            hitCell_ = hit.cell;
            record = layout.Get(pass_.cells[hit.cell].note);
        }
    } else {
        record = layout.HitBy(note, point);
    }
    // Taken after the record is made, so that the next question of the point finds it.
    lastHit_ = KeptHit{KeyFor(layout, note, point), record};
    return record;
}

bool TreemapLayoutPolicy::PassStands(LayoutMap const& layout, Node const* note) const {
    return pass_.framed && &layout == pass_.layout && !pass_.cells.empty() && pass_.cells[0].note == note &&
           layout.RecordsMade() - static_cast<std::uint64_t>(layout.GetCount()) == pass_.gone;
}

TreemapLayoutPolicy::Hit TreemapLayoutPolicy::HitCell(LayoutMap const& layout, std::size_t at,
                                                      SPoint const& point) const {
    TreemapCell const& cell = pass_.cells[at];
    Node const* note = cell.note;
    LayoutInfo* record = layout.Find(note);
    bool const made = record != LayoutInfo::NullObject;
    // The record's own fields first, as LayoutMap::HitBy reads them: most kids miss.
    bool const hits = made ? record->InUse() && record->Frame().HitBy(point) && record->IsValid()
                           : cell.valid && (cell.placed ? cell.frame : SRect()).HitBy(point) &&
                                 note->IsValid() && !note->IsHidden();
    if (!hits) return {};
    // A cell without a record is answered by its index, so that notes passed on the way down get
    // no record; NodeHitBy makes one for the final answer only.
    Hit hit = made ? Hit{record, kNoCell} : Hit{nullptr, at};
    // While the tree is as the pass found it, the children that are not adornments are the kids,
    // in order, and any other child has its record already or none is made for it.
    if (cell.valid && !cell.adorned && TreeRelinks() == pass_.relinks) {
        // The loop runs on after a hit, so that a later kid holding the point replaces an earlier
        // one.
        for (std::size_t kid = cell.firstKid; kid < cell.firstKid + cell.kids; ++kid)
            if (Hit const deeper = HitCell(layout, kid, point); deeper.Found()) hit = deeper;
        return hit;
    }
    // Otherwise each child answers as the map would: a kid as its cell, an adornment only with a
    // record, and any other note through the map, which may make its record.
    std::size_t kid = cell.firstKid;
    std::size_t const end = cell.firstKid + cell.kids;
    // The kid index moves on only at a match. With kids B, C, D and a new child X in front, X goes
    // to the map and the rest still match their cells; if B has gone, the index stays at B, and C
    // and D are both answered by the map.
    for (Node* child = note->Son(); child != nullptr; child = child->Brother()) {
        Hit deeper;
        if (kid != end && child == pass_.cells[kid].note)
            deeper = HitCell(layout, kid++, point);
        else if (!child->IsAdornment() || layout.Find(child) != LayoutInfo::NullObject)
            deeper.record = layout.HitBy(child, point);
        if (deeper.Found()) hit = deeper;
    }
    return hit;
}

void TreemapLayoutPolicy::SelectAll() {
    Node* container = GetParent();
    auto view = MapView();
    auto holder = Holder();
    if (container == nullptr || !view || !holder) return;
    // The notes are collected first, so the early returns above leave the old selection as it was.
    NodeVector notes;
    NodeFacade(container).EnumerateWithSelf([&](Node* note) {
        if (note->IsAdornment() || note->IsSeparator()) return;
        LayoutInfo* record = holder->InfoFor(note);
        if (record->IsValid() && record->Visible()) notes.Add(note);
    });
    view->ClearSelection();
    view->SetSelection(notes);
}

}  // namespace weft
