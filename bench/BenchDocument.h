#pragma once

// The flat document of a number of notes that the opening benchmarks read, written once into the
// build folder by the script they share. Its includer defines WEFT_BENCH_DATA_DIR and
// WEFT_BENCH_GEN_DOC.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

inline std::string DocumentPath(int notes) {
    std::string path = std::string(WEFT_BENCH_DATA_DIR) + "/open-notes-" + std::to_string(notes) + ".xml";
    if (std::filesystem::exists(path)) return path;
    std::string tmp = path + ".part";
    std::string command =
        "python3 '" + std::string(WEFT_BENCH_GEN_DOC) + "' " + std::to_string(notes) + " '" + tmp + "'";
    if (std::system(command.c_str()) != 0) return {};
    std::filesystem::rename(tmp, path);
    return path;
}

}  // namespace bench
