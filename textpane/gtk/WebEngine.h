#pragma once

#include <webkit/webkit.h>

#include <string>

namespace weft {

namespace platform {
class SharedLibrary;
}

// The web engine's functions the program calls.
#define WEFT_WEB_ENGINE_FUNCTIONS(X)                      \
    X(web_view_new)                                       \
    X(web_view_get_settings)                              \
    X(web_view_load_html)                                 \
    X(web_view_load_uri)                                  \
    X(settings_set_enable_javascript)                     \
    X(settings_set_enable_javascript_markup)              \
    X(settings_set_allow_file_access_from_file_urls)      \
    X(settings_set_allow_universal_access_from_file_urls) \
    X(navigation_policy_decision_get_navigation_action)   \
    X(navigation_action_get_request)                      \
    X(navigation_action_get_navigation_type)              \
    X(uri_request_get_uri)                                \
    X(policy_decision_use)                                \
    X(policy_decision_ignore)                             \
    X(context_menu_append)                                \
    X(context_menu_item_new_from_gaction)                 \
    X(print_operation_new)                                \
    X(print_operation_run_dialog)

// The web engine's library, opened when the first web view is made rather than with the
// program: loading it with the program cost every start a fifth of a second and some 30 MB.
// Main thread only.
struct WebEngine {
#define WEFT_WEB_ENGINE_MEMBER(name) decltype(&webkit_##name) name = nullptr;
    WEFT_WEB_ENGINE_FUNCTIONS(WEFT_WEB_ENGINE_MEMBER)
#undef WEFT_WEB_ENGINE_MEMBER

    // None, with a warning logged once, when the library cannot be opened.
    static WebEngine const* Get();
    void Find(platform::SharedLibrary& library);
    // A view expanding in both directions, with scripts off and no file access beyond the
    // page's own; none without the engine.
    WebKitWebView* newView() const;

    // What a navigation decision asks for: the address and how the navigation came about.
    struct Navigation {
        std::string uri;
        WebKitNavigationType type = WEBKIT_NAVIGATION_TYPE_OTHER;
    };
    Navigation navigation(WebKitPolicyDecision* decision) const;
};

}  // namespace weft
