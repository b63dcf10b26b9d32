/*
 * Sets up the document controller for a running GTK application and gives it the means to show
 * documents. Install fills the controller's services; the controller later calls showWindows with
 * a document, and ShowWindows makes its windows, joins them to the application and shows them.
 * FrontDocumentWindow is asked anew for each dialog, so a dialog stands over whichever document is
 * in front at that moment.
 */
#include "app/files/gtk/GtkDocumentController.h"

#include <gtkmm/application.h>

#include "app/document/KlxDocument.h"
#include "app/files/DocumentController.h"
#include "app/files/gtk/GtkFileDialogs.h"
#include "app/settings/gtk/GtkSettingsWindow.h"
#include "app/windows/KlxViewManager.h"
#include "app/windows/KlxWindowController.h"
#include "app/windows/gtk/GtkDocumentWindow.h"
#include "views/map/MapParts.h"

namespace weft {

std::shared_ptr<DocumentController> GtkDocumentController::Install(
    std::shared_ptr<Gtk::Application> const& application, std::shared_ptr<Keyring> keyring,
    std::function<void(std::shared_ptr<KlxDocument> const&)> shown) {
    Gtk::Application* const program = application.get();
    // The values are matched to the members of Services by position, so a member added or moved
    // there must be followed here. The last, showWindows, starts empty and is set before the
    // services are moved into the controller.
    DocumentController::Services services{
        std::move(keyring),
        std::make_shared<GtkFileDialogs>([program] { return FrontDocumentWindow(*program); }, program),
        std::make_shared<GtkRecentFiles>(),
        AutosaveStore(),
        std::chrono::seconds(5),
        {}};
    services.showWindows = [program, shown](DocumentController&, KlxDocument& document) {
        ShowWindows(*program, document);
        if (shown) shown(std::static_pointer_cast<KlxDocument>(document.shared_from_this()));
    };
    return DocumentController::Make(std::move(services));
}

void GtkDocumentController::ShowWindows(Gtk::Application& application, KlxDocument& document) {
    document.makeWindowControllers(
        [](WindowDocument& owner) { return GtkDocumentWindow::Make(owner, MapServices::Platform()); });
    // The view manager is there once the windows are made.
    if (KlxViewManager* views = document.viewManager())
        views->setSettingsMaker([] { return std::make_shared<GtkSettingsWindow>(); });
    for (auto const& window : document.windowControllers()) {
        auto* shown = dynamic_cast<GtkDocumentWindow*>(window->window());
        if (shown != nullptr) application.add_window(*shown);
    }
    document.showWindows();
}

// Picks by type because message dialogs are added to the application as windows too, and the most
// recent window may be one of them. Hidden document windows are passed over.
Gtk::Window* GtkDocumentController::FrontDocumentWindow(Gtk::Application& application) {
    // The application lists its windows most recently focused first.
    for (Gtk::Window* window : application.get_windows())
        if (dynamic_cast<GtkDocumentWindow*>(window) != nullptr && window->get_visible()) return window;
    return nullptr;
}

}  // namespace weft
