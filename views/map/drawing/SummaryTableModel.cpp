#include "views/map/drawing/SummaryTableModel.h"

#include <cmath>

#include "model/expressions/Action.h"
#include "model/expressions/StNoSideEffects.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

void SummaryTableModel::updateModel() {
    heading_.clear();
    rows_.clear();
    if (note_ == nullptr) return;
    NodeFacade facade(note_);
    heading_ = facade.GetString("TableHeading");
    std::string const expression = facade.GetString("TableExpression");
    StNoSideEffects const quiet;
    facade.ApplyToChildren([&](Node* child) {
        rows_.push_back(NodeFacade(child).IsSeparator() ? "-" : Action::Evaluate(child, expression));
    });
}

int SummaryTableModel::visibleRows() const {
    double const top = heading_.empty() ? 0 : std::floor(rowHeight()) + 4;
    double const room = frame_.Height() - top;
    if (room <= 0) return 0;
    return std::min(rows(), static_cast<int>(std::ceil(room / std::floor(rowHeight()))));
}

std::string SummaryTableModel::textForRow(int row) const {
    if (row < 0) return heading_;
    return row < rows() ? rows_[static_cast<std::size_t>(row)] : std::string();
}

}  // namespace weft
