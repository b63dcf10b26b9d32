#include "app/urls/KlxAppleScriptURL.h"

#include <glib.h>

#include "app/urls/KlxUICommand.h"

namespace weft {

namespace {

std::string Text(char const* part) {
    return part != nullptr ? std::string(part) : std::string();
}

}  // namespace

KlxAppleScriptURL::KlxAppleScriptURL(std::string const& text) {
    // Parts stay encoded so that a decoded "/" or "?" cannot move a part's boundaries.
    GUri* uri = g_uri_parse(text.c_str(), GUriFlags(G_URI_FLAGS_ENCODED | G_URI_FLAGS_NON_DNS), nullptr);
    if (uri == nullptr) return;
    valid_ = true;
    scheme_ = Text(g_uri_get_scheme(uri));
    docname_ = PercentDecoded(Text(g_uri_get_host(uri)));
    path_ = PercentDecoded(Text(g_uri_get_path(uri)));
    query_ = PercentDecoded(Text(g_uri_get_query(uri)));
    fragment_ = PercentDecoded(Text(g_uri_get_fragment(uri)));
    g_uri_unref(uri);
}

}  // namespace weft
