#include "inspectors/info/gtk/GtkInfoWebView.h"

#include <giomm/appinfo.h>

#include "views/map/WebAddress.h"

namespace weft {

GtkInfoWebView::GtkInfoWebView() {
    webView_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
    WebKitSettings* settings = webkit_web_view_get_settings(webView_);
    webkit_settings_set_enable_javascript(settings, FALSE);
    webkit_settings_set_enable_javascript_markup(settings, FALSE);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    g_signal_connect(webView_, "decide-policy", G_CALLBACK(DecidePolicy), this);
    gtk_widget_set_hexpand(GTK_WIDGET(webView_), TRUE);
    gtk_widget_set_vexpand(GTK_WIDGET(webView_), TRUE);
    gtk_box_append(gobj(), GTK_WIDGET(webView_));
}

GtkInfoWebView::~GtkInfoWebView() {
    g_signal_handlers_disconnect_by_data(webView_, this);
}

void GtkInfoWebView::load(std::string const& url) {
    loading_ = url;
    webkit_web_view_load_uri(webView_, url.c_str());
}

gboolean GtkInfoWebView::DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, int type, gpointer data) {
    auto* self = static_cast<GtkInfoWebView*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    char const* address = webkit_uri_request_get_uri(request);
    std::string const uri = address != nullptr ? address : "";
    bool const clicked =
        webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
    // Only the load asked for is allowed, once.
    if (!clicked && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && !self->loading_.empty()) {
        self->loading_.clear();
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    webkit_policy_decision_ignore(decision);
    if (clicked && IsWebAddress(uri)) {
        try {
            Gio::AppInfo::launch_default_for_uri(uri);
        } catch (Glib::Error const& error) {
            g_warning("The address could not be opened: %s", error.what());
        }
    }
    return TRUE;
}

}  // namespace weft
