#include "app/windows/KlxDocumentWindowValet.h"

#include <algorithm>

#include "model/nodes/NodeFacade.h"
#include "textpane/KlxTextWindowController.h"
#include "views/controls/ChangeableWindow.h"

namespace weft {

namespace {
KlxDocumentWindowValet::TextWindowReopener& Reopener() {
    static KlxDocumentWindowValet::TextWindowReopener reopener;
    return reopener;
}
}  // namespace

void KlxDocumentWindowValet::SetTextWindowReopener(TextWindowReopener reopener) {
    Reopener() = std::move(reopener);
}

void KlxDocumentWindowValet::ReopenTextWindows(WindowDocument& document, TextWindowRegistry& registry,
                                               UtilityWindowsRequest const& recorded) {
    if (!Reopener()) return;
    for (UtilityWindowRequest const& window : recorded.windows) Reopener()(document, registry, window);
}

void KlxDocumentWindowValet::add(std::shared_ptr<UtilityWindow> window, Node const* note) {
    utilityWindows_[note] = std::move(window);
}

void KlxDocumentWindowValet::remove(UtilityWindow const*, Node const* note) {
    utilityWindows_.erase(note);
}

std::vector<std::shared_ptr<UtilityWindow>> KlxDocumentWindowValet::windows() const {
    std::vector<std::shared_ptr<UtilityWindow>> result;
    result.reserve(utilityWindows_.size());
    for (auto const& [note, window] : utilityWindows_) result.push_back(window);
    return result;
}

void KlxDocumentWindowValet::addTextWindow(std::shared_ptr<KlxTextWindowController> controller) {
    textWindows_.push_back(std::move(controller));
}

void KlxDocumentWindowValet::removeTextWindow(KlxTextWindowController const* controller) {
    std::erase_if(textWindows_, [controller](auto const& held) { return held.get() == controller; });
}

void KlxDocumentWindowValet::willDelete(Node const* note) {
    // Closing a window may remove it from the record, so the walk ends before any closes.
    std::vector<std::shared_ptr<UtilityWindow>> doomed;
    for (auto const& [key, window] : utilityWindows_)
        if (NodeFacade(key).IsDescendedFrom(note)) doomed.push_back(window);
    for (auto const& window : doomed) window->close();
}

void KlxDocumentWindowValet::closeAll() {
    for (auto const& window : windows()) window->close();
    // A text window's note goes with the document. Each closing window leaves the record.
    auto const texts = textWindows_;
    for (auto const& text : texts)
        if (ChangeableWindow* window = text->changeableWindow()) window->close();
}

bool KlxDocumentWindowValet::bringToFront(UtilityWindow const& window) {
    if (utilityWindows_.empty()) return false;
    for (auto const& utility : windows()) utility->orderBelow(window);
    return true;
}

}  // namespace weft
