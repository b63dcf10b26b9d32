#pragma once

#include <cstddef>
#include <vector>

#include "model/links/TextSpan.h"

namespace weft {

// Text spans in order, each added span merged into the first one it overlaps.
class SpanBundle {
public:
    virtual ~SpanBundle() = default;

    // A span that grows by a merge is not merged again with the spans after it.
    virtual void Add(TextSpan const& span);

    std::size_t size() const { return spans_.size(); }
    TextSpan const& at(std::size_t index) const { return spans_.at(index); }
    auto begin() const { return spans_.begin(); }
    auto end() const { return spans_.end(); }

private:
    std::vector<TextSpan> spans_;
};

}  // namespace weft
