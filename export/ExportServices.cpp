#include "export/ExportServices.h"

#include "export/ExportElement.h"
#include "export/NodeExport.h"
#include "language/nodes/TemplateExport.h"
#include "model/errors/ExportEligibility.h"

namespace weft {

namespace {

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

}  // namespace

void InstallExport() {
    static TemplateLanguage const language;
    static NodeExportEligibility const eligibility;
    TemplateExport::Install(&language);
    ExportEligibility::Install(&eligibility);
}

}  // namespace weft
