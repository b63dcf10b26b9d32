#pragma once

#include <memory>
#include <vector>

#include "app/launch/DocumentTrust.h"

namespace Gtk {
class MessageDialog;
}

namespace weft {

// Asks in a dialog over the document's window whether to trust the document, naming it and
// the command it wanted to run. Main thread only.
class GtkTrustDialog : public TrustDialog {
public:
    GtkTrustDialog();
    ~GtkTrustDialog() override;

    void ask(KlxDocument& document, std::string const& command,
             std::function<void(Answer)> answered) override;

private:
    std::vector<std::shared_ptr<Gtk::MessageDialog>> open_;
};

}  // namespace weft
