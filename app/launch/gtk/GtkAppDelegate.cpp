/*
 * Joins GTK's application signals and actions to the delegate, the open documents and the trust
 * question. The constructor builds these parts and connects the handlers; the work begins when the
 * application emits startup, then activate or open. Decisions go from here to AppDelegate and
 * return through the Windows methods at the end, which change the menu, show a window or open a
 * file.
 */
#include "app/launch/gtk/GtkAppDelegate.h"

#include <giomm/appinfo.h>
#include <glibmm/convert.h>
#include <gtkmm/application.h>
#include <gtkmm/window.h>

#include "app/files/gtk/GtkDocumentController.h"
#include "app/launch/DesktopIntegration.h"
#include "app/launch/DocumentTrust.h"
#include "app/launch/gtk/GtkTrustDialog.h"
#include "app/launch/gtk/KlxWhatsNewController.h"
#include "app/urls/gtk/GtkOpenConfirmation.h"
#include "controllers/gtk/GdkPasteboard.h"
#include "formats/settings/Prefs.h"
#include "platform/Log.h"
#include "weftwander/Version.h"

namespace weft {

void FillTemplatesMenu(Gio::Menu& menu, Menu const& items, Glib::ustring const& action) {
    // The menu object itself is kept and refilled, so whoever holds it sees the new items.
    menu.remove_all();
    auto section = Gio::Menu::create();
    for (MenuItem const& item : items.Items()) {
        if (item.separator) {
            // Empty sections are left out. "HTML", "OPML", "Scrivener", a separator and "Mine"
            // give sections of three and one; with nothing after the separator there is only the
            // first.
            if (section->get_n_items() > 0) menu.append_section(section);
            section = Gio::Menu::create();
            continue;
        }
        auto entry = Gio::MenuItem::create(item.title, "");
        if (item.enabled)
            entry->set_action_and_target(action, Glib::Variant<Glib::ustring>::create(item.title));
        section->append_item(entry);
    }
    if (section->get_n_items() > 0) menu.append_section(section);
}

// The delegate receives this object before the menu member exists. That works because its
// constructor only keeps the reference and calls nothing on it.
GtkAppDelegate::GtkAppDelegate(Glib::RefPtr<Gtk::Application> application)
    : application_(std::move(application)),
      trust_(std::make_shared<DocumentTrust>(std::make_shared<GtkTrustDialog>())),
      delegate_(std::make_unique<AppDelegate>(*this, Prefs::Get(), kShortVersion)),
      documents_(std::make_unique<OpenDocuments>(
          application_, trust_, std::make_unique<GtkOpenConfirmation>([this] {
              // Looked up when the confirmation asks for it, so it is the front window of that
              // moment.
              return GtkDocumentController::FrontDocumentWindow(*application_);
          }))),
      templatesMenu_(Gio::Menu::create()) {
    RefusedCommands::Install(trust_);
    // Only the first instance starts up; a later one hands its files to it and ends.
    application_->signal_startup().connect([this] {
        // Copy, cut and paste reach the desktop's clipboard.
        Pasteboard::SetGeneral(GdkPasteboard::ForDefaultDisplay());
        DesktopIntegration::EnsureInstalledForUser();
        // Launching comes first because it makes the support folders, among them the templates
        // folder that the next call lists. That next call fills the menu without waiting for a
        // window to become active.
        delegate_->applicationDidFinishLaunching();
        delegate_->applicationDidBecomeActive();
    });
    // The program comes to the front when one of its windows becomes active.
    application_->signal_window_added().connect([this](Gtk::Window* window) {
        // The handler is tied to the window, so it is disconnected when the window is destroyed
        // and does not use a dead pointer.
        window->property_is_active().signal_changed().connect(sigc::track_object(
            [this, window] {
                // The property also changes when the window loses the focus, which must not refill
                // the menu.
                if (window->is_active()) delegate_->applicationDidBecomeActive();
            },
            *window));
    });
    application_->add_action_with_parameter(
        "openFavorite", Glib::VariantType("s"), [this](Glib::VariantBase const& title) {
            delegate_->openFavorite(
                Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(title).get());
        });
    application_->add_action("whatsNew", [this] { delegate_->whatsNew(); });
    application_->add_action("gettingStarted", [this] { delegate_->gettingStarted(); });
    application_->add_action("revealSupportFolder", [this] { delegate_->revealSupportFolder(); });
    // Started again without files: the open documents come to the front; with none, a new one
    // opens. What a crashed run left is offered after the first start's documents are open.
    application_->signal_activate().connect([this] {
        Gtk::Window* front = application_->get_active_window();
        if (documents_->documents().empty() || front == nullptr)
            documents_->openUntitled();
        else
            front->present();
        documents_->recoverAfterLaunch();
    });
    // A start with files emits open instead of activate, so both handlers offer the recovery, each
    // after its own documents are opened.
    application_->signal_open().connect(
        [this](Gio::Application::type_vec_files const& files, Glib::ustring const&) {
            documents_->openFiles(files);
            documents_->recoverAfterLaunch();
        });
}

GtkAppDelegate::~GtkAppDelegate() {
    // Takes the trust question out of use, as the windows it would be asked over are going.
    RefusedCommands::Install(nullptr);
}

void GtkAppDelegate::showWhatsNew() {
    // Showing it again replaces the controller, which destroys the earlier window.
    whatsNew_ = std::make_unique<KlxWhatsNewController>(kShortVersion);
    // Belonging to the application, the window keeps it running while open and passes through the
    // window-added handler above.
    application_->add_window(*whatsNew_);
    whatsNew_->showWindow();
}

void GtkAppDelegate::templatesMenuChanged(Menu const& menu) {
    FillTemplatesMenu(*templatesMenu_, menu, kTemplateAction);
}

void GtkAppDelegate::openCopy(std::string const& path) {
    documents_->openCopy(path);
}

void GtkAppDelegate::openWithDefaultApplication(std::string const& path) {
    // Both the conversion to a URI and the launch throw, for example when no application handles
    // the type. The error ends here as a log entry instead of leaving through a signal handler.
    try {
        Gio::AppInfo::launch_default_for_uri(Glib::filename_to_uri(path));
    } catch (Glib::Error const& error) {
        platform::Log(platform::LogLevel::Warning, "“" + path + "” could not be opened: " + error.what());
    }
}

}  // namespace weft
