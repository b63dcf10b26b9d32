#pragma once

#include <string>

#include "export/SingleNoteExporter.h"
#include "foundation/richtext/AttributedString.h"

namespace weft {

// Saves the attribute browser's table, as styled text, to an RTF file the user names. The
// whole save runs on the calling thread: no work queue, no template, no progress.
class AttributeBrowserExporter : public SingleNoteExporter {
public:
    explicit AttributeBrowserExporter(Hypertext* document);

    void Export(bool flag) override;
    void Prepare(bool flag, std::function<void(bool)> then) override;
    void ExportDocument() override;
    std::string Extension() const override { return ".rtf"; }
    // The table to save.
    void SetResult(platform::AttributedString result) { result_ = std::move(result); }

private:
    platform::AttributedString result_;
};

}  // namespace weft
