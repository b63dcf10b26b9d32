#pragma once

#include <giomm/simpleaction.h>
#include <gtkmm/box.h>

#include <functional>
#include <memory>
#include <string>

#include "textpane/HTMLPreviewController.h"

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitPolicyDecision WebKitPolicyDecision;
typedef struct _WebKitContextMenu WebKitContextMenu;
typedef struct _WebKitHitTestResult WebKitHitTestResult;

namespace weft {

// The preview's web view: scripts off, no file access beyond the page's own folder, and no
// navigation away from the page the pane loaded; a clicked web address goes to the browser.
// Its context menu ends with "Print", which prints the page through the print dialog.
class GtkHTMLPreview : public Gtk::Box, public HTMLPreviewView {
public:
    using OpenAddress = std::function<void(std::string const&)>;

    explicit GtkHTMLPreview(OpenAddress openAddress);
    ~GtkHTMLPreview() override;

    WebKitWebView* webView();
    // The context menu's "Print" item runs it.
    Glib::RefPtr<Gio::SimpleAction> const& printAction() const { return print_; }

    bool isFirstResponder() const override;
    bool isShowing() const override;
    void loadHTML(std::string const& html, std::string const& baseURI) override;

private:
    static gboolean DecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, int type,
                                 gpointer self);
    static gboolean AddPrintItem(WebKitWebView* view, WebKitContextMenu* menu, WebKitHitTestResult* hit,
                                 gpointer self);
    void print();

    OpenAddress openAddress_;
    WebKitWebView* webView_ = nullptr;
    bool loading_ = false;  // the pane's own load has not yet been allowed
    Glib::RefPtr<Gio::SimpleAction> print_ = Gio::SimpleAction::create("print");
};

}  // namespace weft
