#include "inspectors/info/KlxURLInfoController.h"

#include "model/nodes/NodeFacade.h"

namespace weft {

namespace {

// The scheme of a URL: the letters before the first ":", empty when the text has none or the
// part before it could not be a scheme.
std::string SchemeOf(std::string const& url) {
    auto const colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    for (char c : scheme) {
        bool const letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool const other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !other) return {};
    }
    return scheme;
}

}  // namespace

bool KlxURLInfoController::canPreview(std::string const& scheme) {
    return scheme == "http" || scheme == "https" || scheme == "file";
}

bool KlxURLInfoController::isActive() const {
    Node* note = node();
    if (note == nullptr) return false;
    std::string const url = NodeFacade(note).GetString("URL");
    return !url.empty() && canPreview(SchemeOf(url));
}

void KlxURLInfoController::update() {
    Node* note = node();
    if (note == nullptr) return;
    urlField.text = NodeFacade(note).GetString("URL");
    if (!urlField.text.empty() && canPreview(SchemeOf(urlField.text)) && webView_ != nullptr)
        webView_->load(urlField.text);
    refreshView();
}

void KlxURLInfoController::setURL() {
    Node* note = node();
    if (note == nullptr) return;
    NodeFacade(note).Set("URL", urlField.text);
    update();
}

}  // namespace weft
