#pragma once

#include <functional>
#include <memory>

#include "textpane/TextPaneMap.h"

namespace weft {

class KlxMap;

// What a text pane asks of its map, answered by a document window's real view. The window
// supplies the two things the view cannot do itself: giving it the keys, and parking a link
// record in the window's parking space. Every request to a view that is gone does nothing.
class KlxMapTextPane : public TextPaneMap {
public:
    struct WindowHooks {
        std::function<void()> focusMap;
        std::function<void(LinkRecord const&)> park;
    };

    KlxMapTextPane(std::weak_ptr<KlxMap> map, WindowHooks hooks);

    NodeVector selectedNotes() const override;
    bool windowIsKey() const override;
    void willDeleteLinks() override;
    void didDeleteLinks() override;
    void willActivateTextPane() override;
    void willSetTextTabPane(std::int64_t index) override;
    void addParkingSpace(KlxParkingSpaceView* space) override;
    void focusMap() override;
    void moveUp() override;
    void moveDown() override;
    void showErrors() override;
    void ignoreMouseDuringPopover() override;
    void park(LinkRecord const& record) override;
    void edited(Node* note) override;
    void perform(std::string_view selector) override;
    void followLink(Node* destination) override;
    void navigate(Link const* link) override;
    void visit(Node* note) override;

private:
    std::weak_ptr<KlxMap> map_;
    WindowHooks hooks_;
};

}  // namespace weft
