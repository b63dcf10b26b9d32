#include "app/launch/gtk/OpenDocuments.h"

#include <glibmm/main.h>
#include <gtkmm/application.h>
#include <gtkmm/messagedialog.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include "app/document/KlxDocument.h"
#include "app/launch/DocumentTrust.h"
#include "app/windows/KlxWindowController.h"
#include "app/windows/gtk/GtkDocumentWindow.h"
#include "formats/keyring/Keyring.h"
#include "foundation/files/SFile.h"
#include "platform/Log.h"

namespace weft {

namespace {

// The kind a file is read as, by its extension.
std::string_view KindOf(std::filesystem::path const& path) {
    std::string const extension = path.extension().string();
    if (extension == ".klx" || extension == ".xml") return kKelpforgeDocument;
    if (extension == ".opml") return kOPMLDocument;
    if (extension == ".scriv") return kScrivenerDocument;
    return kWeftwanderDocument;
}

}  // namespace

OpenDocuments::OpenDocuments(Glib::RefPtr<Gtk::Application> application, std::shared_ptr<DocumentTrust> trust)
    : application_(std::move(application)), trust_(std::move(trust)), keyring_(Keyring::System()) {}

OpenDocuments::~OpenDocuments() = default;

void OpenDocuments::openUntitled() {
    auto document = KlxDocument::Make(keyring_);
    document->initializeHypertext();
    show(std::move(document));
}

void OpenDocuments::open(std::string path) {
    // The program stays while the file is read, though no window is open yet.
    application_->hold();
    KlxDocument::OpenInBackground(path, std::string(KindOf(path)), keyring_,
                                  [this, path](std::shared_ptr<KlxDocument> document, KLxReadError error) {
                                      if (document) {
                                          if (trust_) trust_->applyRecorded(*document);
                                          show(std::move(document));
                                          platform::Log(platform::LogLevel::Debug, "Opened “" + path + "”");
                                      } else {
                                          report(path, error);
                                      }
                                      application_->release();
                                  });
}

void OpenDocuments::openCopy(std::string const& path) {
    auto document = KlxDocument::Make(keyring_);
    KLxReadError error;
    std::optional<std::string> bytes = SFile(path).ReadData();
    if (!bytes) error.message = "The file could not be opened.";
    if (bytes && document->readFromData(*bytes, KindOf(path), &error))
        show(std::move(document));
    else
        report(path, error);
}

void OpenDocuments::show(std::shared_ptr<KlxDocument> document) {
    document->setLastWindowHandler([this, gone = document.get()] {
        std::erase_if(documents_, [gone](auto const& held) { return held.get() == gone; });
    });
    document->makeWindowControllers(
        [](WindowDocument& owner) { return GtkDocumentWindow::Make(owner, MapServices::Platform()); });
    for (auto const& controller : document->windowControllers())
        if (auto* window = dynamic_cast<Gtk::Window*>(controller->window()))
            application_->add_window(*window);
    document->showWindows();
    if (shown_) shown_(document);
    documents_.push_back(std::move(document));
}

void OpenDocuments::report(std::string const& path, KLxReadError const& error) {
    auto dialog = std::make_shared<Gtk::MessageDialog>(
        "The document “" + std::filesystem::path(path).filename().string() + "” could not be opened.", false,
        Gtk::MessageType::ERROR, Gtk::ButtonsType::OK, true);
    dialog->set_secondary_text(error.localizedDescription());
    dialog->signal_response().connect([this, shown = dialog.get()](int) {
        shown->set_visible(false);
        // Not from inside the dialog's own handler.
        Glib::signal_idle().connect_once([this, shown] {
            std::erase_if(dialogs_, [shown](auto const& held) { return held.get() == shown; });
        });
    });
    application_->add_window(*dialog);
    dialog->present();
    dialogs_.push_back(std::move(dialog));
}

}  // namespace weft
