#include "textpane/gtk/WebEngine.h"

#include <dlfcn.h>

#include <optional>
#include <string>

#include "platform/Log.h"

namespace weft {

namespace {

// The engine's library as the system names it for programs built against this version.
constexpr char const* kLibrary = "libwebkitgtk-6.0.so.4";

std::optional<WebEngine> Open() {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        char const* why = dlerror();
        platform::Log(platform::LogLevel::Warning,
                      std::string("Web pages cannot be shown: ") + (why != nullptr ? why : kLibrary));
        return std::nullopt;
    }
    WebEngine engine;
    bool complete = true;
#define WEFT_WEB_ENGINE_LOOKUP(name)                                                        \
    engine.name = reinterpret_cast<decltype(engine.name)>(dlsym(library, "webkit_" #name)); \
    complete = complete && engine.name != nullptr;
    WEFT_WEB_ENGINE_FUNCTIONS(WEFT_WEB_ENGINE_LOOKUP)
#undef WEFT_WEB_ENGINE_LOOKUP
    if (!complete) {
        platform::Log(platform::LogLevel::Warning,
                      std::string("Web pages cannot be shown: ") + kLibrary + " lacks a function");
        return std::nullopt;
    }
    return engine;  // the library stays open for the program's life
}

}  // namespace

WebEngine const* WebEngine::Get() {
    static std::optional<WebEngine> const engine = Open();
    return engine ? &*engine : nullptr;
}

WebKitWebView* WebEngine::newView() const {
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
    return {uri != nullptr ? uri : "", navigation_action_get_navigation_type(action)};
}

}  // namespace weft
