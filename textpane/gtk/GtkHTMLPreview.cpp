/*
 * Shows a page of HTML in a web view and rules on where that view may go. loadHTML sets loading_
 * and starts the load; the engine then asks DecidePolicy, which recognises the pane's own request,
 * allows it and clears the flag. Other requests are judged by the same rule and may be handed to
 * openAddress_ or dropped. Without a web engine, webView() gives null and loading and printing do
 * nothing.
 */
#include "textpane/gtk/GtkHTMLPreview.h"

#include <gtkmm/root.h>
#include <gtkmm/window.h>
#include <libintl.h>

#include "textpane/gtk/WebEngine.h"

namespace weft {

GtkHTMLPreview::GtkHTMLPreview(OpenAddress openAddress) : openAddress_(std::move(openAddress)) {
    print_->signal_activate().connect([this](Glib::VariantBase const&) { print(); });
}

WebKitWebView* GtkHTMLPreview::webView() {
    // Made when first needed: a web view starts the engine's helper processes, which a window
    // whose preview is never shown should not wait for.
    if (webView_ != nullptr) return webView_;
    WebEngine const* engine = WebEngine::Get();
    if (engine == nullptr) return nullptr;
    webView_ = engine->newView();
    // Passing this as the data gives the static handlers their object and lets the destructor find
    // both connections again.
    g_signal_connect(webView_, "decide-policy", G_CALLBACK(DecidePolicy), this);
    g_signal_connect(webView_, "context-menu", G_CALLBACK(AddPrintItem), this);
    gtk_box_append(gobj(), GTK_WIDGET(webView_));
    return webView_;
}

GtkHTMLPreview::~GtkHTMLPreview() {
    // The box destroys its children after this destructor has run, and a signal sent then would
    // reach an object that is gone.
    if (webView_ != nullptr) g_signal_handlers_disconnect_by_data(webView_, this);
}

bool GtkHTMLPreview::isFirstResponder() const {
    auto const* root = const_cast<GtkHTMLPreview*>(this)->get_root();
    if (root == nullptr) return false;
    Gtk::Widget const* focus = const_cast<Gtk::Root*>(root)->get_focus();
    // Before the web view is made its pointer is null, which matches no focused widget.
    return focus != nullptr && (focus == this || focus->gobj() == GTK_WIDGET(webView_));
}

bool GtkHTMLPreview::isShowing() const {
    // Mapped is stricter than visible: a visible preview inside a hidden parent is not mapped.
    return get_mapped();
}

void GtkHTMLPreview::loadHTML(std::string const& html, std::string const& baseURI) {
    WebKitWebView* view = webView();
    if (view == nullptr) return;
    // Set before the load starts, so the flag is there when the engine asks, and after the null
    // check, so it is not left standing without a load.
    loading_ = true;
    WebEngine::Get()->web_view_load_html(view, html.c_str(), baseURI.empty() ? nullptr : baseURI.c_str());
}

gboolean GtkHTMLPreview::AddPrintItem(WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult*,
                                      gpointer data) {
    auto* self = static_cast<GtkHTMLPreview*>(data);
    WebEngine const* engine = WebEngine::Get();
    engine->context_menu_append(menu, engine->context_menu_item_new_from_gaction(
                                          G_ACTION(self->print_->gobj()), gettext("Print"), nullptr));
    // FALSE lets the engine show its menu, now with the added item at the end.
    return FALSE;
}

void GtkHTMLPreview::print() {
    WebKitWebView* view = webView();
    if (view == nullptr) return;
    WebEngine const* engine = WebEngine::Get();
    WebKitPrintOperation* operation = engine->print_operation_new(view);
    auto* window = dynamic_cast<Gtk::Window*>(get_root());
    engine->print_operation_run_dialog(operation, window != nullptr ? window->gobj() : nullptr);
    // Gives back the reference that came with the new operation, once the dialog has returned.
    g_object_unref(operation);
}

gboolean GtkHTMLPreview::DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, int type,
                                      gpointer data) {
    auto* self = static_cast<GtkHTMLPreview*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    WebEngine const* engine = WebEngine::Get();
    WebEngine::Navigation const asked = engine->navigation(decision);
    // All three tests must hold. A link clicked while the load is pending has another navigation
    // type, so it does not pass as the pane's own.
    bool const ownLoad = self->loading_ && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
                         asked.type == WEBKIT_NAVIGATION_TYPE_OTHER;
    bool const clicked = asked.type == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
    switch (HTMLPreviewController::decideNavigation(ownLoad, clicked, asked.uri)) {
        case HTMLPreviewController::Navigation::kAllow:
            // One loadHTML call buys one pass; a later request of the same kind is no longer taken
            // as the pane's own.
            self->loading_ = false;
            engine->policy_decision_use(decision);
            break;
        case HTMLPreviewController::Navigation::kOpenInBrowser:
            engine->policy_decision_ignore(decision);
            if (self->openAddress_) self->openAddress_(asked.uri);
            break;
        case HTMLPreviewController::Navigation::kRefuse:
            engine->policy_decision_ignore(decision);
            break;
    }
    // TRUE tells the engine the decision was made here, so each case above must use or ignore it.
    return TRUE;
}

}  // namespace weft
