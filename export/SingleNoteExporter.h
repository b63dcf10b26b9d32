#pragma once

#include <string>

#include "export/HTMLExporter.h"

namespace weft {

// Writes the page of the note being exported to one file the user names; no other note is
// touched and no progress is shown.
class SingleNoteExporter : public HTMLExporter {
public:
    using HTMLExporter::HTMLExporter;

    // Asks for the file, proposed beside the note's page.
    void Prepare(bool flag, std::function<void(bool)> then) override;
    void ExportDocument() override;
    virtual std::string Extension() const;

protected:
    // Asks for the output file with the panel's title and proposed name.
    void ChooseOutput(std::string const& title, std::string const& proposed, SFile const& folder,
                      std::function<void(bool)> then);
};

}  // namespace weft
