#pragma once

#include <array>
#include <memory>
#include <string>

#include "inspectors/InspectorPaneController.h"

namespace weft {

class PopupButton;
class SFile;

// The HTML pane: whether the selected notes are exported and how (their children, markup,
// quoting), the first note's file name, the extension and export template, the markup written
// around paragraphs, lists and styled text, the document's export folder and its macros.
// Like the action pane it writes straight to the notes and the document, without undo.
class InspectorHTMLController : public InspectorPaneController {
public:
    // An open and close field and the attributes they write.
    struct MarkupPair {
        char const* openAttribute;
        char const* closeAttribute;
        TextControl open;
        TextControl close;
    };
    // The pairs, in the order of the markup table.
    enum Markup {
        kFirstParagraph, kParagraph, kIndented, kBeforeAfter, kBold, kItalic, kUnderline, kStrike,
        kUnorderedList, kOrderedList, kListItem, kMarkupPairs
    };
    struct Controls {
        CheckControl exportButton, exportChildrenButton, markupTextButton, quoteHTMLButton;
        TextControl fileNameField, fileExtensionField;
        std::shared_ptr<PopupButton> templateButton;
        // Its text is the button's title.
        TextControl exportFolderButton;
        std::array<MarkupPair, kMarkupPairs> markup;
        std::shared_ptr<PopupButton> macroButton;
        TextControl macroName, macroText;
    };

    InspectorHTMLController();
    Controls& controls() { return controls_; }
    void update() override;

    void changeExport();
    void changeExportChildren();
    void changeMarkupText();
    void changeQuoteHTML();
    void changeFileName();
    void changeFileExtension();
    void changeTemplate();
    // The field of the pair that was edited.
    void changeMarkup(Markup pair, bool close);
    // The user chose a folder; nothing without a document.
    void changeExportFolder(SFile const& folder);
    // The folder the chooser starts in.
    std::string exportFolderPath() const;

    void updateMacros();
    void chooseMacro();
    void changedMacro();
    void createMacro();
    void renameMacro();
    void deleteMacro();

private:
    std::string exportFolderLabel() const;
    void BuildTemplateMenu();
    // Writes the value to every selected note in one change batch.
    void setAll(std::string const& name, std::string const& value) const;
    void setAllBoolean(std::string const& name, bool flag) const;
    void selectMacro(std::string const& name);

    Controls controls_;
};

}  // namespace weft
