#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controllers/KlxMapNodeLocator.h"
#include "textpane/KlxLocatable.h"

namespace weft {

class KlxMap;

// The document window's view as the find tools see it: its container, its note locator, its
// "Focus View" undo and the document's recent searches. Opening a text window goes through
// the opener the window installs. Main thread only.
class MapLocatable : public KlxLocatable {
public:
    using TextWindowOpener = std::function<void(Node* note)>;

    MapLocatable(std::weak_ptr<KlxMap> map, TextWindowOpener openTextWindow);

    Node* parent() const override;
    bool canLocate(Node const* note) override { return locator_.canLocate(note); }
    void locate(Node* note) override { locator_.locate(note); }
    void setFindString(std::string text) override { locator_.setFindString(std::move(text)); }
    void focusOnParentOf(Node* note) override;
    void openTextWindow(Node* note) override;
    std::vector<std::string> recentSearches() const override;
    void setRecentSearches(std::vector<std::string> searches) override;
    KlxMapNodeLocator& locator() { return locator_; }

private:
    std::weak_ptr<KlxMap> map_;
    TextWindowOpener openTextWindow_;
    KlxMapNodeLocator locator_;
};

}  // namespace weft
