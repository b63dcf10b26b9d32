/*
 * Exports notes into one file after two questions to the user. Export shows the options panel; its
 * answer reaches FinishPreparation, which keeps the model and lets Prepare ask for the file, and
 * only a chosen file leads to Run. ExportDocument then picks the route by the model's kind:
 * ExportOPML renders from one starting note, ExportText joins titles and texts for WriteResult.
 * These steps share the model, which is null until the options are confirmed.
 */
#include "export/TextExporter.h"

#include <sstream>

#include "export/BuiltInTemplates.h"
#include "export/ExportPanels.h"
#include "export/ExportTemplate.h"
#include "export/KlxExportModel.h"
#include "export/NodeExport.h"
#include "foundation/richtext/Rtf.h"
#include "foundation/text/UnicodeString.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "model/reading/HTPath.h"

namespace weft {

TextExporter::~TextExporter() = default;

void TextExporter::Export(bool) {
    AskOptions();
}

// Returns false in either case: the run is continued by the callback, not by the caller. The
// exporter must be owned by a shared_ptr, since weak_from_this is otherwise expired and the answer
// is dropped.
bool TextExporter::AskOptions() {
    ExportPanels* panels = Panels();
    if (panels == nullptr) return false;
    panels->AskOptions(OutlineOptions(), [this, self = weak_from_this()](std::shared_ptr<KlxExportModel> model) {
        if (model != nullptr && !self.expired()) FinishPreparation(std::move(model));
    });
    return false;
}

void TextExporter::FinishPreparation(std::shared_ptr<KlxExportModel> model) {
    SetErrorCode(0);
    // Stored before Prepare, whose proposed file name takes its extension from the model.
    model_ = std::move(model);
    Prepare(true, [this, self = weak_from_this()](bool prepared) {
        if (self.expired()) return;
        if (prepared)
            Run();
        else
            Stop();
    });
}

std::string TextExporter::Extension() const {
    return model_ ? model_->extension() : std::string();
}

void TextExporter::Prepare(bool, std::function<void(bool)> then) {
    Node const* note = Exporting();
    SFile const folder = FileFor(note).Parent();
    ExportPanels* panels = Panels();
    if (panels == nullptr) {
        SetFile(SFile::NoFile());
        return then(false);
    }
    panels->ChooseFile({"HTML Export Folder", "Export", NodeFacade(note).DisplayName() + Extension(),
                        folder.Exists() ? folder : SFile::NoFile()},
                       [this, then = std::move(then)](std::optional<SFile> chosen) {
                           SetFile(chosen ? *chosen : SFile::NoFile());
                           then(chosen.has_value());
                       });
}

NodeVector TextExporter::ExportedNodes() const {
    return model_ ? model_->exportedNodes(GetHypertext()) : NodeVector();
}

platform::AttributedString TextExporter::TitleString(Node const* note) const {
    std::string const name = NodeFacade(note).DisplayName();
    if (!model_ || !IsUTF8(name)) return {};
    return platform::AttributedString(name, model_->titleFontFor(note));
}

void TextExporter::ExportDocument() {
    // ExportOPML, ExportText and WriteResult use the model untested, so they rely on this check.
    if (!model_) return;
    if (model_->isOPML() || model_->isScrivener())
        ExportOPML();
    else
        ExportText();
}

std::unique_ptr<ExportTemplate> TextExporter::ExportTemplateFor(Node const* note) {
    if (!model_) return nullptr;
    BuiltInTemplates templates(GetHypertext());
    Node* templateNote = nullptr;
    if (model_->isScrivener()) {
        // Called before the lookup, so that the path below can find the template note.
        templates.ForScrivenerInternal();
        templateNote = HTPath::Get(templates.Root(), "/Templates/Scrivener");
    } else if (model_->isOPML() || model_->outline) {
        templates.ForOPMLInternal();
        templateNote = HTPath::Get(templates.Root(), "/Templates/OPML");
    }
    if (templateNote == nullptr) return nullptr;
    return std::make_unique<ExportTemplate>(templateNote, this, nullptr);
}

void TextExporter::ExportOPML() {
    HypertextFacade const document(GetHypertext());
    Node const* selected = document.SelectedNode();
    // The export starts at the root when the whole document is wanted or nothing is selected,
    // otherwise at the selected note.
    IsExporting(model_->exportDocument() || selected == nullptr ? document.Root() : selected);
    Node const* note = Exporting();
    if (note == nullptr) return;
    std::ostringstream out;
    ExportOne(out, note, nullptr);
    WriteFile(OutputFile(), out.str());
}

void TextExporter::ExportText() {
    platform::AttributedString result;
    auto hold = HypertextFacade(GetHypertext()).Root()->ReadStructure();
    for (Node* note : ExportedNodes()) {
        IsExporting(note);
        if (!NodeExport(note).WillBeExported()) continue;
        if (model_->includeTitles) {
            result.Append(TitleString(note));
            result.Append("\n", {});
        }
        // With titles on, a note "A" with the text "x" adds two lines, "A" and "x"; with an empty
        // text it adds only the title line.
        if (!NodeText(note).GetText().empty()) {
            result.Append(NodeText(note).CreateAttributedString());
            result.Append("\n", {});
        }
    }
    WriteResult(result);
}

void TextExporter::WriteResult(platform::AttributedString const& result) {
    // With no writer of Word files, "doc" holds the same RTF.
    WriteFile(OutputFile(), model_->isText() ? result.Text() : WriteRtf(result));
}

}  // namespace weft
