/*
 * Builds a static-map request from the note's address and coordinates and gives it to the web
 * view. Scaling, resizing and editing the address all end in update, because zoom, size and
 * address are parts of the URL that getURL joins. The service settings are shared by all panels,
 * so they are read and replaced under one lock.
 */
#include "inspectors/info/KlxMapInfoController.h"

#include <cmath>
#include <cstdio>
#include <mutex>

#include "model/nodes/NodeFacade.h"

namespace weft {

namespace {

std::mutex gServiceLock;
KlxMapInfoController::Service gService;

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

void KlxMapInfoController::UseService(Service service) {
    std::lock_guard guard(gServiceLock);
    gService = std::move(service);
}

KlxMapInfoController::Service KlxMapInfoController::CurrentService() {
    std::lock_guard guard(gServiceLock);
    return gService;
}

bool KlxMapInfoController::isActive() const {
    Node* note = node();
    if (note == nullptr) return false;
    NodeFacade const facade(note);
    // A coordinate of 0 counts as not set.
    return !facade.GetString("Address").empty() || facade.GetDouble("Latitude") != 0 ||
           facade.GetDouble("Longitude") != 0;
}

std::string KlxMapInfoController::address() const {
    Node* note = node();
    if (note == nullptr) return {};
    static char const kHex[] = "0123456789ABCDEF";
    std::string escaped;
    // Bytes are taken as unsigned so that c >> 4 stays between 0 and 15 as an index into kHex. A
    // space becomes "%20", and the UTF-8 bytes C3 A9 become "%C3%A9".
    for (unsigned char c : NodeFacade(note).GetString("Address")) {
        bool const unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
    }
    return escaped;
}

std::string KlxMapInfoController::scaleString() const {
    // Rounds to a whole zoom level: a slider at 12.6 gives "zoom=13".
    return "zoom=" + std::to_string(std::lround(scaleControl.value));
}

std::string KlxMapInfoController::sizeString() const {
    double width = webView_ != nullptr ? webView_->width() : 0;
    double height = webView_ != nullptr ? webView_->height() : 0;
    // Without a view, or before it is laid out, a 128 by 64 map is asked for instead of an empty
    // one.
    if (width <= 0 || height <= 0) {
        width = 128;
        height = 64;
    }
    return "size=" + Number(width) + "x" + Number(height);
}

std::string KlxMapInfoController::buildMarkers() const {
    Node* note = node();
    if (note == nullptr) return {};
    std::string markers;
    // The children are those of the note GetOriginal returns. One with both coordinates 0 is
    // skipped, and the colour prefix is written with the first child kept, so the result stays
    // empty when none has a place.
    NodeFacade(NodeFacade(note).GetOriginal()).ApplyToChildren([&markers](Node* child) {
        NodeFacade const facade(child);
        double const latitude = facade.GetDouble("Latitude");
        double const longitude = facade.GetDouble("Longitude");
        if (latitude == 0 && longitude == 0) return;
        if (markers.empty()) markers = "markers=color:red";
        // "%7c" is the escaped "|" between places: a child at 42.36, -71.06 adds
        // "%7c42.3600000,-71.060000".
        markers += "%7c" + Fixed(latitude, 7) + "," + Fixed(longitude, 6);
    });
    return markers;
}

std::string KlxMapInfoController::getURL() const {
    Node* note = node();
    if (note == nullptr) return {};
    NodeFacade const facade(note);
    // One copy serves the whole request, so endpoint and key come from the same settings even if
    // UseService runs meanwhile. The key is appended as it stands and must already be a complete
    // query item.
    Service const service = CurrentService();
    std::string url = service.endpoint + "?center=" + address() + "&sensor=false&" + scaleString() + "&" +
                      sizeString() + "&" + service.key + "&markers=color:blue%7c" +
                      Fixed(facade.GetDouble("Latitude"), 7) + "," + Fixed(facade.GetDouble("Longitude"), 7);
    if (std::string const markers = buildMarkers(); !markers.empty()) url += "&" + markers;
    return url;
}

void KlxMapInfoController::update() {
    Node* note = node();
    if (note == nullptr) return;
    addressField.text = NodeFacade(note).GetString("Address");
    // No key is shipped: without one no map is asked for.
    bool const shown = !addressField.text.empty() && !CurrentService().key.empty();
    if (webView_ != nullptr) {
        webView_->fade(shown);
        if (shown) webView_->load(getURL());
    }
    refreshView();
}

void KlxMapInfoController::changeAddress() {
    Node* note = node();
    if (note == nullptr) return;
    // Stored before update, which refills the field from the note and would otherwise discard the
    // edit.
    NodeFacade(note).Set("Address", addressField.text);
    update();
}

}  // namespace weft
