#pragma once

#include <memory>
#include <string>

#include "export/HTMLExporter.h"
#include "foundation/richtext/AttributedString.h"
#include "model/collections/NodeVector.h"

namespace weft {

class KlxExportModel;

// Writes the document, or its selected notes, into one file: rich text, a Word file (written
// as RTF), plain text, OPML or a Scrivener outline. It asks for its options, then for the
// file; the writing runs on the document's work queue like every export.
class TextExporter : public HTMLExporter {
public:
    using HTMLExporter::HTMLExporter;
    ~TextExporter() override;

    // Only shows the options; the run goes on from FinishPreparation.
    void Export(bool flag) override;
    // Asks for the file to write.
    void Prepare(bool flag, std::function<void(bool)> then) override;
    // The options were confirmed: asks for the file, then queues the work.
    virtual void FinishPreparation(std::shared_ptr<KlxExportModel> model);
    bool AskOptions() override;
    void ExportDocument() override;
    // The built-in OPML or Scrivener template for those kinds, made when missing.
    std::unique_ptr<ExportTemplate> ExportTemplateFor(Node const* note) override;
    virtual std::string Extension() const;
    virtual platform::AttributedString TitleString(Node const* note) const;
    virtual NodeVector ExportedNodes() const;
    virtual void ExportOPML();
    virtual void ExportText();

protected:
    KlxExportModel const* Model() const { return model_.get(); }
    // Whether the options sheet is the outline's.
    virtual bool OutlineOptions() const { return false; }
    // Stores the styled result as the model's kind asks.
    void WriteResult(platform::AttributedString const& result);

private:
    std::shared_ptr<KlxExportModel> model_;
};

}  // namespace weft
