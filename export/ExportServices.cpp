/*
 * Connects the export code to three interfaces that other layers call: compiling inline templates,
 * asking whether and where a note is exported, and writing one note's page through a template.
 * Small adapters forward each call to ExportElement, NodeExport or ExportTemplate, and
 * InstallExport registers one of each.
 */
#include "export/ExportServices.h"

#include <sstream>

#include "export/ExportElement.h"
#include "export/ExportTemplate.h"
#include "export/HTMLExporter.h"
#include "export/NodeExport.h"
#include "language/nodes/TemplateExport.h"
#include "language/services/NoteExporter.h"
#include "model/document/ActionContext.h"
#include "model/document/HypertextFacade.h"
#include "model/errors/ExportEligibility.h"

namespace weft {

namespace {

// Owns the parsed tree. ExportValue uses root_ without a test, so it must not be null; Compile
// sees to that by answering null itself when there is no tree.
class CompiledTemplate : public TemplateExport::Element {
public:
    explicit CompiledTemplate(std::unique_ptr<ExportElement> root) : root_(std::move(root)) {}
    std::string ExportValue(Node const* note) const override { return root_->ExportValue(note, nullptr); }

private:
    std::unique_ptr<ExportElement> root_;
};

class TemplateLanguage : public TemplateExport {
public:
    std::unique_ptr<Element> Compile(std::string const& markup) const override {
        std::unique_ptr<ExportElement> root = ExportElement::FromString(markup);
        if (!root) return nullptr;
        return std::make_unique<CompiledTemplate>(std::move(root));
    }
};

class NodeExportEligibility : public ExportEligibility {
public:
    bool WillBeExported(Node const* note) const override { return NodeExport(note).WillBeExported(); }
    bool CanBeExported(Node const* note) const override { return NodeExport(note).CanBeExported(); }
    bool IsExportable(Node const* note) const override { return NodeExport(note).IsExportable(); }
    std::string ExportPath(Node const* note) const override { return NodeExport(note).ExportPath(); }
};

// A note's page through a template note, as the site export would write it.
class PageThroughTemplate : public NoteExporter {
public:
    // Builds the page in memory with an exporter that lives for this call alone. A missing note or
    // template gives an empty text.
    std::string Export(Node const* note, Node const* templateNote) const override {
        if (note == nullptr || templateNote == nullptr) return {};
        HypertextFacade const document(note);
        std::shared_ptr<ActionContext> context = document.CurrentContext();
        // A page being written may be asking: its own note is the export note again after.
        Node* const previous = context != nullptr ? context->CurrentExport() : nullptr;
        HTMLExporter exporter(document.GetHypertext());
        // Exporter::IsExporting also tells the document which note is being exported, which is why
        // the previous one has to be read before this.
        exporter.IsExporting(note);
        std::ostringstream out;
        ExportTemplate(templateNote, &exporter, nullptr).Export(out, note, note, nullptr);
        document.WillExport(previous);
        return out.str();
    }
};

}  // namespace

void InstallExport() {
    // The interfaces are given plain pointers. Being static, the objects are built once and
    // outlive this call, so calling it again installs the same ones.
    static TemplateLanguage const language;
    static NodeExportEligibility const eligibility;
    static PageThroughTemplate const pages;
    TemplateExport::Install(&language);
    ExportEligibility::Install(&eligibility);
    NoteExporter::Install(&pages);
}

}  // namespace weft
