#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace weft::test {
namespace {

struct TemporaryFolders {
    std::vector<std::filesystem::path> made;
    ~TemporaryFolders() {
        std::error_code ignored;
        for (const auto& folder : made) std::filesystem::remove_all(folder, ignored);
    }
};

TemporaryFolders& Folders() {
    static TemporaryFolders folders;
    return folders;
}

}  // namespace

std::filesystem::path TestData(const std::string& relative) {
    return std::filesystem::path(WEFT_TESTDATA_DIR) / relative;
}

std::filesystem::path TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "weft-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    Folders().made.emplace_back(pattern);
    return pattern;
}

}  // namespace weft::test
