/*
 * Asks and tells the user about files through GTK's choosers and message boxes, and keeps the
 * recent list in GTK's recent manager. No call waits: a method builds a dialog, connects its
 * response, shows it and returns, and the answer arrives later through the callback. Until then
 * the shown_ list owns the dialog; the response handler hands it to letGo before it answers. The
 * handlers capture this, so the object must outlive the dialogs it has shown.
 */
#include "app/files/gtk/GtkFileDialogs.h"

#include <giomm/file.h>
#include <glibmm/convert.h>
#include <gtkmm/application.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/filefilter.h>
#include <gtkmm/messagedialog.h>
#include <gtkmm/recentmanager.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/LetGoLater.h"

namespace weft {
namespace {

// The responses of the questions before edits are lost and about recovering them, beside GTK's own.
constexpr int kDontSave = 1;
// GTK's predefined responses are negative, so positive numbers cannot be mistaken for one of them.
constexpr int kDiscard = 2;

// A file is listed when it meets one of these rules, so a document with another ending still
// appears if the desktop knows it by the MIME type.
Glib::RefPtr<Gtk::FileFilter> DocumentFilter() {
    auto filter = Gtk::FileFilter::create();
    filter->set_name("Weftwander documents");
    filter->add_pattern("*.klx");
    filter->add_pattern("*.xml");
    // Outlines and projects of other programs open as new documents.
    filter->add_pattern("*.opml");
    filter->add_pattern("*.scrivx");
    filter->add_mime_type("application/x-org.weftwander");
    return filter;
}

Glib::RefPtr<Gtk::FileFilter> AllFiles() {
    auto filter = Gtk::FileFilter::create();
    filter->set_name("All files");
    filter->add_pattern("*");
    return filter;
}

}  // namespace

// The parent is a function because the window in front changes between dialogs; it may answer
// null, and the dialog then stands alone. The application may be null too, and message dialogs are
// then not added to it.
GtkFileDialogs::GtkFileDialogs(std::function<Gtk::Window*()> parent, Gtk::Application* application)
    : parent_(std::move(parent)), application_(application) {}

GtkFileDialogs::~GtkFileDialogs() = default;

// The pointer is typed void so that native choosers and message dialogs fit in one list. Without
// this entry the last owner would go when the showing method returns, and the dialog with it.
void GtkFileDialogs::keep(std::shared_ptr<void> dialog) {
    shown_.push_back(std::move(dialog));
}

// One of the application's windows, the program stays while it asks or tells, though no
// document is open.
void GtkFileDialogs::present(std::shared_ptr<Gtk::MessageDialog> dialog) {
    if (Gtk::Window* parent = parent_()) dialog->set_transient_for(*parent);
    if (application_ != nullptr) application_->add_window(*dialog);
    dialog->present();
    keep(std::move(dialog));
}

// Not from inside the dialog's own handler.
void GtkFileDialogs::letGo(void const* dialog) {
    // The dialog is known by its address alone. Callers must take it from the same pointer type
    // that went to keep, since the bases of one object can lie at different addresses.
    platform::LetGoLater(shown_, dialog);
}

void GtkFileDialogs::chooseFileToOpen(Chosen chosen) {
    auto dialog = Gtk::FileChooserNative::create("Open", Gtk::FileChooser::Action::OPEN, "_Open", "_Cancel");
    if (Gtk::Window* parent = parent_()) dialog->set_transient_for(*parent);
    dialog->add_filter(DocumentFilter());
    dialog->add_filter(AllFiles());
    // The handler captures a plain pointer: an owning one, stored in the dialog's own signal,
    // would make the dialog keep itself alive.
    dialog->signal_response().connect([this, shown = dialog.get(), chosen](int response) {
        std::optional<std::string> path;
        // Cancelling, closing the chooser or accepting without a file leaves path empty, which is
        // the answer for no choice.
        if (response == Gtk::ResponseType::ACCEPT && shown->get_file()) path = shown->get_file()->get_path();
        letGo(shown);
        chosen(path);
    });
    dialog->show();
    keep(dialog);
}

void GtkFileDialogs::chooseFileToSave(std::string const& folder, std::string const& name, Chosen chosen) {
    auto dialog =
        Gtk::FileChooserNative::create("Save As", Gtk::FileChooser::Action::SAVE, "_Save", "_Cancel");
    if (Gtk::Window* parent = parent_()) dialog->set_transient_for(*parent);
    // An empty folder is not passed on, which leaves the chooser to start where it would by
    // itself.
    if (!folder.empty()) dialog->set_current_folder(Gio::File::create_for_path(folder));
    dialog->set_current_name(name);
    dialog->signal_response().connect([this, shown = dialog.get(), chosen](int response) {
        std::optional<std::string> path;
        if (response == Gtk::ResponseType::ACCEPT && shown->get_file()) path = shown->get_file()->get_path();
        letGo(shown);
        chosen(path);
    });
    dialog->show();
    keep(dialog);
}

void GtkFileDialogs::askToSaveChanges(std::string const& documentName,
                                      std::function<void(CloseAnswer)> answer) {
    auto dialog = std::make_shared<Gtk::MessageDialog>(
        "Do you want to save the changes made to the document \u201C" + documentName + "\u201D?", false,
        Gtk::MessageType::WARNING, Gtk::ButtonsType::NONE, true);
    dialog->set_secondary_text("Your changes will be lost if you don\u2019t save them.");
    dialog->add_button("Don\u2019t Save", kDontSave);
    dialog->add_button("Cancel", Gtk::ResponseType::CANCEL);
    dialog->add_button("Save", Gtk::ResponseType::ACCEPT);
    dialog->set_default_response(Gtk::ResponseType::ACCEPT);
    dialog->signal_response().connect([this, shown = dialog.get(), answer](int response) {
        // Hidden at once, because letGo frees the dialog only later and it would stay on screen
        // while the answer is acted on.
        shown->set_visible(false);
        letGo(shown);
        // Whatever is not one of the two explicit choices counts as Cancel. Closing the dialog by
        // its frame gives DELETE_EVENT, -4, which is neither ACCEPT nor 1, so the document stays
        // open and no edits are dropped.
        if (response == Gtk::ResponseType::ACCEPT)
            answer(CloseAnswer::Save);
        else if (response == kDontSave)
            answer(CloseAnswer::DontSave);
        else
            answer(CloseAnswer::Cancel);
    });
    present(dialog);
}

void GtkFileDialogs::showError(std::string const& title, std::string const& message) {
    auto dialog = std::make_shared<Gtk::MessageDialog>(title, false, Gtk::MessageType::ERROR,
                                                       Gtk::ButtonsType::OK, true);
    dialog->set_secondary_text(message);
    // There is nothing to answer, so each response, OK or closing, just takes the dialog away.
    dialog->signal_response().connect([this, shown = dialog.get()](int) {
        shown->set_visible(false);
        letGo(shown);
    });
    present(dialog);
}

void GtkFileDialogs::askToRecover(std::string const& documentName, std::function<void(bool)> answer) {
    auto dialog = std::make_shared<Gtk::MessageDialog>(
        "Recover the unsaved edits of the document \u201C" + documentName + "\u201D?", false,
        Gtk::MessageType::QUESTION, Gtk::ButtonsType::NONE, true);
    dialog->set_secondary_text(
        "Weftwander ended before they were saved. Discarded edits cannot be brought back.");
    dialog->add_button("Discard", kDiscard);
    dialog->add_button("Recover", Gtk::ResponseType::ACCEPT);
    dialog->set_default_response(Gtk::ResponseType::ACCEPT);
    // Only the Discard button discards: a dialog closed otherwise keeps the edits.
    dialog->signal_response().connect([this, shown = dialog.get(), answer](int response) {
        shown->set_visible(false);
        letGo(shown);
        // Closing the dialog gives -4, which differs from 2, so the answer is true and the edits
        // are recovered.
        answer(response != kDiscard);
    });
    present(dialog);
}

void GtkRecentFiles::add(std::string const& path) {
    // The recent manager stores URIs. The path must be absolute: filename_to_uri throws
    // Glib::ConvertError for a relative one.
    Gtk::RecentManager::get_default()->add_item(Glib::filename_to_uri(path));
}

std::vector<std::string> GtkRecentFiles::paths() const {
    auto items = Gtk::RecentManager::get_default()->get_items();
    // This has to come before the conversion below, since filename_from_uri throws for a URI that
    // is not a local file's.
    std::erase_if(items, [](auto const& item) { return !item->is_local(); });
    // Sorting by greater time puts the latest first: times 100, 300 and 200 come out as 300, 200,
    // 100. Items with the same second have no fixed order among themselves.
    std::ranges::sort(items, std::greater{}, [](auto const& item) { return item->get_modified().to_unix(); });
    std::vector<std::string> paths;
    for (auto const& item : items) paths.push_back(Glib::filename_from_uri(item->get_uri()));
    return paths;
}

}  // namespace weft
