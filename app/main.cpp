#include <giomm/file.h>
#include <gtkmm/application.h>

#include <memory>
#include <string>

#include "actions/bundles/BundleMoveMaker.h"
#include "app/files/DocumentController.h"
#include "app/files/gtk/GtkDocumentController.h"
#include "app/menus/gtk/GtkMenuBar.h"
#include "exchange/web/SimplenoteDeletion.h"
#include "export/ExportServices.h"
#include "formats/keyring/Keyring.h"
#include "language/Language.h"
#include "language/devices/OutsideDevices.h"
#include "platform/MainQueue.h"
#include "views/map/drawing/MapPolicies.h"

namespace weft {
namespace {

// The documents the program has open, through the document controller: each is shown in its
// windows, bound to the menu bar, and let go once its last window has gone. Main thread only.
class OpenDocuments {
public:
    explicit OpenDocuments(Glib::RefPtr<Gtk::Application> application)
        : application_(std::move(application)),
          files_(GtkDocumentController::Install(
              application_, Keyring::System(),
              [this](std::shared_ptr<KlxDocument> const& document) { menus_.addDocument(document); })) {
        menus_.setFileCommands(files_.get());
    }

    void openUntitled() { files_->newDocument(); }

    // A file that cannot be read opens nothing: the reader's message is shown.
    void open(std::string const& path) {
        // The program stays while the file is read, though no window is open yet.
        application_->hold();
        files_->openDocument(path, [application = application_](auto const&) { application->release(); });
    }

private:
    Glib::RefPtr<Gtk::Application> application_;
    GtkMenuBar menus_{application_};
    std::shared_ptr<DocumentController> files_;
};

}  // namespace
}  // namespace weft

// One program per session: a second start hands its files to the first and exits.
int main(int argc, char* argv[]) {
    weft::platform::AdoptMainThread();
    weft::InstallLanguage();
    weft::InstallOutsideDevices();
    weft::InstallExport();
    weft::InstallMapPolicies();
    weft::MoveActionMaker::Install(std::make_shared<weft::BundleMoveMaker>());
    weft::SimplenoteDeletion::Install();

    auto application =
        Gtk::Application::create("org.weftwander.Weftwander", Gio::Application::Flags::HANDLES_OPEN);
    weft::OpenDocuments documents(application);
    application->signal_activate().connect([&documents] { documents.openUntitled(); });
    application->signal_open().connect(
        [&documents](Gio::Application::type_vec_files const& files, Glib::ustring const&) {
            for (auto const& file : files) documents.open(file->get_path());
        });
    return application->run(argc, argv);
}
