#pragma once

#include <memory>
#include <string>
#include <vector>

#include "views/treemap/TreemapKids.h"

namespace weft {

class AAValue;
class LayoutHolder;
class LayoutInfo;

// Weighs the notes of a treemap: a note's own weight comes from the weight expression (1
// without one), a container's total adds its subtree's, and each child's share is its total
// over the sum of its siblings' totals. The numbers are left in the layout records. Main
// thread only.
class TreemapSurveyor {
public:
    explicit TreemapSurveyor(LayoutHolder& holder);
    virtual ~TreemapSurveyor();
    TreemapSurveyor(TreemapSurveyor const&) = delete;
    TreemapSurveyor& operator=(TreemapSurveyor const&) = delete;

    // An empty text, or one that does not parse, weighs every note 1.
    void SetWeightExpression(std::string const& text);
    std::string const& WeightExpression() const { return text_; }

    // The note's own weight; a negative result, or one that is not a finite number, weighs 0,
    // so that no share, and no frame made from it, is ever NaN.
    double WeightForNode(LayoutInfo const* record) const;
    // Totals and shares of the record's subtree; the record's total, 0 for no record.
    double Measure(LayoutInfo* record);
    // Measures the children and sets their shares; the sum of their totals.
    double NormalizeChildren(std::vector<LayoutInfo*> const& children);
    // The valid records of the note's children that are not adornments, in order.
    std::vector<LayoutInfo*> Kids(LayoutInfo const* record) const;
    // Kids gathered for this pass, read instead of the records of the notes' children; none
    // to look them up.
    void UseKids(TreemapKids const* kids) { kids_ = kids; }

private:
    // Sets the shares of measured children; the sum of their totals.
    static double Normalize(std::vector<LayoutInfo*> const& children);

    LayoutHolder& holder_;
    std::string text_;
    std::unique_ptr<AAValue> expression_;
    TreemapKids const* kids_ = nullptr;
};

}  // namespace weft
