/*
 * Puts up a modal warning that names the document and the command, and reports the choice through
 * a callback, so ask returns before there is an answer. Each call makes its own dialog, which
 * open_ keeps alive until the response arrives; the response handler then hides it, calls back and
 * hands it over for release.
 */
#include "app/launch/gtk/GtkTrustDialog.h"

#include <gtkmm/messagedialog.h>

#include "app/document/KlxDocument.h"
#include "app/windows/KlxWindowController.h"
#include "platform/LetGoLater.h"

namespace weft {

namespace {

enum Response { kDontTrust = 1, kTrust = 2 };

}  // namespace

GtkTrustDialog::GtkTrustDialog() = default;

GtkTrustDialog::~GtkTrustDialog() = default;

void GtkTrustDialog::ask(KlxDocument& document, std::string const& command,
                         std::function<void(Answer)> answered) {
    auto dialog =
        std::make_shared<Gtk::MessageDialog>("Do you trust the document “" + document.displayName() + "”?",
                                             false, Gtk::MessageType::WARNING, Gtk::ButtonsType::NONE, true);
    dialog->set_secondary_text("It wants to run the command “" + command +
                               "”. Commands of a document can change your files and reach the network. "
                               "Trust the document only if you know where it came from.");
    dialog->add_button("Don't Trust", kDontTrust);
    dialog->add_button("Trust", kTrust);
    dialog->set_default_response(kDontTrust);
    // Over the document's main window; before one of its windows has been in front, its first.
    KlxWindowController* controller = document.windowController();
    if (controller == nullptr && !document.windowControllers().empty())
        controller = document.windowControllers().front().get();
    // The cast gives null for a window that is not a GTK one; the dialog is then shown without a
    // parent.
    if (auto* window = controller != nullptr ? dynamic_cast<Gtk::Window*>(controller->window()) : nullptr)
        dialog->set_transient_for(*window);
    dialog->signal_response().connect(
        [this, shown = dialog.get(), answered = std::move(answered)](int response) {
            shown->set_visible(false);
            // Closing the dialog without a button sends a negative GTK response id, which is not
            // kTrust (2), so it counts as a refusal.
            answered(response == kTrust ? Answer::Trust : Answer::DontTrust);
            // The dialog is still emitting this signal and owns the running handler, so dropping
            // its last reference here would destroy both in mid-call.
            platform::LetGoLater(open_, shown);
        });
    dialog->present();
    open_.push_back(std::move(dialog));
}

}  // namespace weft
