/*
 * Puts up the choosers and the options dialog that exports ask through, without waiting for the
 * user: the answer arrives later through a callback. ChooseFolder and ChooseFile share Choose,
 * while AskOptions hands its callback to the sheet that the dialog takes over. A shown panel is
 * held in shown_ by Keep, and LetGo drops it from an idle callback once it has responded or been
 * hidden.
 */
#include "inspectors/gtk/GtkExportPanels.h"

#include <giomm/file.h>
#include <glibmm/main.h>
#include <gtkmm/application.h>
#include <gtkmm/dialog.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/window.h>

#include <algorithm>

#include "inspectors/gtk/GtkExportOptions.h"

namespace weft {

GtkExportPanels::~GtkExportPanels() = default;

void GtkExportPanels::ChooseFolder(Request const& request, Answer answer) {
    Choose(request, true, std::move(answer));
}

void GtkExportPanels::ChooseFile(Request const& request, Answer answer) {
    Choose(request, false, std::move(answer));
}

void GtkExportPanels::Choose(Request const& request, bool folder, Answer answer) {
    auto panel = Gtk::FileChooserNative::create(
        request.title, folder ? Gtk::FileChooser::Action::SELECT_FOLDER : Gtk::FileChooser::Action::SAVE,
        request.prompt, "_Cancel");
    if (Gtk::Window* parent = application_ != nullptr ? application_->get_active_window() : nullptr)
        panel->set_transient_for(*parent);
    panel->set_modal(true);
    SFile const start = request.folder;
    if (start.IsValid() && start.IsDirectory())
        panel->set_current_folder(Gio::File::create_for_path(start.UnixPath()));
    if (!folder) panel->set_current_name(request.proposedName);
    panel->signal_response().connect([this, shown = panel.get(), answer = std::move(answer)](int response) {
        // Stays empty for any response but an accept with a file, so that the caller gets an
        // answer on Cancel too.
        std::optional<SFile> chosen;
        if (response == Gtk::ResponseType::ACCEPT && shown->get_file()) chosen = SFile(shown->get_file()->get_path());
        LetGo(shown);
        answer(chosen);
    });
    panel->show();
    // The local reference ends with this method; without the one kept here the panel would be gone
    // before the user could respond.
    Keep(panel);
}

void GtkExportPanels::AskOptions(bool outline, OptionsAnswer answer) {
    std::unique_ptr<KlxExportSheet> sheet = outline ? std::make_unique<KlxOutlineSheet>(std::move(answer))
                                                    : std::make_unique<KlxExportSheet>(std::move(answer));
    auto dialog = std::make_shared<GtkExportOptions>(std::move(sheet));
    if (Gtk::Window* parent = application_ != nullptr ? application_->get_active_window() : nullptr)
        dialog->set_transient_for(*parent);
    dialog->signal_hide().connect([this, shown = dialog.get()] { LetGo(shown); });
    dialog->present();
    Keep(dialog);
}

// Not from inside the panel's own handler.
void GtkExportPanels::LetGo(void const* panel) {
    Glib::signal_idle().connect_once([this, panel] {
        // Both addresses were converted to void from the same pointer type, so comparing them
        // finds the panel that was kept.
        std::erase_if(shown_, [panel](auto const& held) { return held.get() == panel; });
    });
}

}  // namespace weft
