// Reading a stored document: the whole reader (blocks from disk, tree building, freeing the tree)
// next to expat alone on the same bytes, and the heap the tree takes next to the file's size.
// The first parse of a process meets fresh memory, which is what opening a document costs, so
// the "first parse" figures are each taken in a forked child that has parsed nothing yet. Expat,
// the anchor, builds no tree and so touches almost no fresh memory: the ratio includes what the
// kernel spends zeroing the tree's pages. The warm parses reuse the heap on both sides.
#include "foundation/xml/XMLReader.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "foundation/files/SFile.h"

#include "FreshProcess.h"

namespace {

using bench::InFreshChild;
using bench::ParseWithExpat;
using bench::ResidentBytes;
using bench::Seconds;

// Every allocation through operator new, counted to show how many blocks a tree is made of.
long allocations = 0;

}  // namespace

// Allocation goes to malloc and release to free, which the compiler cannot see as a pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++allocations;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

// A flat document of the stored format with the given number of notes, six elements each,
// written once into the build folder.
std::string DocumentPath(int notes) {
    std::string path = std::string(WEFT_BENCH_DATA_DIR) + "/xml-notes-" + std::to_string(notes) + ".xml";
    if (std::filesystem::exists(path)) return path;
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> position(0, 100);
    std::string tmp = path + ".part";
    std::FILE* out = std::fopen(tmp.c_str(), "wb");
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<kelpforge version=\"2\" revision=\"9\" >\n",
               out);
    for (int i = 0; i < notes; ++i) {
        double x = position(random), y = position(random);
        std::fprintf(
            out,
            "<item ID=\"%d\" Creator=\"me\" >\n<attribute name=\"Name\" >Note %d</attribute>\n"
            "<attribute name=\"Xpos\" >%.4f</attribute>\n<attribute name=\"Ypos\" >%.4f</attribute>\n"
            "<attribute name=\"Color\" >#ff%02x00</attribute>\n"
            "<text >Some text of note %d with a few words &amp; more.</text>\n</item>\n",
            1000 + i, i, x, y, i % 256, i);
    }
    std::fputs("</kelpforge>\n", out);
    std::fclose(out);
    std::filesystem::rename(tmp, path);
    return path;
}





// The first parse of a process through the reader (time of the parse, the reader's manual time,
// and of freeing the tree), next to expat's first parse of the same file in another fresh process.
void BM_FirstParse(benchmark::State& state) {
    std::string path = DocumentPath(static_cast<int>(state.range(0)));
    double parsing = 0, freeing = 0, expat = 0;
    for (auto _ : state) {
        auto [parse, free] = InFreshChild<2>([&] {
            weft::SFile file(path);
            auto start = std::chrono::steady_clock::now();
            std::unique_ptr<weft::XMLItem> root;
            {
                weft::XMLReader reader;
                if (!reader.Parse(file)) return std::array<double, 2>{-1, -1};
                root = reader.Release();
            }
            double parse = Seconds(start);
            start = std::chrono::steady_clock::now();
            root.reset();
            return std::array<double, 2>{parse, Seconds(start)};
        });
        auto [floor] = InFreshChild<1>([&] {
            auto start = std::chrono::steady_clock::now();
            return std::array<double, 1>{ParseWithExpat(path) ? Seconds(start) : -1};
        });
        if (parse < 0 || floor < 0) {
            state.SkipWithError("the document could not be parsed");
            return;
        }
        state.SetIterationTime(parse);
        parsing += parse;
        freeing += free;
        expat += floor;
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["expat_ms"] = 1000 * expat / runs;
    state.counters["free_ms"] = 1000 * freeing / runs;
    state.counters["x_expat"] = parsing / expat;
    state.SetLabel("x_expat: the reader over expat alone on the same bytes");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_FirstParse)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstParse)->Arg(1'000'000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// The memory the tree takes once the reader is gone, next to the size of the file.
void BM_TreeHeap(benchmark::State& state) {
    std::string path = DocumentPath(static_cast<int>(state.range(0)));
    double fileBytes = static_cast<double>(std::filesystem::file_size(path));
    double treeBytes = 0, blocks = 0;
    for (auto _ : state) {
        auto [bytes, made] = InFreshChild<2>([&] {
            // What reading anything at all sets up once is not part of the tree.
            weft::XMLReader().Parse(*std::make_unique<weft::SFile>(DocumentPath(0)));
            weft::SFile file(path);
            double before = ResidentBytes();
            long allocationsBefore = allocations;
            std::unique_ptr<weft::XMLItem> root;
            {
                weft::XMLReader reader;
                if (!reader.Parse(file)) return std::array<double, 2>{-1, -1};
                root = reader.Release();
            }
            return std::array<double, 2>{ResidentBytes() - before, double(allocations - allocationsBefore)};
        });
        if (bytes < 0) {
            state.SkipWithError("the document could not be parsed");
            return;
        }
        treeBytes = bytes;
        blocks = made;
    }
    state.counters["tree_MB"] = treeBytes / 1e6;
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["x_file"] = treeBytes / fileBytes;
    state.SetLabel("x_file: the tree's heap over the file's size");
    state.counters["news_per_note"] = blocks / static_cast<double>(state.range(0));
}
BENCHMARK(BM_TreeHeap)->Arg(10'000)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Parsing again and again in one process, where the heap is already warm.
void BM_XMLReaderWarm(benchmark::State& state) {
    weft::SFile file(DocumentPath(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        weft::XMLReader reader;
        if (!reader.Parse(file)) state.SkipWithError(reader.ErrorMessage().c_str());
        benchmark::DoNotOptimize(reader.GetRoot());
    }
    state.SetBytesProcessed(state.iterations() * file.GetLength());
}
BENCHMARK(BM_XMLReaderWarm)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ExpatWarm(benchmark::State& state) {
    weft::SFile file(DocumentPath(static_cast<int>(state.range(0))));
    for (auto _ : state)
        if (!ParseWithExpat(file.UnixPath())) state.SkipWithError("expat rejected the document");
    state.SetBytesProcessed(state.iterations() * file.GetLength());
}
BENCHMARK(BM_ExpatWarm)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A document whose one token is a long run of encoded picture bytes, written once into the build
// folder: an attribute value, a comment or an element name of the given number of megabytes.
enum class LongToken { Attribute, Comment, Name };

std::string LongTokenPath(int megabytes, LongToken token) {
    char const* names[] = {"attribute", "comment", "name"};
    std::string path = std::string(WEFT_BENCH_DATA_DIR) + "/xml-long-" + names[static_cast<int>(token)] +
                       "-" + std::to_string(megabytes) + ".xml";
    if (std::filesystem::exists(path)) return path;
    std::string run(static_cast<size_t>(megabytes) << 20, 'A');
    for (size_t i = 0; i < run.size(); ++i)
        run[i] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[(i * 7919) % 64];
    std::string text = "<?xml version=\"1.0\" ?>\n<doc>\n";
    switch (token) {
        case LongToken::Attribute:
            text += "<picture data=\"" + run + "\"/>\n";
            break;
        case LongToken::Comment:
            text += "<!--" + run + "-->\n";
            break;
        case LongToken::Name:
            std::replace(run.begin(), run.end(), '+', '-');
            std::replace(run.begin(), run.end(), '/', '.');
            text += "<p" + run + "/>\n";
            break;
    }
    text += "</doc>\n";
    std::string tmp = path + ".part";
    std::ofstream(tmp, std::ios::binary) << text;
    std::filesystem::rename(tmp, path);
    return path;
}

// One long token read from its file next to the same bytes read from memory, each in a fresh
// process so that neither meets memory the other left behind: reading from a file must stay
// linear in the file's size however long its longest token is.
void BM_LongTokenFromFile(benchmark::State& state) {
    std::string path =
        LongTokenPath(static_cast<int>(state.range(0)), static_cast<LongToken>(state.range(1)));
    double fromFile = 0, fromMemory = 0;
    for (auto _ : state) {
        auto [read] = InFreshChild<1>([&] {
            weft::SFile file(path);
            auto start = std::chrono::steady_clock::now();
            weft::XMLReader reader;
            return std::array<double, 1>{reader.Parse(file) ? Seconds(start) : -1};
        });
        auto [parsed] = InFreshChild<1>([&] {
            std::ifstream in(path, std::ios::binary);
            std::string bytes(std::istreambuf_iterator<char>(in), {});
            auto start = std::chrono::steady_clock::now();
            weft::XMLReader reader;
            return std::array<double, 1>{reader.Parse(bytes) ? Seconds(start) : -1};
        });
        if (read < 0 || parsed < 0) {
            state.SkipWithError("the document could not be parsed");
            return;
        }
        state.SetIterationTime(read);
        fromFile += read;
        fromMemory += parsed;
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["memory_ms"] = 1000 * fromMemory / runs;
    state.counters["x_memory"] = fromFile / fromMemory;
    state.SetLabel("x_memory: reading from the file over parsing the same bytes from memory");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LongTokenFromFile)
    ->ArgNames({"MB", "token"})
    ->Args({1, static_cast<int>(LongToken::Attribute)})
    ->Args({10, static_cast<int>(LongToken::Attribute)})
    ->Args({10, static_cast<int>(LongToken::Comment)})
    ->Args({10, static_cast<int>(LongToken::Name)})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongTokenFromFile)
    ->ArgNames({"MB", "token"})
    ->Args({50, static_cast<int>(LongToken::Attribute)})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
