#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/filechoosernative.h>

#include <array>
#include <memory>

#include "inspectors/InspectorHTMLController.h"
#include "inspectors/gtk/GtkPaneBindings.h"
#include "inspectors/gtk/GtkPaneView.h"
#include "views/controls/gtk/GtkPopupBinding.h"

namespace weft {

// The HTML pane's tabs: export (switches, names, template, folder, macros), markup
// (paragraphs, lists, before and after) and style (bold, italic, underline, strike).
class GtkHTMLPane : public GtkPaneView {
public:
    explicit GtkHTMLPane(InspectorHTMLController& pane);

    void refresh() override;
    Gtk::Button& exportFolderButton() { return folder_; }

private:
    // One markup pair's fields side by side.
    struct PairRow {
        Gtk::Box box{Gtk::Orientation::HORIZONTAL, 4};
        Gtk::Entry open, close;
        std::unique_ptr<GtkTextBinding> openBinding, closeBinding;
    };
    void chooseExportFolder();

    InspectorHTMLController& pane_;
    InspectorHTMLController::Controls& c_;
    GtkPaneTab exportTab_, markupTab_, styleTab_;
    GtkCheckBinding export_, exportChildren_, markupText_, quoteHTML_;
    Gtk::Entry fileName_, fileExtension_;
    GtkTextBinding fileNameBinding_, fileExtensionBinding_;
    GtkPopupBinding template_;
    Gtk::Button folder_;
    GtkPopupBinding macro_;
    Gtk::Entry macroName_, macroText_;
    GtkTextBinding macroNameBinding_, macroTextBinding_;
    Gtk::Box macroButtons_{Gtk::Orientation::HORIZONTAL, 4};
    Gtk::Button newMacro_{"New"}, deleteMacro_{"Delete"};
    std::array<PairRow, InspectorHTMLController::kMarkupPairs> pairs_;
    Glib::RefPtr<Gtk::FileChooserNative> chooser_;
};

}  // namespace weft
