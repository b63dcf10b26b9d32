#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/files/SFile.h"

namespace weft {

class KlxExportModel;

// What an exporter asks of the user before a run: a folder, a file to write, the options of a
// text export. Each panel answers later, on the main thread; a cancelled one answers none.
class ExportPanels {
public:
    struct Request {
        std::string title;
        std::string prompt;
        // The file name proposed in a save panel.
        std::string proposedName;
        // Where the panel starts; the null file leaves it to the panel.
        SFile folder = SFile::NoFile();
    };
    using Answer = std::function<void(std::optional<SFile> chosen)>;
    using OptionsAnswer = std::function<void(std::shared_ptr<KlxExportModel> model)>;

    virtual ~ExportPanels() = default;
    // Chooses one folder; new folders may be made.
    virtual void ChooseFolder(Request const& request, Answer answer) = 0;
    // Chooses a file to write; new folders may be made.
    virtual void ChooseFile(Request const& request, Answer answer) = 0;
    // The options sheet of a text export (the outline's when outline is true).
    virtual void AskOptions(bool outline, OptionsAnswer answer) = 0;
};

}  // namespace weft
