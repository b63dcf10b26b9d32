#include <giomm/file.h>
#include <glibmm/main.h>
#include <gtkmm/application.h>
#include <gtkmm/messagedialog.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actions/bundles/BundleMoveMaker.h"
#include "app/document/KlxDocument.h"
#include "app/files/gtk/FileActions.h"
#include "app/windows/gtk/GtkDocumentWindow.h"
#include "exchange/web/SimplenoteDeletion.h"
#include "export/ExportServices.h"
#include "formats/keyring/Keyring.h"
#include "language/Language.h"
#include "language/devices/OutsideDevices.h"
#include "platform/MainQueue.h"
#include "views/map/drawing/MapPolicies.h"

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

// The documents the program has open, each shown in its windows and let go once its last
// window has gone. Main thread only.
class OpenDocuments {
public:
    explicit OpenDocuments(Glib::RefPtr<Gtk::Application> application)
        : application_(std::move(application)) {}

    void openUntitled() {
        auto document = KlxDocument::Make(keyring_);
        document->initializeHypertext();
        show(std::move(document));
    }

    // A file that cannot be read opens nothing: the reader's message is shown.
    void open(std::string path) {
        // The program stays while the file is read, though no window is open yet.
        application_->hold();
        KlxDocument::OpenInBackground(
            path, std::string(KindOf(path)), keyring_,
            [this, path](std::shared_ptr<KlxDocument> document, KLxReadError error) {
                if (document)
                    show(std::move(document));
                else
                    report(path, error);
                application_->release();
            });
    }

private:
    void show(std::shared_ptr<KlxDocument> document) {
        document->setLastWindowHandler([this, gone = document.get()] {
            std::erase_if(documents_, [gone](auto const& held) { return held.get() == gone; });
        });
        document->makeWindowControllers(
            [](WindowDocument& owner) { return GtkDocumentWindow::Make(owner, MapServices::Platform()); });
        for (auto const& controller : document->windowControllers())
            if (auto* window = dynamic_cast<Gtk::Window*>(controller->window()))
                application_->add_window(*window);
        document->showWindows();
        documents_.push_back(std::move(document));
    }

    void report(std::string const& path, KLxReadError const& error) {
        auto dialog = std::make_shared<Gtk::MessageDialog>(
            "The document “" + std::filesystem::path(path).filename().string() + "” could not be opened.",
            false, Gtk::MessageType::ERROR, Gtk::ButtonsType::OK, true);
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

    Glib::RefPtr<Gtk::Application> application_;
    std::shared_ptr<Keyring> keyring_ = Keyring::System();
    std::vector<std::shared_ptr<KlxDocument>> documents_;
    std::vector<std::shared_ptr<Gtk::MessageDialog>> dialogs_;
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
    auto fileCommands = weft::FileActions::Install(application, weft::Keyring::System());
    application->signal_activate().connect([&documents] { documents.openUntitled(); });
    application->signal_open().connect(
        [&documents](Gio::Application::type_vec_files const& files, Glib::ustring const&) {
            for (auto const& file : files) documents.open(file->get_path());
        });
    return application->run(argc, argv);
}
