/*
 * Embeds a web view in a box and rules on where it may navigate. load() marks a load as the view's
 * own, DecidePolicy() lets one such navigation through, and clicked web addresses go to the
 * default application instead. Without a web engine the box stays empty and load() does nothing.
 */
#include "inspectors/info/gtk/GtkInfoWebView.h"

#include <giomm/appinfo.h>

#include "textpane/gtk/WebEngine.h"
#include "views/map/WebAddress.h"

namespace weft {

GtkInfoWebView::GtkInfoWebView() {
    WebEngine const* engine = WebEngine::Get();
    if (engine == nullptr) return;
    webView_ = engine->newView();
    // The handler gets this object as its data, so the destructor must disconnect it.
    g_signal_connect(webView_, "decide-policy", G_CALLBACK(DecidePolicy), this);
    gtk_box_append(gobj(), GTK_WIDGET(webView_));
}

GtkInfoWebView::~GtkInfoWebView() {
    if (webView_ != nullptr) g_signal_handlers_disconnect_by_data(webView_, this);
}

void GtkInfoWebView::load(std::string const& url) {
    if (webView_ == nullptr) return;
    // Set before the load starts, since DecidePolicy() refuses navigations while it is empty.
    loading_ = url;
    WebEngine::Get()->web_view_load_uri(webView_, url.c_str());
}

gboolean GtkInfoWebView::DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, int type,
                                      gpointer data) {
    auto* self = static_cast<GtkInfoWebView*>(data);
    // FALSE leaves response decisions to the default handler.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    WebEngine const* engine = WebEngine::Get();
    WebEngine::Navigation const asked = engine->navigation(decision);
    bool const clicked = asked.type == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
    // Only the load asked for is allowed, once.
    if (!clicked && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && !self->loading_.empty()) {
        self->loading_.clear();
        engine->policy_decision_use(decision);
        return TRUE;
    }
    // Requests for new windows, and navigations after loading_ is spent, end here too.
    engine->policy_decision_ignore(decision);
    if (clicked && IsWebAddress(asked.uri)) {
        try {
            Gio::AppInfo::launch_default_for_uri(asked.uri);
        } catch (Glib::Error const& error) {
            g_warning("The address could not be opened: %s", error.what());
        }
    }
    return TRUE;
}

}  // namespace weft
