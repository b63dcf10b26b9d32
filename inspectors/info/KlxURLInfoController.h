#pragma once

#include <string>

#include "inspectors/InspectorControls.h"
#include "inspectors/info/KlxInfoPanelController.h"

namespace weft {

// The "url" panel: the note's URL in a field and a preview of the page it names.
class KlxURLInfoController : public KlxInfoPanelController {
public:
    // The preview's widget.
    class WebView {
    public:
        virtual ~WebView() = default;
        virtual void load(std::string const& url) = 0;
    };

    using KlxInfoPanelController::KlxInfoPanelController;

    void setWebView(WebView* view) { webView_ = view; }
    void update() override;
    bool isActive() const override;
    // Letter case counts: "HTTP" is not previewed.
    static bool canPreview(std::string const& scheme);
    // The field's action: stored without undo.
    void setURL();

    TextControl urlField;

private:
    WebView* webView_ = nullptr;
};

}  // namespace weft
