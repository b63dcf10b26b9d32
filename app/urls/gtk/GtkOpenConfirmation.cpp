#include "app/urls/gtk/GtkOpenConfirmation.h"

#include <gtkmm/messagedialog.h>

#include <filesystem>
#include <utility>

#include "platform/LetGoLater.h"

namespace weft {

GtkOpenConfirmation::GtkOpenConfirmation(std::function<Gtk::Window*()> parent) : parent_(std::move(parent)) {}

GtkOpenConfirmation::~GtkOpenConfirmation() = default;

void GtkOpenConfirmation::confirm(std::string const& path, std::function<void(bool)> answer) {
    std::string const name = std::filesystem::path(path).filename().string();
    auto dialog = std::make_shared<Gtk::MessageDialog>(
        "Open the document “" + name + "”?", false, Gtk::MessageType::QUESTION, Gtk::ButtonsType::NONE, true);
    dialog->set_secondary_text("A link from another program asks to open the file\n" + path);
    dialog->add_button("Cancel", Gtk::ResponseType::CANCEL);
    dialog->add_button("Open", Gtk::ResponseType::ACCEPT);
    dialog->set_default_response(Gtk::ResponseType::CANCEL);
    if (Gtk::Window* parent = parent_ ? parent_() : nullptr) dialog->set_transient_for(*parent);
    dialog->signal_response().connect([this, shown = dialog.get(), answer = std::move(answer)](int response) {
        shown->set_visible(false);
        platform::LetGoLater(dialogs_, shown);
        answer(response == Gtk::ResponseType::ACCEPT);
    });
    dialog->present();
    dialogs_.push_back(std::move(dialog));
}

}  // namespace weft
