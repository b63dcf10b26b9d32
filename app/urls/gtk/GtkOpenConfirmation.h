#pragma once

#include <memory>
#include <vector>

#include "app/urls/URLDocuments.h"

namespace Gtk {
class MessageDialog;
}

namespace weft {

// Asks with a dialog naming the file's path whether a document a link from outside names may
// be opened. Main thread only.
class GtkOpenConfirmation : public OpenConfirmation {
public:
    ~GtkOpenConfirmation() override;
    void confirm(std::string const& path, std::function<void(bool open)> answer) override;

private:
    std::vector<std::shared_ptr<Gtk::MessageDialog>> dialogs_;
};

}  // namespace weft
