#pragma once

#include <gtkmm/box.h>

#include <functional>
#include <memory>
#include <string>

#include "textpane/HTMLPreviewController.h"

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitPolicyDecision WebKitPolicyDecision;

namespace weft {

// The preview's web view: scripts off, no file access beyond the page's own folder, and no
// navigation away from the page the pane loaded; a clicked web address goes to the browser.
class GtkHTMLPreview : public Gtk::Box, public HTMLPreviewView {
public:
    using OpenAddress = std::function<void(std::string const&)>;

    explicit GtkHTMLPreview(OpenAddress openAddress);
    ~GtkHTMLPreview() override;

    WebKitWebView* webView() const { return webView_; }

    bool isFirstResponder() const override;
    bool isShowing() const override;
    void loadHTML(std::string const& html, std::string const& baseURI) override;

private:
    static gboolean DecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, int type,
                                 gpointer self);

    OpenAddress openAddress_;
    WebKitWebView* webView_ = nullptr;
    bool loading_ = false;  // the pane's own load has not yet been allowed
};

}  // namespace weft
