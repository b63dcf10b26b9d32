#pragma once

#include <cstddef>

#include "foundation/richtext/AttributedString.h"

namespace weft {

class KlxTextView;
class Node;

// The text links of a note as its text view carries them: each outbound text link's source
// span holds the link's KlLink, so a write-back can find where its anchor went. The look of
// link text is the text view's link half's.

// Marks the note's text links (for an alias, those of the note it stands for) afresh.
void addLinksFor(KlxTextView& view, Node* note);
// The note's outbound text links in the model; 0 for no note.
std::size_t textLinkCountFor(Node* note);
// The spans of the text that carry a link.
std::size_t textLinkCount(platform::AttributedString const& text);

}  // namespace weft
