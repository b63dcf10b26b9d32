/*
 * Counts a note's text links in the model and in the displayed text, so that the pane can compare
 * the two.
 */
#include "textpane/TextLinks.h"

#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "textpane/KlxTextView.h"

namespace weft {

void addLinksFor(KlxTextView& view, Node* note) {
    view.addLinksFor(note);
}

std::size_t textLinkCountFor(Node* note) {
    return note != nullptr ? NodeLinks(note).OutboundTextLinks().size() : 0;
}

// Neighbouring runs with the same token count once; a run without a link resets previous, so A,
// plain, A counts two.
std::size_t textLinkCount(platform::AttributedString const& text) {
    std::size_t count = 0;
    platform::LinkToken const* previous = nullptr;
    for (auto const& run : text.Runs()) {
        platform::LinkToken const* token = run.attributes.linkToken.get();
        if (token != nullptr && token != previous) ++count;
        previous = token;
    }
    return count;
}

}  // namespace weft
