// Opens a project package written from arbitrary bytes: with the first byte even the bytes are
// the project file; odd, they are the links file of a text item in a fixed project whose
// binder has two items. A package that does not open says why and makes no note.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "exchange/readers/ScrivReader.h"
#include "fuzz/ImportDocument.h"

namespace {

constexpr char kProject[] =
    "<ScrivenerProject><Binder><BinderItem ID=\"1\" Type=\"Text\"><Title>One</Title></BinderItem>"
    "<BinderItem ID=\"2\" Type=\"Text\"><Title>Two</Title></BinderItem></Binder></ScrivenerProject>";

void Write(std::filesystem::path const& file, std::string const& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static std::filesystem::path const package = std::filesystem::temp_directory_path() /
                                                 ("fuzz_scrivener_" + std::to_string(getpid())) /
                                                 "Book.scriv";
    weft::Veska& document = weft::fuzz::EmptiedDocument();
    std::string const bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::filesystem::remove_all(package);
    Write(package / "Files/Docs/1.rtf", "{\\rtf1\\ansi A short text for the links}");
    Write(package / "Book.scrivx", data[0] % 2 == 0 ? bytes : kProject);
    if (data[0] % 2 != 0) Write(package / "Files/Docs/1.links", bytes);
    weft::ScrivReader reader(package);
    if (!reader.ImportTo(&document) && (reader.Problem().empty() || document.Root()->Son() != nullptr))
        std::abort();
    return 0;
}
