#pragma once

#include <string>

#include "export/TextExporter.h"

namespace weft {

// Writes only the notes' titles, as an indented outline: tabs in plain text, paragraph
// indents and the notes' name fonts in styled text.
class OutlineExporter : public TextExporter {
public:
    using TextExporter::TextExporter;

    void ExportDocument() override;
    platform::AttributedString TitleString(Node const* note) const override;
    // One tab per level below the root, in plain text only.
    virtual std::string Indents(Node const* note) const;
    virtual platform::TextAttributes StyleFor(Node const* note) const;

protected:
    bool OutlineOptions() const override { return true; }
};

}  // namespace weft
