#pragma once

#include <memory>

namespace weft {

class KlxTextView;
class Node;
class TextPaneController;
class TextPaneMap;
namespace platform {
class UndoManager;
}

// The base of a text pane's helpers. Each holds its pane controller weakly; every reach
// through a controller that is gone yields nothing.
class KlxTextPaneHelper {
public:
    explicit KlxTextPaneHelper(std::weak_ptr<TextPaneController> controller)
        : controller_(std::move(controller)) {}
    virtual ~KlxTextPaneHelper() = default;
    KlxTextPaneHelper(KlxTextPaneHelper const&) = delete;
    KlxTextPaneHelper& operator=(KlxTextPaneHelper const&) = delete;

    std::shared_ptr<TextPaneController> controller() const { return controller_.lock(); }
    void setController(std::weak_ptr<TextPaneController> controller) { controller_ = std::move(controller); }
    std::shared_ptr<KlxTextView> textView() const;
    std::shared_ptr<TextPaneMap> mapView() const;
    Node* viewing() const;
    std::shared_ptr<platform::UndoManager> undoManager() const;
    // Reloads the selected note's text.
    void updateText() const;

private:
    std::weak_ptr<TextPaneController> controller_;
};

}  // namespace weft
