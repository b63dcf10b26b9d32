/*
 * Opens documents through one shared document controller and sends links of the program's own
 * schemes to a URL handler instead. A document the controller passes to its callback first gets
 * its recorded trust and then goes to the shown handler. Reads finish later through callbacks, so
 * they share the launch state and hold the controller weakly, and do not need this object to be
 * alive. What an earlier run left is offered once, when recoverAfterLaunch has been called and no
 * read started by open is pending.
 */
#include "app/launch/gtk/OpenDocuments.h"

#include <gtkmm/application.h>

#include "app/document/KlxDocument.h"
#include "app/files/DocumentController.h"
#include "app/files/gtk/GtkDocumentController.h"
#include "app/launch/DocumentTrust.h"
#include "app/launch/gtk/OpenURLDocuments.h"
#include "formats/keyring/Keyring.h"
#include "platform/Log.h"

namespace weft {

// Members are initialized in the order the class declares them: application_, trust_ and shown_
// before files_, whose callback uses the last two, and files_ before urlDocuments_, which refers
// to it.
OpenDocuments::OpenDocuments(Glib::RefPtr<Gtk::Application> application, std::shared_ptr<DocumentTrust> trust,
                             std::unique_ptr<OpenConfirmation> confirmation)
    : application_(std::move(application)),
      trust_(std::move(trust)),
      files_(GtkDocumentController::Install(application_, Keyring::System(),
                                            [this](std::shared_ptr<KlxDocument> const& document) {
                                                if (trust_) trust_->applyRecorded(*document);
                                                if (shown_) shown_(document);
                                            })),
      confirmation_(std::move(confirmation)),
      urlDocuments_(std::make_unique<OpenURLDocuments>(*files_)),
      urls_(*urlDocuments_, *confirmation_) {}

OpenDocuments::~OpenDocuments() = default;

void OpenDocuments::openUntitled() {
    files_->newDocument();
}

void OpenDocuments::open(std::string path) {
    // The program stays while the file is read, though no window is open yet.
    application_->hold();
    ++launch_->opening;
    files_->openDocument(path, [application = application_, launch = launch_, files = std::weak_ptr(files_),
                                path](std::shared_ptr<KlxDocument> document) {
        if (document) platform::Log(platform::LogLevel::Debug, "Opened “" + path + "”");
        // Counted down for a failed read too, or recovery would wait for ever. With two files
        // opening, a recovery that falls due at 2 waits through 1 and runs at 0.
        --launch->opening;
        // Before the release, so that the program is still held while recovery starts.
        RecoverWhenOpened(*launch, files.lock().get());
        application->release();
    });
}

void OpenDocuments::openFiles(std::vector<Glib::RefPtr<Gio::File>> const& files) {
    for (auto const& file : files) {
        std::string const uri = file->get_uri();
        // The handler logs its reply.
        if (KlxAppleScriptManager::IsProgramURL(uri))
            urls_.handleGetURLEvent(uri);
        else
            open(file->get_path());
    }
}

void OpenDocuments::openCopy(std::string const& path) {
    files_->openCopy(path);
}

void OpenDocuments::recoverAfterLaunch() {
    if (launch_->recovery != Launch::Recovery::kNotAsked) return;
    launch_->recovery = Launch::Recovery::kDue;
    RecoverWhenOpened(*launch_, files_.get());
}

void OpenDocuments::RecoverWhenOpened(Launch& launch, DocumentController* files) {
    if (launch.recovery != Launch::Recovery::kDue || launch.opening > 0 || files == nullptr) return;
    launch.recovery = Launch::Recovery::kDone;
    files->recoverAutosaved();
}

std::vector<std::shared_ptr<KlxDocument>> const& OpenDocuments::documents() const {
    return files_->documents();
}

}  // namespace weft
