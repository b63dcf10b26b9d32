#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "controllers/KlxMapHelper.h"
#include "controllers/NoteCover.h"
#include "controllers/RecyclingPool.h"
#include "controllers/StackIndex.h"
#include "views/map/MapParts.h"

namespace weft {

class ItemView;
class MapItemController;

// Decides which notes have an item view: views are made within 200 points of the visible
// part of the view and given back to the pool beyond 400. In a map, a note wholly hidden
// under opaque notes stacked above it has none until it shows. Installs views in their
// stacking order. Main thread only.
class KlxMapItemManager : public KlxMapHelper, public MapItemManager {
public:
    using ControllerMaker = std::function<std::shared_ptr<MapItemController>()>;

    // The maker builds a new item when the pool has none to give. Items go to the document's
    // pool, shared by its views, while the document keeps it; else to a pool of this view's own.
    explicit KlxMapItemManager(ControllerMaker maker, std::weak_ptr<RecyclingPool> documentPool = {});
    ~KlxMapItemManager() override;

    RecyclingPool& recyclingPool();
    void shouldClose() {
        recycleSetAside();
        recyclingPool().drain();
    }
    // The note's item set aside as it shows the note, if any; else one from the pool or made.
    std::shared_ptr<MapItemController> controllerFor(LayoutInfo* record);
    void install(LayoutInfo* record) override;
    void recycle(LayoutInfo* record) override;
    void manageViewFor(LayoutInfo* record, SRect const& port);
    void manageViewsForNode(Node* note, SRect const& port) override;
    void installViewIfVisible(LayoutInfo* record, SRect const& rect) override;
    void installViewsIfVisible(std::span<LayoutInfo* const> records, SRect const& rect) override;
    bool hidesNotes() const override { return hidesNotes_; }
    bool coversView(SRect const& port) const override;
    void keepItemsAside() override;
    void notesMayHaveChanged() override { ++changes_; }
    std::size_t itemsAside() const { return aside_.size(); }
    void selectionMayHaveChanged() override {
        passedPort_ = SRect();
        ++passes_;
    }
    void looksMayHaveChanged() override {
        lookOfRank_.clear();
        looks_.clear();
        passedPort_ = SRect();
        ++passes_;
    }
    bool canRecycle(LayoutInfo* record) const;
    // The item views the record's view goes below and above.
    ItemView* viewPositionedBefore(LayoutInfo* record) const;
    ItemView* viewPositionedAfter(LayoutInfo* record) const;
    bool isDragging(Node* note) const;

private:
    ItemView* viewOf(Node* note) const;
    // The note's record if it has one: a note without one holds no item, and asking for its
    // record would make one.
    LayoutInfo* kept(Node const* note) const;
    // A hidden record is treated as one far from the view.
    void manageViewFor(LayoutInfo* record, SRect const& port, bool hidden);
    // Where a step from the last pass's view brought notes near the view, when nothing else
    // changed since that pass: the notes near both views keep what it decided for them.
    std::optional<SRect> broughtNear(KlxMap& map, Node const* top, SRect const& port) const;
    // Where a step from one view to the other of the same size, straight across or down, brings
    // notes near the view.
    static std::optional<SRect> brought(SRect const& from, SRect const& to);
    // While the view rests after a pass, the records and the stack the next step would ask for
    // are made in slices, so that no growth of the zone of records holds a frame: after a step,
    // from the view before it, a step as long the same way.
    void askAhead(KlxMap& map, Node const* top, std::optional<SRect> const& from, SRect const& port);
    // A slice of that work once the view rests, and the next until it is done.
    void workAheadAtRest(KlxMap& map);
    // Gives items to the notes of the zone near the port and takes them back from the others
    // the pass looks at: every note holding one, or only those of the zone.
    enum class Holders { kLookedAt, kLeftAlone };
    void passOver(KlxMap& map, Node* top, SRect const& port, SRect const& zone, Holders holders);
    // Which of the records, in stacking order, are hidden within the zone; none where that
    // can't be known. The look of the record at a place is asked only where it matters. The
    // zone is cut into cells of the side given.
    using LookAt = std::function<NoteLook const&(std::size_t place)>;
    std::vector<bool> hiddenIn(std::span<LayoutInfo* const> records, LookAt const& lookAt, SRect const& zone,
                               double side) const;
    // The kept look of a record of the stack, read on first need.
    NoteLook const& keptLook(StackIndex::Placed const& placed);
    // The records of the notes given items, forgetting those that have none now.
    std::vector<LayoutInfo*> holders();
    // The note's item set aside, when the map shows again as it was when it was left.
    std::shared_ptr<MapItemController> takenFromAside(KlxMap& map, Node const* note);
    // Whether the map's selection is the one the items set aside show.
    bool selectedAsLeft(KlxMap const& map);
    // The items set aside go to the pool.
    void recycleSetAside();
    // The returned items the item goes below and above, when it is one of them.
    std::pair<ItemView*, ItemView*> returnedAround(ItemView const* view) const;
    void forgetReturned(ItemView const* view);

    ControllerMaker maker_;
    std::weak_ptr<RecyclingPool> documentPool_;
    // Made on first need when there is no document's pool.
    std::unique_ptr<RecyclingPool> localPool_;
    // Whether a pass left a note without an item because it was hidden.
    bool hidesNotes_ = false;
    // A pass looks at the notes near the view and at those holding items, which it may take back.
    StackIndex stack_;
    // The looks read by passes since the stack was made the looksBuild_-th time, none once the
    // notes may have changed. Only the notes near the view are ever read, a few thousand of a
    // large document's notes: each rank in the stack has the place of its look plus one, 0
    // while unread, and the looks lie together where references to them stay good.
    std::vector<std::uint32_t> lookOfRank_;
    std::deque<NoteLook> looks_;
    std::uint64_t looksBuild_ = 0;
    // The view of the last pass over a map's notes, and what that pass hung on.
    SRect passedPort_;
    Node const* passedTop_ = nullptr;
    double passedScale_ = 0;
    double passedMargin_ = 0;
    bool passedHiding_ = false;
    // What the next step would ask the layout for, and whether a slice is asked for.
    SRect ahead_;
    Node const* aheadTop_ = nullptr;
    std::uint64_t aheadRelinks_ = 0;
    bool aheadAsked_ = false;
    // Whether an item was made or given back since, other than by a pass.
    bool passing_ = false;
    bool changedOutsidePass_ = false;
    // Notes, each with the record it had when last looked at: a record may go with its item
    // before the pass hears of it. While the layout lets no record go, the records stay good,
    // and a pass looks none up again.
    std::unordered_map<Node const*, LayoutInfo*> holders_;
    // The items of the map last left for another view, by note, and what they showed then:
    // the changes heard until then, the top, the scale, the margin and the selection.
    struct Aside {
        std::uint64_t changes = 0;
        Node const* top = nullptr;
        double scale = 0;
        double margin = 0;
        NodeVector selected;
        // The pass in which the selection was last found as left: it is compared once per pass,
        // not for every item.
        std::optional<std::uint64_t> selectedSeen;
    };
    // Each item set aside with its place in the stack it left, from the bottom.
    struct SetAside {
        std::shared_ptr<MapItemController> controller;
        std::size_t stacked = 0;
    };
    std::unordered_map<Node const*, SetAside> aside_;
    Aside asideWith_;
    // The items given back from aside and shown, by the place each had in the stack it left, and
    // that place by item: each goes back among the others where it was, so that the map shows
    // its notes stacked as before, drawn as before.
    std::map<std::size_t, ItemView*> returned_;
    std::unordered_map<ItemView const*, std::size_t> returnedAt_;
    std::uint64_t changes_ = 0;
    // Passes, and notices that looks may have changed, which a change of selection gives.
    std::uint64_t passes_ = 0;
    LayoutMap const* holdersLayout_ = nullptr;
    std::uint64_t holdersGone_ = 0;
};

}  // namespace weft
