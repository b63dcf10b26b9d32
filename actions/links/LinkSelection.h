#pragma once

namespace weft {

class Node;

// The document's after-linking selection preference seen from a note: 2 asks that the
// destination of a new link be selected; 1 without a document or settings.
int AfterLinkingSelect(Node const* note);

}  // namespace weft
