#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/files/FileDialogs.h"

namespace Gtk {
class NativeDialog;
class Window;
}  // namespace Gtk

namespace weft {

// The file dialogs over GTK: the system's choosers (`Gtk::FileChooserNative`) and message
// dialogs, each over the window the parent function gives (none: free-standing). Main
// thread only.
class GtkFileDialogs : public FileDialogs {
public:
    explicit GtkFileDialogs(std::function<Gtk::Window*()> parent);
    ~GtkFileDialogs() override;

    void chooseFileToOpen(Chosen chosen) override;
    void chooseFileToSave(std::string const& folder, std::string const& name, Chosen chosen) override;
    void askToSaveChanges(std::string const& documentName, std::function<void(CloseAnswer)> answer) override;
    void showError(std::string const& title, std::string const& message) override;

private:
    // Keeps the dialog until it has answered.
    void keep(std::shared_ptr<void> dialog);
    void letGo(void const* dialog);

    std::function<Gtk::Window*()> parent_;
    std::vector<std::shared_ptr<void>> shown_;
};

// The desktop's recent files (`Gtk::RecentManager`), which file choosers list.
class GtkRecentFiles : public RecentFiles {
public:
    void add(std::string const& path) override;
    std::vector<std::string> paths() const override;
};

}  // namespace weft
