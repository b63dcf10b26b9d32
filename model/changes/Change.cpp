#include "model/changes/Change.h"

#include <shared_mutex>

#include "model/changes/Changeable.h"
#include "model/nodes/StructureLock.h"

namespace weft {

namespace {
thread_local int tDeliveries = 0;

struct DeliveryScope {
    DeliveryScope() { ++tDeliveries; }
    ~DeliveryScope() { --tDeliveries; }
};
}  // namespace

Change::Change(Change const& other)
    : ignore_(other.ignore_.load()), hold_(other.hold_.load()), docket_(other.docket_) {}

Change& Change::operator=(Change const& other) {
    if (this == &other) return *this;
    docket_ = other.docket_;
    hold_ = other.hold_.load();
    return *this;
}

void Change::Clear() {
    docket_.clear();
}

void Change::Remove(Node const* note) {
    docket_.Remove(note);
}

void Change::Add(Node const* note, std::uint64_t bits) {
    if (Enabled()) docket_.Add(note, bits);
}

void Change::Add(Change const& other) {
    if (Enabled()) docket_.Add(other.docket_);
}

NodeSet Change::ChangedNodes() const {
    return Enabled() ? docket_.ChangedNodes() : NodeSet();
}

bool Change::IsDelivering() {
    return tDeliveries > 0;
}

void Change::ExecuteFor(std::vector<std::shared_ptr<Changeable>> const& views) {
    if (empty()) return;
    DeliveryScope scope;
    for (auto const& view : std::vector<std::shared_ptr<Changeable>>(views))
        if (view && !view->IgnoringChanges()) ExecuteFor(*view);
}

void Change::ExecuteFor(Changeable& view) {
    if (!Enabled()) return;
    DeliveryScope scope;
    text_ = update_ = layout_ = false;
    // The snapshot fixes the order. A note leaves the docket before it is freed, and is freed
    // only under the structure lock held exclusively: so it is checked under the shared hold
    // before each question. A view that destroys notes lets go of the hold meanwhile, so the
    // note it is asked about is checked again after each answer.
    for (auto const& [note, bits] : docket_.Snapshot()) {
        // An entry without a note asks for a new layout and nothing else.
        if (note == nullptr) {
            layout_ = true;
            continue;
        }
        if (bits == 0) continue;
        std::shared_lock<StructureLock> hold;
        if (structure_ != nullptr) hold = std::shared_lock(*structure_);
        if (!text_ && docket_.Has(note)) text_ = view.IsTextUpdateNeeded(note, bits);
        if (!update_ && docket_.Has(note)) update_ = view.IsUpdateNeeded(note, bits);
        if (docket_.Has(note) && view.IsLayoutNeeded(note, bits)) layout_ = true;
    }
    UpdateView(view);
    text_ = update_ = layout_ = false;
}

void Change::UpdateView(Changeable& view) {
    if (Holding() > 0) return;
    if (text_) {
        view.RefreshText();
        view.Update();
    }
    if (layout_)
        view.RefreshLayout();
    else if (update_)
        view.Update();
}

}  // namespace weft
