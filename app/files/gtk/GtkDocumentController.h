#pragma once

#include <functional>
#include <memory>

namespace Gtk {
class Application;
}

namespace weft {

class DocumentController;
class Keyring;
class KlxDocument;

// The document controller as the program runs it: over the system's file choosers, message
// dialogs and recent files, showing each document in application windows. Main thread only.
class GtkDocumentController {
public:
    // The program's document controller, with the default autosave folder; each document it
    // shows is then handed to shown (the menu bar binds it). Once the application has started,
    // the documents a crashed run left are recovered.
    static std::shared_ptr<DocumentController> Install(
        std::shared_ptr<Gtk::Application> const& application, std::shared_ptr<Keyring> keyring,
        std::function<void(std::shared_ptr<KlxDocument> const&)> shown);

    // Makes the document's windows, adds each to the application and shows them.
    static void ShowWindows(Gtk::Application& application, KlxDocument& document);
};

}  // namespace weft
