#pragma once

#include <memory>
#include <string>

#include "views/treemap/TreemapCells.h"

namespace weft {

class AAValue;
class Node;

// Weighs the notes of a treemap: a note's own weight comes from the weight expression (1
// without one), a note's size adds its subtree's, and each kid's share is its size over the sum
// of its siblings' sizes. Main thread only.
class TreemapSurveyor {
public:
    TreemapSurveyor();
    virtual ~TreemapSurveyor();
    TreemapSurveyor(TreemapSurveyor const&) = delete;
    TreemapSurveyor& operator=(TreemapSurveyor const&) = delete;

    // An empty text, or one that does not parse, weighs every note 1.
    void SetWeightExpression(std::string const& text);
    std::string const& WeightExpression() const { return text_; }

    // The note's own weight; a negative result, or one that is not a finite number, weighs 0,
    // so that no share, and no frame made from it, is ever NaN.
    double WeightForNode(Node const* note) const;
    // Sizes and shares of every cell but the hidden ones; the first cell's share is 1 when it
    // has a kid that is not hidden, 0 otherwise.
    void Measure(TreemapCells& cells) const;

private:
    std::string text_;
    std::unique_ptr<AAValue> expression_;
};

}  // namespace weft
