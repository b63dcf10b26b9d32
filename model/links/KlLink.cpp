/*
 * Gives views and text runs access to a link that may already be gone. Each method asks the handle
 * once, keeps the pointer for the rest of the call, and does nothing or returns an empty answer
 * when there is no link. Ranges are written through to the link itself.
 */
#include "model/links/KlLink.h"

#include <glib.h>

#include <mutex>

#include "model/links/Link.h"

namespace weft {

namespace {

constexpr std::string_view kFileScheme = "file://";

}  // namespace

std::shared_ptr<KlLink const> KlLink::For(Link* link) {
    return std::make_shared<KlLink const>(link);
}

KlLink::KlLink(Link* link) : handle_(link) {}

void KlLink::setSourceRange(int start, int length) const {
    if (Link* l = link()) {
        // The setters take this same recursive lock again. Holding it across both keeps a reader
        // that also holds it from seeing the new start with the old length.
        std::lock_guard guard(l->Lock());
        l->SetSourceStart(start);
        l->SetSourceLength(length);
    }
}

void KlLink::setDestRange(int start, int length) const {
    if (Link* l = link()) {
        std::lock_guard guard(l->Lock());
        l->SetDestStart(start);
        l->SetDestLength(length);
    }
}

bool KlLink::isWebLink() const {
    Link* l = link();
    return l != nullptr && l->IsWebLink();
}

Node* KlLink::source() const {
    Link* l = link();
    return l != nullptr ? l->SourceNode() : nullptr;
}

Node* KlLink::dest() const {
    Link* l = link();
    return l != nullptr ? l->DestNode() : nullptr;
}

std::string KlLink::url() const {
    Link* l = link();
    if (l == nullptr) return {};
    std::string url = l->URL();
    if (!url.starts_with(kFileScheme)) return url;
    // The path begins after the host, which a local file URL leaves empty.
    const std::size_t pathStart = url.find('/', kFileScheme.size());
    if (pathStart == std::string::npos) return url;
    const std::string path = url.substr(pathStart);
    if (path.size() < 3 || path[1] != '~') return url;
    return std::string(kFileScheme) + g_get_home_dir() + path.substr(2);
}

}  // namespace weft
