/*
 * Reaches WebKitGTK through function pointers looked up at run time, so the program need not link
 * to it. Get must succeed before the other methods are used, since they call through those
 * pointers.
 */
#include "textpane/gtk/WebEngine.h"

#include "platform/OptionalLibrary.h"

namespace weft {

WebEngine const* WebEngine::Get() {
    // The engine's library as the system names it for programs built against this version.
    static platform::OptionalLibrary<WebEngine> const engine("libwebkitgtk-6.0.so.4",
                                                             "Web pages cannot be shown");
    return engine.Get();
}

void WebEngine::Find(platform::SharedLibrary& library) {
// One list yields both members and lookups, so a new entry needs no change here: web_view_new is
// filled from the symbol webkit_web_view_new.
#define WEFT_WEB_ENGINE_LOOKUP(name) library.Find(name, "webkit_" #name);
    WEFT_WEB_ENGINE_FUNCTIONS(WEFT_WEB_ENGINE_LOOKUP)
#undef WEFT_WEB_ENGINE_LOOKUP
}

WebKitWebView* WebEngine::newView() const {
    // WebKit returns a plain GtkWidget pointer, hence the cast.
    auto* view = reinterpret_cast<WebKitWebView*>(web_view_new());
    WebKitSettings* settings = web_view_get_settings(view);
    settings_set_enable_javascript(settings, FALSE);
    settings_set_enable_javascript_markup(settings, FALSE);
    settings_set_allow_file_access_from_file_urls(settings, FALSE);
    settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    gtk_widget_set_hexpand(GTK_WIDGET(view), TRUE);
    gtk_widget_set_vexpand(GTK_WIDGET(view), TRUE);
    return view;
}

WebEngine::Navigation WebEngine::navigation(WebKitPolicyDecision* decision) const {
    // Navigation and new-window decisions alike are navigation decisions.
    auto* asked = reinterpret_cast<WebKitNavigationPolicyDecision*>(decision);
    WebKitNavigationAction* action = navigation_policy_decision_get_navigation_action(asked);
    char const* uri = uri_request_get_uri(navigation_action_get_request(action));
    // Building a std::string from a null pointer is undefined, so a missing address becomes an
    // empty one.
    return {uri != nullptr ? uri : "", navigation_action_get_navigation_type(action)};
}

}  // namespace weft
