#pragma once

#include <gtkmm/box.h>
#include <webkit/webkit.h>

#include <string>

namespace weft {

// A web view for previews of document content: JavaScript off, no access from a file page to
// other files, and no navigation away: only its own loads are allowed, and a clicked web
// address opens in the browser.
class GtkInfoWebView : public Gtk::Box {
public:
    GtkInfoWebView();
    ~GtkInfoWebView() override;
    GtkInfoWebView(GtkInfoWebView const&) = delete;
    GtkInfoWebView& operator=(GtkInfoWebView const&) = delete;

    void load(std::string const& url);
    WebKitWebView* webView() const { return webView_; }

private:
    static gboolean DecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, int type, gpointer data);

    WebKitWebView* webView_ = nullptr;
    std::string loading_;  // the address of the view's own load, until it is allowed
};

}  // namespace weft
