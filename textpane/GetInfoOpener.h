#pragma once

#include <functional>
#include <memory>

namespace weft {

namespace platform {
class UndoManager;
}

class Node;
class TextPaneWidgets;

// Opens Get Info for a text pane's note, beside the pane's title field. The program installs
// the opener once; without one, Get Info opens nothing. Main thread only.
class GetInfoOpener {
public:
    using Opener = std::function<void(Node* note, TextPaneWidgets& pane,
                                      std::weak_ptr<platform::UndoManager> undoManager)>;
    static void Install(Opener opener);
    static void Open(Node* note, TextPaneWidgets& pane, std::weak_ptr<platform::UndoManager> undoManager);
};

}  // namespace weft
