#include "views/treemap/TreemapSurveyor.h"

#include <cmath>

#include "model/expressions/AAValue.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/nodes/Node.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/MapViews.h"

namespace weft {

TreemapSurveyor::TreemapSurveyor(LayoutHolder& holder) : holder_(holder) {}

TreemapSurveyor::~TreemapSurveyor() = default;

void TreemapSurveyor::SetWeightExpression(std::string const& text) {
    text_ = text;
    expression_.reset();
    if (!text.empty()) expression_ = Action::Parse(text, false);
}

double TreemapSurveyor::WeightForNode(LayoutInfo const* record) const {
    if (!expression_) return 1;
    MatchList matches;
    double const weight = expression_->GetDouble(record->GetNode(), matches);
    return std::isfinite(weight) && weight > 0 ? weight : 0;
}

std::vector<LayoutInfo*> TreemapSurveyor::Kids(LayoutInfo const* record) const {
    std::vector<LayoutInfo*> kids;
    Node const* note = record->GetNode();
    if (note == nullptr) return kids;
    if (kids_ != nullptr) {
        auto const found = kids_->find(note);
        if (found == kids_->end()) return kids;
        for (LayoutInfo* kid : found->second)
            if (kid->IsValid()) kids.push_back(kid);
        return kids;
    }
    for (Node* child = note->Son(); child != nullptr; child = child->Brother()) {
        if (child->IsAdornment()) continue;
        LayoutInfo* kid = holder_.InfoFor(child);
        if (kid->IsValid()) kids.push_back(kid);
    }
    return kids;
}

double TreemapSurveyor::Normalize(std::vector<LayoutInfo*> const& children) {
    double sum = 0;
    for (LayoutInfo* child : children) sum += child->Treemap().size;
    double const divisor = sum != 0 ? sum : 1;
    for (LayoutInfo* child : children) child->TreemapWeight(child->Treemap().size / divisor);
    return sum;
}

double TreemapSurveyor::NormalizeChildren(std::vector<LayoutInfo*> const& children) {
    for (LayoutInfo* child : children) Measure(child);
    return Normalize(children);
}

double TreemapSurveyor::Measure(LayoutInfo* record) {
    if (record == nullptr) return 0;
    // Depth-first with a stack of its own: a record is finished once all its kids are.
    struct Visit {
        LayoutInfo* record;
        std::vector<LayoutInfo*> kids;
        std::size_t next = 0;
    };
    std::vector<Visit> stack;
    stack.push_back({record, Kids(record)});
    while (!stack.empty()) {
        Visit& visit = stack.back();
        if (visit.next < visit.kids.size()) {
            LayoutInfo* kid = visit.kids[visit.next++];
            stack.push_back({kid, Kids(kid)});
            continue;
        }
        LayoutInfo* done = visit.record;
        double const own = WeightForNode(done);
        if (visit.kids.empty()) {
            done->Treemap().size = own;
        } else {
            done->Treemap().size = Normalize(visit.kids) + own;
            done->TreemapWeight(1);
        }
        stack.pop_back();
    }
    return record->Treemap().size;
}

}  // namespace weft
