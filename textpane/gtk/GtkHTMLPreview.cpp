#include "textpane/gtk/GtkHTMLPreview.h"

#include <gtkmm/root.h>
#include <gtkmm/window.h>
#include <libintl.h>
#include <webkit/webkit.h>

namespace weft {

GtkHTMLPreview::GtkHTMLPreview(OpenAddress openAddress) : openAddress_(std::move(openAddress)) {
    print_->signal_activate().connect([this](Glib::VariantBase const&) { print(); });
}

WebKitWebView* GtkHTMLPreview::webView() {
    // Made when first needed: a web view starts the engine's helper processes, which a window
    // whose preview is never shown should not wait for.
    if (webView_ != nullptr) return webView_;
    webView_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
    WebKitSettings* settings = webkit_web_view_get_settings(webView_);
    webkit_settings_set_enable_javascript(settings, FALSE);
    webkit_settings_set_enable_javascript_markup(settings, FALSE);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    g_signal_connect(webView_, "decide-policy", G_CALLBACK(DecidePolicy), this);
    g_signal_connect(webView_, "context-menu", G_CALLBACK(AddPrintItem), this);
    gtk_widget_set_hexpand(GTK_WIDGET(webView_), TRUE);
    gtk_widget_set_vexpand(GTK_WIDGET(webView_), TRUE);
    gtk_box_append(gobj(), GTK_WIDGET(webView_));
    return webView_;
}

GtkHTMLPreview::~GtkHTMLPreview() {
    if (webView_ != nullptr) g_signal_handlers_disconnect_by_data(webView_, this);
}

bool GtkHTMLPreview::isFirstResponder() const {
    auto const* root = const_cast<GtkHTMLPreview*>(this)->get_root();
    if (root == nullptr) return false;
    Gtk::Widget const* focus = const_cast<Gtk::Root*>(root)->get_focus();
    return focus != nullptr && (focus == this || focus->gobj() == GTK_WIDGET(webView_));
}

bool GtkHTMLPreview::isShowing() const {
    return get_mapped();
}

void GtkHTMLPreview::loadHTML(std::string const& html, std::string const& baseURI) {
    loading_ = true;
    webkit_web_view_load_html(webView(), html.c_str(), baseURI.empty() ? nullptr : baseURI.c_str());
}

gboolean GtkHTMLPreview::AddPrintItem(WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult*,
                                      gpointer data) {
    auto* self = static_cast<GtkHTMLPreview*>(data);
    webkit_context_menu_append(menu, webkit_context_menu_item_new_from_gaction(G_ACTION(self->print_->gobj()),
                                                                               gettext("Print"), nullptr));
    return FALSE;
}

void GtkHTMLPreview::print() {
    WebKitPrintOperation* operation = webkit_print_operation_new(webView());
    auto* window = dynamic_cast<Gtk::Window*>(get_root());
    webkit_print_operation_run_dialog(operation, window != nullptr ? window->gobj() : nullptr);
    g_object_unref(operation);
}

gboolean GtkHTMLPreview::DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, int type,
                                      gpointer data) {
    auto* self = static_cast<GtkHTMLPreview*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    std::string const uri = webkit_uri_request_get_uri(request) ? webkit_uri_request_get_uri(request) : "";
    bool const ownLoad = self->loading_ && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
                         webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_OTHER;
    bool const clicked =
        webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
    switch (HTMLPreviewController::decideNavigation(ownLoad, clicked, uri)) {
        case HTMLPreviewController::Navigation::kAllow:
            self->loading_ = false;
            webkit_policy_decision_use(decision);
            break;
        case HTMLPreviewController::Navigation::kOpenInBrowser:
            webkit_policy_decision_ignore(decision);
            if (self->openAddress_) self->openAddress_(uri);
            break;
        case HTMLPreviewController::Navigation::kRefuse:
            webkit_policy_decision_ignore(decision);
            break;
    }
    return TRUE;
}

}  // namespace weft
