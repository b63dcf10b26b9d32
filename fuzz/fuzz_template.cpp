// Parses arbitrary text as an export template and writes it for notes of a small document:
// nothing may crash, hang or throw. The document is not trusted, so no command a template
// names is ever run.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "export/ExportServices.h"
#include "export/ExportTemplate.h"
#include "language/Language.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace {

struct Document {
    Document() {
        weft::InstallLanguage();
        weft::InstallExport();
        weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
        hypertext = std::make_unique<weft::Hypertext>();
        hypertext->SetTrusted(false);
        weft::Node* parent = weft::Node::Create("Arch", hypertext->Root());
        note = weft::Node::Create("Keystone", parent);
        weft::Node::Create("Voussoir", parent);
        note->SetBoolean("Checked", true);
    }
    std::unique_ptr<weft::Hypertext> hypertext;
    weft::Node* note = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Document document;
    std::string text(reinterpret_cast<const char*>(data), size);
    weft::ExportTemplate page(text, nullptr, nullptr);
    std::ostringstream out;
    page.Export(out, document.note, document.note, nullptr);
    page.Export(out, nullptr, nullptr, nullptr);
    (void)page.ParseTemplate(text, document.note->Father());
    return 0;
}
