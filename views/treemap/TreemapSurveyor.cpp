/*
 * Turns the weights of notes into sizes and shares, in one backward walk over the cells. The
 * expression has to be set before Measure, which asks WeightForNode for the weight of each cell it
 * measures and then divides a parent's share among its kids.
 */
#include "views/treemap/TreemapSurveyor.h"

#include <cmath>

#include "model/expressions/AAValue.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/nodes/Node.h"

namespace weft {

TreemapSurveyor::TreemapSurveyor() = default;

TreemapSurveyor::~TreemapSurveyor() = default;

void TreemapSurveyor::SetWeightExpression(std::string const& text) {
    text_ = text;
    expression_.reset();
    if (!text.empty()) expression_ = Action::Parse(text, false);
}

double TreemapSurveyor::WeightForNode(Node const* note) const {
    if (!expression_) return 1;
    MatchList matches;
    double const weight = expression_->GetDouble(note, matches);
    return std::isfinite(weight) && weight > 0 ? weight : 0;
}

void TreemapSurveyor::Measure(TreemapCells& cells) const {
    // Kids lie after their parent, so from the last cell back every kid is measured before it.
    for (std::size_t at = cells.size(); at-- > 0;) {
        TreemapCell& cell = cells[at];
        if (!cell.valid && at != 0) continue;
        double sum = 0;
        bool anyKid = false;
        for (std::uint32_t kid = cell.firstKid; kid < cell.firstKid + cell.kids; ++kid) {
            if (!cells[kid].valid) continue;
            sum += cells[kid].size;
            anyKid = true;
        }
        double const own = WeightForNode(cell.note);
        if (!anyKid) {
            cell.size = own;
            if (at == 0) cell.share = 0;
            continue;
        }
        // The note's own weight counts in its size but not in its kids' shares: kids of sizes 3
        // and 1 under a weight of 1 give size 5 and shares 0.75 and 0.25.
        cell.size = sum + own;
        if (at == 0) cell.share = 1;
        // Kids that all weigh 0 get shares of 0 rather than NaN.
        double const divisor = sum != 0 ? sum : 1;
        for (std::uint32_t kid = cell.firstKid; kid < cell.firstKid + cell.kids; ++kid)
            if (cells[kid].valid) cells[kid].share = cells[kid].size / divisor;
    }
}

}  // namespace weft
