#pragma once

#include <string>

#include "inspectors/InspectorControls.h"
#include "inspectors/info/KlxInfoPanelController.h"

namespace weft {

// The "map" panel: the note's address and a static map of it from a web map service, marked
// at the note's coordinates and at its children's. The service's endpoint and key are the
// program's settings; no key is shipped, and without one no map is asked for.
class KlxMapInfoController : public KlxInfoPanelController {
public:
    // The map's widget.
    class WebView {
    public:
        virtual ~WebView() = default;
        // Its size in points; empty before it is laid out.
        virtual double width() const = 0;
        virtual double height() const = 0;
        virtual void load(std::string const& url) = 0;
        // Fades in or out; hidden once faded out.
        virtual void fade(bool in) = 0;
    };

    // The static-map service: its endpoint (scheme, host and path) and the key item appended
    // to each request.
    struct Service {
        std::string endpoint = "https://maps.googleapis.com/maps/api/staticmap";
        std::string key;
    };
    static void UseService(Service service);
    static Service CurrentService();

    using KlxInfoPanelController::KlxInfoPanelController;

    void setWebView(WebView* view) { webView_ = view; }
    void update() override;
    bool isActive() const override;
    void resized() override { update(); }

    // The address as one query component: every byte of its UTF-8 but the unreserved
    // characters is escaped, so it cannot add items to the request.
    std::string address() const;
    std::string scaleString() const;
    std::string sizeString() const;
    std::string buildMarkers() const;
    std::string getURL() const;
    void changeScale() { update(); }
    // The address field's action: stored without undo.
    void changeAddress();

    TextControl addressField;
    SliderControl scaleControl{.value = 12};

private:
    WebView* webView_ = nullptr;
};

}  // namespace weft
