/*
 * Picks the kind of a drop by walking a fixed list, so the list's order decides and not the order
 * of the offer.
 */
#include "views/map/DropKinds.h"

#include <algorithm>

namespace weft {

std::vector<DropKind> const& MapDropKinds() {
    // Allocated once and never freed, so the pointers PreferredDropKind returns into it stay valid
    // even during static destruction.
    static auto const* kinds = new std::vector<DropKind>{
        {"rich text", "text/rtf"},
        {"plain text", "text/plain;charset=utf-8"},
        {"contact card", "text/vcard"},
        {"file URL", "text/uri-list"},
        {"URL", "text/uri-list"},
        {"URL name", "text/x-moz-url"},
        {"note metadata", "application/x-org.weftwander.metadata"},
        {"library records", "com.delicious-monster.library3.attribute-dictionary"},
        {"file promise", ""},
        {"promised file content type", ""},
        {"calendar event", "text/calendar"},
    };
    return *kinds;
}

DropKind const* PreferredDropKind(std::vector<std::string> const& offered) {
    for (DropKind const& kind : MapDropKinds()) {
        if (kind.mimeType.empty()) continue;
        // Types must match exactly. An offer of text/uri-list, then text/vcard gives the contact
        // card, which stands earlier in the list.
        if (std::find(offered.begin(), offered.end(), kind.mimeType) != offered.end()) return &kind;
    }
    return nullptr;
}

}  // namespace weft
