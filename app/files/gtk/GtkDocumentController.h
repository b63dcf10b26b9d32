#pragma once

#include <functional>
#include <memory>

namespace Gtk {
class Application;
class Window;
}  // namespace Gtk

namespace weft {

class DocumentController;
class Keyring;
class KlxDocument;

// The document controller as the program runs it: over the system's file choosers, message
// dialogs and recent files, showing each document in application windows. Main thread only.
class GtkDocumentController {
public:
    // The program's document controller, with the default autosave folder; each document it
    // shows is then handed to shown (the menu bar binds it).
    static std::shared_ptr<DocumentController> Install(
        std::shared_ptr<Gtk::Application> const& application, std::shared_ptr<Keyring> keyring,
        std::function<void(std::shared_ptr<KlxDocument> const&)> shown);

    // Makes the document's windows, adds each to the application and shows them.
    static void ShowWindows(Gtk::Application& application, KlxDocument& document);
    // The document window most recently in front, which the program's dialogs stand over;
    // none while no document has a window.
    static Gtk::Window* FrontDocumentWindow(Gtk::Application& application);
};

}  // namespace weft
