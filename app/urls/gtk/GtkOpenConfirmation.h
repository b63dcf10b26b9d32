#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/urls/URLDocuments.h"

namespace Gtk {
class MessageDialog;
class Window;
}  // namespace Gtk

namespace weft {

// Asks with a dialog naming the file's path whether a document a link from outside names may
// be opened, over the window the parent function gives (none: free-standing). Main thread only.
class GtkOpenConfirmation : public OpenConfirmation {
public:
    explicit GtkOpenConfirmation(std::function<Gtk::Window*()> parent = {});
    ~GtkOpenConfirmation() override;
    void confirm(std::string const& path, std::function<void(bool open)> answer) override;

private:
    std::function<Gtk::Window*()> parent_;
    std::vector<std::shared_ptr<Gtk::MessageDialog>> dialogs_;
};

}  // namespace weft
