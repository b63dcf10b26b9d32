#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/files/FileDialogs.h"

namespace Gtk {
class Application;
class MessageDialog;
class NativeDialog;
class Window;
}  // namespace Gtk

namespace weft {

// The file dialogs over GTK: the system's choosers (`Gtk::FileChooserNative`) and message
// dialogs, each over the window the parent function gives (none: free-standing); the message
// dialogs are windows of the application, when one is given. Main thread only.
class GtkFileDialogs : public FileDialogs {
public:
    explicit GtkFileDialogs(std::function<Gtk::Window*()> parent, Gtk::Application* application = nullptr);
    ~GtkFileDialogs() override;

    void chooseFileToOpen(Chosen chosen) override;
    void chooseFileToSave(std::string const& folder, std::string const& name, Chosen chosen) override;
    void askToSaveChanges(std::string const& documentName, std::function<void(CloseAnswer)> answer) override;
    void showError(std::string const& title, std::string const& message) override;
    void askToRecover(std::string const& documentName, std::function<void(bool recover)> answer) override;

private:
    // Keeps the dialog until it has answered.
    void keep(std::shared_ptr<void> dialog);
    void present(std::shared_ptr<Gtk::MessageDialog> dialog);
    void letGo(void const* dialog);

    std::function<Gtk::Window*()> parent_;
    Gtk::Application* application_;
    std::vector<std::shared_ptr<void>> shown_;
};

// The desktop's recent files (`Gtk::RecentManager`), which file choosers list.
class GtkRecentFiles : public RecentFiles {
public:
    void add(std::string const& path) override;
    std::vector<std::string> paths() const override;
};

}  // namespace weft
