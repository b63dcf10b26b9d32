#pragma once

#include <string>
#include <vector>

namespace weft {

// One kind of data the map view accepts from a drag, with the MIME type a drop offers it
// under; a kind with no counterpart on this platform has an empty type and never matches.
struct DropKind {
    std::string name;
    std::string mimeType;
};

// The kinds in the order the view prefers them; item views accept the same list.
std::vector<DropKind> const& MapDropKinds();

// The first of the kinds, in that order, whose MIME type the drop offers; none when there is none.
DropKind const* PreferredDropKind(std::vector<std::string> const& offered);

}  // namespace weft
