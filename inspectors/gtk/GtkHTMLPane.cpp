/*
 * Builds the HTML pane's three tabs and ties their widgets to the controls that the controller
 * keeps. A user's change runs through a binding's callback into a method of the controller;
 * refresh goes the other way and brings the bindings and the folder button up to date from the
 * controls. Picking, renaming, making or deleting a macro also calls refresh, because the popup
 * and both macro fields depend on it. The export folder comes from a native chooser that answers
 * later, in its response handler.
 */
#include "inspectors/gtk/GtkHTMLPane.h"

#include <giomm/file.h>
#include <gtkmm/dialog.h>
#include <gtkmm/window.h>

#include "foundation/files/SFile.h"

namespace weft {

namespace {

using Pair = InspectorHTMLController::Markup;

// Each pair's caption and tab: markup for the text's blocks, style for its runs.
struct PairPlace {
    // Index both into the controller's markup fields and into pairs_.
    Pair pair;
    char const* caption;
    // True puts the pair on the style tab, false on the markup tab.
    bool style;
};
// Each pair of the controller needs an entry here: the constructor makes bindings just for the
// pairs listed, while refresh goes over the whole of pairs_ and would dereference null for one
// left out. Rows appear in their tab in this order.
constexpr PairPlace kPlaces[] = {
    {InspectorHTMLController::kFirstParagraph, "First paragraph", false},
    {InspectorHTMLController::kParagraph, "Paragraph", false},
    {InspectorHTMLController::kIndented, "Indented", false},
    {InspectorHTMLController::kUnorderedList, "List", false},
    {InspectorHTMLController::kOrderedList, "Numbered list", false},
    {InspectorHTMLController::kListItem, "List item", false},
    {InspectorHTMLController::kBeforeAfter, "Before, after", false},
    {InspectorHTMLController::kBold, "Bold", true},
    {InspectorHTMLController::kItalic, "Italic", true},
    {InspectorHTMLController::kUnderline, "Underline", true},
    {InspectorHTMLController::kStrike, "Strike", true},
};

}  // namespace

// The bindings are built from c_ and from the entries, so the class declares those first; C++
// initialises members in the order of declaration, whatever the order of this list.
GtkHTMLPane::GtkHTMLPane(InspectorHTMLController& pane)
    : GtkPaneView(pane),
      pane_(pane),
      c_(pane.controls()),
      export_("Export", c_.exportButton, [this] { pane_.changeExport(); }),
      exportChildren_("Export children", c_.exportChildrenButton, [this] { pane_.changeExportChildren(); }),
      markupText_("Mark up text", c_.markupTextButton, [this] { pane_.changeMarkupText(); }),
      quoteHTML_("Quote HTML", c_.quoteHTMLButton, [this] { pane_.changeQuoteHTML(); }),
      fileNameBinding_(fileName_, c_.fileNameField, pane, [this] { pane_.changeFileName(); }),
      fileExtensionBinding_(fileExtension_, c_.fileExtensionField, pane, [this] { pane_.changeFileExtension(); }),
      template_(c_.templateButton, [this] { pane_.changeTemplate(); }),
      macro_(c_.macroButton, [this] {
          // The controller switches macro first, so that the refresh fills the name and text
          // fields for the one just picked.
          pane_.chooseMacro();
          refresh();
      }),
      macroNameBinding_(macroName_, c_.macroName, pane, [this] {
          pane_.renameMacro();
          refresh();
      }),
      macroTextBinding_(macroText_, c_.macroText, pane, [this] { pane_.changedMacro(); }) {
    exportTab_.row(export_.widget());
    exportTab_.row(exportChildren_.widget());
    exportTab_.row(markupText_.widget());
    exportTab_.row(quoteHTML_.widget());
    exportTab_.row("File name", fileName_);
    exportTab_.row("Extension", fileExtension_);
    exportTab_.row("Template", template_.widget());
    exportTab_.row("Export folder", folder_);
    exportTab_.row("Macro", macro_.widget());
    exportTab_.row("Name", macroName_);
    exportTab_.row("Text", macroText_);
    macroButtons_.append(newMacro_);
    macroButtons_.append(deleteMacro_);
    exportTab_.row(macroButtons_);
    folder_.signal_clicked().connect([this] { chooseExportFolder(); });
    newMacro_.signal_clicked().connect([this] {
        pane_.createMacro();
        refresh();
    });
    deleteMacro_.signal_clicked().connect([this] {
        pane_.deleteMacro();
        refresh();
    });

    for (PairPlace const& place : kPlaces) {
        // For example, kBold joins pairs_[kBold] to c_.markup[kBold], and its style flag sends the
        // row to the style tab.
        PairRow& row = pairs_[place.pair];
        InspectorHTMLController::MarkupPair& fields = c_.markup[place.pair];
        Pair const pair = place.pair;
        // The flag tells changeMarkup which half was edited: false for the opening field, true for
        // the closing one.
        row.openBinding = std::make_unique<GtkTextBinding>(row.open, fields.open, pane,
                                                           [this, pair] { pane_.changeMarkup(pair, false); });
        row.closeBinding = std::make_unique<GtkTextBinding>(row.close, fields.close, pane,
                                                            [this, pair] { pane_.changeMarkup(pair, true); });
        row.open.set_width_chars(8);
        row.close.set_width_chars(8);
        row.box.append(row.open);
        row.box.append(row.close);
        (place.style ? styleTab_ : markupTab_).row(place.caption, row.box);
    }
    addTab(exportTab_, "export");
    addTab(markupTab_, "markup");
    addTab(styleTab_, "style");
}

void GtkHTMLPane::refresh() {
    GtkPaneView::refresh();
    for (GtkCheckBinding* box : {&export_, &exportChildren_, &markupText_, &quoteHTML_}) box->refresh();
    for (GtkTextBinding* field : {&fileNameBinding_, &fileExtensionBinding_, &macroNameBinding_, &macroTextBinding_})
        field->refresh();
    for (PairRow& row : pairs_) {
        row.openBinding->refresh();
        row.closeBinding->refresh();
    }
    template_.refresh();
    macro_.refresh();
    folder_.set_label(c_.exportFolderButton.text);
    folder_.set_sensitive(c_.exportFolderButton.enabled);
}

// Shown without blocking; the folder is taken once the user closes the chooser.
void GtkHTMLPane::chooseExportFolder() {
    if (!pane_.hasHypertext()) return;
    // Held in a member because show returns at once and the chooser must live until it responds.
    // Asking again replaces the earlier chooser.
    chooser_ = Gtk::FileChooserNative::create("Export Folder", Gtk::FileChooser::Action::SELECT_FOLDER, "_Choose",
                                              "_Cancel");
    if (auto* window = dynamic_cast<Gtk::Window*>(get_root())) chooser_->set_transient_for(*window);
    SFile const start(pane_.exportFolderPath());
    // A path that is no directory leaves the chooser to pick its own starting folder.
    if (start.IsDirectory()) chooser_->set_current_folder(Gio::File::create_for_path(start.UnixPath()));
    chooser_->signal_response().connect([this](int response) {
        if (response == Gtk::ResponseType::ACCEPT && chooser_->get_file()) {
            pane_.changeExportFolder(SFile(chooser_->get_file()->get_path()));
            // The button's label is read from the controls, so the new folder shows there only
            // after a refresh.
            refresh();
        }
    });
    chooser_->show();
}

}  // namespace weft
