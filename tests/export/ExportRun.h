#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/ExportPanels.h"
#include "export/KlxExportModel.h"
#include "foundation/files/SFile.h"
#include "tests/export/ExportNotes.h"

namespace weft::test {

// Panels that answer at once with what the test chose, and remember what they were asked.
class RecordingPanels : public ExportPanels {
public:
    void ChooseFolder(Request const& request, Answer answer) override {
        asked.push_back(request);
        answer(folder);
    }
    void ChooseFile(Request const& request, Answer answer) override {
        asked.push_back(request);
        answer(file);
    }
    void AskOptions(bool outline, OptionsAnswer answer) override {
        outlineAsked = outline;
        answer(options);
    }

    std::optional<SFile> folder;
    std::optional<SFile> file;
    std::shared_ptr<KlxExportModel> options;
    std::vector<Request> asked;
    bool outlineAsked = false;
};

// A document with an empty export folder of its own; the document runs its work at once.
class ExportRun : public ExportNotes {
protected:
    ExportRun() {
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("export-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        panels->folder = SFile(folder.string());
    }
    ~ExportRun() override { std::filesystem::remove_all(folder); }

    std::string Page(std::string const& name) const {
        return SFile((folder / name).string()).ReadData().value_or("<missing>");
    }
    bool Has(std::string const& name) const { return std::filesystem::exists(folder / name); }

    std::filesystem::path folder;
    std::shared_ptr<RecordingPanels> panels = std::make_shared<RecordingPanels>();
};

}  // namespace weft::test
