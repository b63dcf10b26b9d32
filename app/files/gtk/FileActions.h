#pragma once

#include <functional>
#include <memory>

namespace Gio {
class ActionMap;
}
namespace Gtk {
class Application;
}

namespace weft {

class DocumentController;
class Keyring;
class KlxDocument;

// The file commands as actions of GTK's action maps, each run through the document
// controller under its name: the application's "open", "openRecent" (with the path) and
// "quit", and each document window's "save", "saveAs" and "revert". Main thread only.
class FileActions {
public:
    // The program's document controller over the system's dialogs and recent files and the
    // default autosave folder; each document it shows is then handed to shown (the menu bar
    // binds it). Once the application has started, the documents a crashed run left are
    // recovered.
    static std::shared_ptr<DocumentController> Install(
        std::shared_ptr<Gtk::Application> const& application, std::shared_ptr<Keyring> keyring,
        std::function<void(std::shared_ptr<KlxDocument> const&)> shown);

    static void AddApplicationActions(Gio::ActionMap& application,
                                      std::weak_ptr<DocumentController> controller);
    static void AddWindowActions(Gio::ActionMap& window, std::weak_ptr<DocumentController> controller,
                                 std::weak_ptr<KlxDocument> document);

    // Makes the document's windows, adds each to the application with the window actions and
    // shows them: the controller's way of showing a document in the program.
    static void ShowWindows(Gtk::Application& application, DocumentController& controller,
                            KlxDocument& document);
};

}  // namespace weft
