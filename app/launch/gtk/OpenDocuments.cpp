#include "app/launch/gtk/OpenDocuments.h"

#include <gtkmm/application.h>

#include "app/document/KlxDocument.h"
#include "app/files/DocumentController.h"
#include "app/files/gtk/GtkDocumentController.h"
#include "app/launch/DocumentTrust.h"
#include "formats/keyring/Keyring.h"
#include "platform/Log.h"

namespace weft {

OpenDocuments::OpenDocuments(Glib::RefPtr<Gtk::Application> application, std::shared_ptr<DocumentTrust> trust)
    : application_(std::move(application)), trust_(std::move(trust)) {
    files_ = GtkDocumentController::Install(application_, Keyring::System(),
                                            [this](std::shared_ptr<KlxDocument> const& document) {
                                                if (trust_) trust_->applyRecorded(*document);
                                                if (shown_) shown_(document);
                                            });
}

OpenDocuments::~OpenDocuments() = default;

void OpenDocuments::openUntitled() {
    files_->newDocument();
}

void OpenDocuments::open(std::string path) {
    // The program stays while the file is read, though no window is open yet.
    application_->hold();
    files_->openDocument(path, [application = application_, path](std::shared_ptr<KlxDocument> document) {
        if (document) platform::Log(platform::LogLevel::Debug, "Opened “" + path + "”");
        application->release();
    });
}

void OpenDocuments::openCopy(std::string const& path) {
    files_->openCopy(path);
}

std::vector<std::shared_ptr<KlxDocument>> const& OpenDocuments::documents() const {
    return files_->documents();
}

}  // namespace weft
