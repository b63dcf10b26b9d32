#pragma once

#include <memory>
#include <vector>

#include "export/ExportPanels.h"

namespace Gtk {
class Application;
}

namespace weft {

// The panels exports ask through: the desktop's own folder and file choosers, and the
// options dialog of text and outline exports, each over the application's active window.
class GtkExportPanels : public ExportPanels {
public:
    explicit GtkExportPanels(Gtk::Application* application) : application_(application) {}
    ~GtkExportPanels() override;

    void ChooseFolder(Request const& request, Answer answer) override;
    void ChooseFile(Request const& request, Answer answer) override;
    void AskOptions(bool outline, OptionsAnswer answer) override;

private:
    void Choose(Request const& request, bool folder, Answer answer);
    // Keeps a shown panel until it has answered.
    void Keep(std::shared_ptr<void> panel) { shown_.push_back(std::move(panel)); }
    void LetGo(void const* panel);

    Gtk::Application* application_;
    std::vector<std::shared_ptr<void>> shown_;
};

}  // namespace weft
