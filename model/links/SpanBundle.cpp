#include "model/links/SpanBundle.h"

namespace weft {

// Merges into the first overlapping span, or appends when none overlaps.
void SpanBundle::Add(TextSpan const& span) {
    for (TextSpan& mine : spans_)
        if (mine.Add(span)) return;
    spans_.push_back(span);
}

}  // namespace weft
