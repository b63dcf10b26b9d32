/*
 * Joins a document controller to a GTK application: it builds the controller over GTK's dialogs
 * and recent files, and passes each activated action on to it by name. Install has to run before
 * the application starts, since recovery waits for the startup signal. When the controller shows a
 * document, ShowWindows makes its windows and gives each GTK one its own actions. The action
 * closures hold weak pointers, so an action that outlives its controller or document does nothing.
 */
#include "app/files/gtk/FileActions.h"

#include <giomm/actionmap.h>
#include <giomm/simpleaction.h>
#include <glibmm/variant.h>
#include <gtkmm/application.h>

#include <string>
#include <string_view>

#include "app/document/KlxDocument.h"
#include "app/files/DocumentController.h"
#include "app/files/gtk/GtkFileDialogs.h"
#include "app/windows/KlxWindowController.h"
#include "app/windows/gtk/GtkDocumentWindow.h"
#include "views/map/MapParts.h"

namespace weft {
namespace {

// "app.open" is "open" in the application's map.
Glib::ustring LocalName(std::string_view action) {
    // In "app.open" the dot is at 3, so the text from 4 on is kept. Without a dot, find gives
    // npos, which plus one wraps to 0, and the whole name is kept.
    return std::string(action.substr(action.find('.') + 1));
}

}  // namespace

std::shared_ptr<DocumentController> FileActions::Install(
    std::shared_ptr<Gtk::Application> const& application, std::shared_ptr<Keyring> keyring,
    std::function<void(std::shared_ptr<KlxDocument> const&)> shown) {
    // The closures below hold the application by plain pointer and so do not keep it alive; it
    // must outlast their use.
    Gtk::Application* const program = application.get();
    DocumentController::Services services{std::move(keyring), std::make_shared<GtkFileDialogs>([program] {
                                              return program->get_active_window();
                                          }),
                                          std::make_shared<GtkRecentFiles>(), AutosaveStore()};
    services.showWindows = [program, shown](DocumentController& controller, KlxDocument& document) {
        ShowWindows(*program, controller, document);
        if (shown) shown(std::static_pointer_cast<KlxDocument>(document.shared_from_this()));
    };
    services.terminate = [program] { program->quit(); };
    auto controller = DocumentController::Make(std::move(services));
    application->signal_startup().connect([weak = std::weak_ptr(controller)] {
        if (auto held = weak.lock()) held->recoverAutosaved();
    });
    return controller;
}

void FileActions::AddApplicationActions(Gio::ActionMap& application,
                                        std::weak_ptr<DocumentController> controller) {
    // Each closure copies the view and not its characters, so the action names must live as long
    // as the actions do.
    for (std::string_view action : {DocumentController::kOpen, DocumentController::kQuit})
        application.add_action(LocalName(action), [controller, action] {
            if (auto held = controller.lock()) held->perform(action, nullptr);
        });
    application.add_action_with_parameter(
        LocalName(DocumentController::kOpenRecent), Glib::Variant<Glib::ustring>::variant_type(),
        [controller](Glib::VariantBase const& path) {
            auto held = controller.lock();
            if (!held) return;
            // The string type declared for the action is what this cast relies on: cast_dynamic
            // throws std::bad_cast when the variant holds another type.
            auto const text = Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(path).get();
            held->perform(DocumentController::kOpenRecent, nullptr, text);
        });
}

void FileActions::AddWindowActions(Gio::ActionMap& window, std::weak_ptr<DocumentController> controller,
                                   std::weak_ptr<KlxDocument> document) {
    for (std::string_view action :
         {DocumentController::kSave, DocumentController::kSaveAs, DocumentController::kRevert})
        window.add_action(LocalName(action), [controller, document, action] {
            auto held = controller.lock();
            auto shown = document.lock();
            if (held && shown) held->perform(action, shown.get());
        });
}

void FileActions::ShowWindows(Gtk::Application& application, DocumentController& controller,
                              KlxDocument& document) {
    document.makeWindowControllers(
        [](WindowDocument& owner) { return GtkDocumentWindow::Make(owner, MapServices::Platform()); });
    std::weak_ptr<KlxDocument> const held =
        std::static_pointer_cast<KlxDocument>(document.shared_from_this());
    for (auto const& window : document.windowControllers()) {
        // The cast gives null both for a controller without a window and for a window of another
        // kind; neither can join the application here.
        auto* shown = dynamic_cast<GtkDocumentWindow*>(window->window());
        if (shown == nullptr) continue;
        application.add_window(*shown);
        AddWindowActions(*shown, controller.weak_from_this(), held);
    }
    // Shown last, so that each window already belongs to the application and has its actions when
    // it appears.
    document.showWindows();
}

}  // namespace weft
