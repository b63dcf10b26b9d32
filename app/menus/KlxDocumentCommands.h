#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace weft {

class FileCommands;
class KlxDocument;
class KlxWindowController;
struct CommandSender;
struct MenuItem;

// The document's menu commands. The document stands in the chain of handlers after its
// windows and their controllers, so a command no window answers reaches it: view commands
// pass on to its main window controller, while closing, new windows, the settings window,
// undo, the agent updates and the file items are its own. Main thread only.
class KlxDocumentCommands {
public:
    // Shows a window the document made for a command, once its window exists.
    using WindowShower = std::function<void(KlxWindowController& controller)>;

    KlxDocumentCommands(KlxDocument& document, WindowShower showWindow);

    // Without file commands the file items are disabled and closing closes at once.
    void setFileCommands(FileCommands* files) { files_ = files; }

    // The chain of a window of the document: the window's controller (and through it the
    // view's), the window itself, then the document. The window may be none.
    bool perform(std::string_view selector, KlxWindowController* window,
                 CommandSender const* sender = nullptr);
    // Whether the item is enabled, with its title and check mark set; none when nothing in
    // the chain answers its action.
    std::optional<bool> validateMenuItem(MenuItem& item, KlxWindowController* window) const;

    // The document's own answer, as when no window is in the chain.
    bool performDocumentCommand(std::string_view selector, CommandSender const* sender);
    std::optional<bool> validateDocumentItem(MenuItem& item) const;

    // Closes the window as its close button does, through the file commands when they are
    // there, so that they can ask to save.
    void performClose(KlxWindowController& window);

private:
    // A command the document answers itself.
    struct Own {
        std::string_view selector;
        void (*run)(KlxDocumentCommands& commands);
    };
    static Own const kOwn[];
    static Own const* findOwn(std::string_view selector);

    void closeDocument();
    void newWindow();

    KlxDocument& document_;
    WindowShower showWindow_;
    FileCommands* files_ = nullptr;
};

}  // namespace weft
