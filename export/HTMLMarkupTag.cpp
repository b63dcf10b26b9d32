/*
 * Writes out the tags gathered in one list; their skips overlap, so 2 and 1 give 2.
 */
#include "export/HTMLMarkupTag.h"

#include <algorithm>

namespace weft {

int32_t TagList::Write(std::ostream& stream, int32_t skip) const {
    for (HTMLMarkupTag const& tag : *this) {
        stream << tag.AsString();
        skip = std::max(skip, tag.Skip());
    }
    return skip;
}

}  // namespace weft
