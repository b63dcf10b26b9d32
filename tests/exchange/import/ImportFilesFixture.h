#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/exchange/readers/ImportFixture.h"

namespace weft::test {

// An import into a document, with a folder of its own for the files it drops.
class ImportFilesTest : public ImportTest {
protected:
    ImportFilesTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "weft-import-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    ~ImportFilesTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Writes the file in the folder; answers its path.
    std::string Write(std::string const& name, std::string const& bytes) const {
        std::string const path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string URI(std::string const& name) const { return "file://" + (folder / name).string(); }

    std::filesystem::path folder;
};

}  // namespace weft::test
