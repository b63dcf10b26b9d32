// Reading a large document: the whole reader (blocks from disk, tree building) next to expat
// alone on the same bytes, so the cost of the tree shows as the difference.
#include "foundation/xml/XMLReader.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/files/SFile.h"
#include "foundation/xml/XMLWriter.h"

namespace {

// A document of about 10 MB shaped like a stored hypertext: nested notes with attributes and text.
std::string const& DocumentPath() {
    static std::string const path = [] {
        weft::XMLWriter w;
        w.XMLHeader();
        w.Open("kelpforge");
        w.Put("version", 2);
        w.EndTag(false);
        for (int i = 0; w.OutputStream().tellp() < 10'000'000; ++i) {
            w.Open("note");
            w.Put("id", i);
            w.Put("name", "Note number " + std::to_string(i) + " & friends");
            w.PutDouble("xpos", i * 1.5);
            w.PutBoolean("checked", i % 2 == 0);
            w.EndTag(false);
            w.Open("text");
            w.EndTag(true);
            w.OutputStream() << weft::XMLWriter::ToXML(
                "Some text of the note <" + std::to_string(i) + ">\nwith a second line.", false);
            w.Close("text");
            w.Open("link");
            w.Put("to", i + 1);
            w.Close();
            w.Close("note");
        }
        w.Close("kelpforge");
        std::string file = (std::filesystem::temp_directory_path() / "weft-bench-xml-reader.xml").string();
        std::ofstream(file, std::ios::binary) << w.Result();
        return file;
    }();
    return path;
}

void BM_XMLReaderFromFile(benchmark::State& state) {
    weft::SFile file(DocumentPath());
    for (auto _ : state) {
        weft::XMLReader reader;
        if (!reader.Parse(file)) state.SkipWithError(reader.ErrorMessage().c_str());
        benchmark::DoNotOptimize(reader.GetRoot());
    }
    state.SetBytesProcessed(state.iterations() * file.GetLength());
}
BENCHMARK(BM_XMLReaderFromFile)->Unit(benchmark::kMillisecond);

// Feeds the file to expat in the reader's block size; false when expat rejects it.
bool ParseWithExpat(std::string const& path, bool withCallbacks) {
    std::vector<char> block(32768);
    XML_Parser parser = XML_ParserCreateNS(nullptr, '*');
    if (withCallbacks) {
        XML_SetElementHandler(
            parser, [](void*, XML_Char const*, XML_Char const**) {}, [](void*, XML_Char const*) {});
        XML_SetCharacterDataHandler(parser, [](void*, XML_Char const*, int) {});
    }
    std::ifstream in(path, std::ios::binary);
    bool ok = true;
    do {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        ok = XML_Parse(parser, block.data(), static_cast<int>(in.gcount()), in.eof()) == XML_STATUS_OK;
    } while (ok && in.good());
    XML_ParserFree(parser);
    return ok;
}

void BM_ExpatAloneFromFile(benchmark::State& state) {
    weft::SFile file(DocumentPath());
    for (auto _ : state)
        if (!ParseWithExpat(file.UnixPath(), false)) state.SkipWithError("expat rejected the document");
    state.SetBytesProcessed(state.iterations() * file.GetLength());
}
BENCHMARK(BM_ExpatAloneFromFile)->Unit(benchmark::kMillisecond);

// expat with do-nothing element and text callbacks: what expat itself spends on reporting what
// it found, the floor for any reader that builds something from it.
void BM_ExpatWithCallbacksFromFile(benchmark::State& state) {
    weft::SFile file(DocumentPath());
    for (auto _ : state)
        if (!ParseWithExpat(file.UnixPath(), true)) state.SkipWithError("expat rejected the document");
    state.SetBytesProcessed(state.iterations() * file.GetLength());
}
BENCHMARK(BM_ExpatWithCallbacksFromFile)->Unit(benchmark::kMillisecond);

// What the readers of the model do with every element: typed values out of its attributes.
void BM_XMLItemTypedGetters(benchmark::State& state) {
    weft::XMLItem item("note", nullptr);
    item.Set("id", "123456");
    item.Set("xpos", "1234.5");
    item.Set("checked", "1");
    item.Set("flag", "yes");
    for (auto _ : state) {
        benchmark::DoNotOptimize(item.GetLong("id"));
        benchmark::DoNotOptimize(item.GetUnsignedLong("id"));
        benchmark::DoNotOptimize(item.GetDouble("xpos"));
        benchmark::DoNotOptimize(item.GetBoolean("checked"));
        benchmark::DoNotOptimize(item.GetBoolean("flag"));
    }
}
BENCHMARK(BM_XMLItemTypedGetters);

}  // namespace
