#include "textpane/TextLinks.h"

#include "model/links/KlLink.h"
#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "textpane/KlxTextView.h"

namespace weft {

void addLinksFor(KlxTextView& view, Node* note) {
    std::vector<KlxTextView::LinkMark> marks;
    if (note != nullptr) {
        for (Link* link : NodeLinks(note->GetOriginal()).OutboundTextLinks()) {
            if (link->GetSourceStart() < 0 || link->GetSourceLength() <= 0) continue;
            marks.push_back({{static_cast<std::size_t>(link->GetSourceStart()),
                              static_cast<std::size_t>(link->GetSourceLength())},
                             KlLink::For(link)});
        }
    }
    view.markLinks(marks);
}

std::size_t textLinkCountFor(Node* note) {
    return note != nullptr ? NodeLinks(note).OutboundTextLinks().size() : 0;
}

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
