#pragma once

#include <filesystem>
#include <string>

namespace weft::test {

// Folder holding the repository's test fixtures.
std::filesystem::path TestData(const std::string& relative = {});

// A fresh empty folder, removed when the test process ends.
std::filesystem::path TemporaryFolder();

}  // namespace weft::test
