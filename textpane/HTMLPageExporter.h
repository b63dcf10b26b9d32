#pragma once

#include <memory>
#include <string>
#include <vector>

#include "textpane/PageExporter.h"

namespace weft {

class HTMLExporter;

// One note's page as the document's HTML export writes it, for the panes that show the
// export. Each is made for one document and used on one thread.
class HTMLPageExporter : public PageExporter {
public:
    explicit HTMLPageExporter(Hypertext* document);
    ~HTMLPageExporter() override;

    // A PageExporterMaker.
    static std::unique_ptr<PageExporter> Make(Hypertext* document);

    bool IsExportable(Node const* note) const override;
    std::string ExportOne(Node* note, AbstractHTMLView* pieces) override;
    std::string FileFor(Node const* note) const override;
    std::vector<std::string> TemplateNames() const override;

private:
    Hypertext* document_;
    std::shared_ptr<HTMLExporter> exporter_;
};

}  // namespace weft
