// The program started on the 100,000-note benchmark document on a virtual display of the
// bench's own, timed from the start of its process to the first frame that draws a note (the
// program reports it when WEFT_FIRST_FRAME asks, then ends), with its resident memory then;
// set beside a process that opens the same file headless (the reader building the document,
// as the program's open does) and reports the same two figures. Rounds alternate; the counters
// are medians, and "x_time" and "x_memory" the program's over the headless open's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchDocument.h"
#include "FreshProcess.h"
#include "formats/document/Veska.h"
#include "formats/document/VeskaReader.h"
#include "formats/keyring/Keyring.h"
#include "foundation/files/SFile.h"
#include "model/document/DocumentServices.h"
#include "platform/ProcessFigures.h"
#include "tests/support/VirtualDisplay.h"

namespace {

constexpr int kNotes = 100000;
// A start that has not drawn by then is counted as failed.
constexpr int kPatienceMs = 180000;

class NoKeyring : public weft::Keyring {
public:
    std::optional<std::string> Lookup(std::string const&, std::string const&) const override { return {}; }
    bool Store(std::string const&, std::string const&, std::string const&) override { return false; }
};

// In a process of its own: the document read from the file; the milliseconds since that process
// began and its resident bytes.
std::array<double, 2> OpenHeadless(std::string const& path) {
    return bench::InFreshChild<2>([&]() -> std::array<double, 2> {
        weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
        auto document = std::make_unique<weft::Veska>(std::make_shared<NoKeyring>());
        weft::VeskaReader reader(document->Root(), nullptr, true);
        weft::SFile file(path);
        if (!reader.Parse(file)) return {-1, -1};
        std::array<double, 2> figures{platform::MillisecondsSinceProcessStart(), bench::ResidentBytes()};
        (void)document.release();
        return figures;
    });
}

// The program on the document, in a home of its own on the display; the figures it reports at
// its first note frame (all -1 when it reported none in time).
std::array<double, 2> StartProgram(std::string const& path, weft::test::VirtualDisplay const& display,
                                   std::string const& home) {
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home + "/runtime");
    std::filesystem::permissions(home + "/runtime", std::filesystem::perms::owner_all);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {-1, -1};
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        int quiet = open("/dev/null", O_RDWR);
        dup2(quiet, STDIN_FILENO);
        dup2(quiet, STDOUT_FILENO);
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", display.busAddress().c_str(), 1);
        setenv("GDK_BACKEND", "x11", 1);
        setenv("GSK_RENDERER", "cairo", 1);
        setenv("GTK_A11Y", "none", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
        setenv("WEFT_FIRST_FRAME", "exit", 1);
        execl(WEFT_PROGRAM, WEFT_PROGRAM, path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::array<double, 2> figures{-1, -1};
    std::string said;
    auto const start = std::chrono::steady_clock::now();
    char block[4096];
    while (child > 0) {
        int const waited = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count());
        pollfd ready{pipeEnds[0], POLLIN, 0};
        if (waited > kPatienceMs || poll(&ready, 1, kPatienceMs - waited) <= 0) break;
        ssize_t const got = read(pipeEnds[0], block, sizeof block);
        if (got <= 0) break;
        said.append(block, static_cast<std::size_t>(got));
        auto const at = said.find("first note frame: ");
        if (at != std::string::npos && said.find('\n', at) != std::string::npos) {
            double ms = 0, bytes = 0;
            if (std::sscanf(said.c_str() + at, "first note frame: %lf ms, %lf bytes", &ms, &bytes) == 2)
                figures = {ms, bytes};
            break;
        }
    }
    close(pipeEnds[0]);
    if (child > 0) {
        // It ends by itself once it has reported; one that has not is not waited for.
        if (figures[0] < 0 || waitpid(child, nullptr, WNOHANG) == 0) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    return figures;
}

double Median(std::vector<double> figures) {
    if (figures.empty()) return -1;
    std::nth_element(figures.begin(), figures.begin() + figures.size() / 2, figures.end());
    return figures[figures.size() / 2];
}

void BM_StartOnLargeDocument(benchmark::State& state) {
    std::string const path = bench::DocumentPath(kNotes);
    if (path.empty()) {
        state.SkipWithError("the document could not be written");
        return;
    }
    weft::test::VirtualDisplay display;
    if (display.name().empty()) {
        state.SkipWithError("no virtual display");
        return;
    }
    std::string const home = std::string(WEFT_BENCH_DATA_DIR) + "/start-up-home";
    std::vector<double> programMs, programBytes, headlessMs, headlessBytes;
    for (auto _ : state) {
        auto const [openMs, openBytes] = OpenHeadless(path);
        auto const [frameMs, frameBytes] = StartProgram(path, display, home);
        if (openMs < 0 || frameMs < 0) {
            state.SkipWithError("the program or the headless open reported nothing");
            return;
        }
        headlessMs.push_back(openMs);
        headlessBytes.push_back(openBytes);
        programMs.push_back(frameMs);
        programBytes.push_back(frameBytes);
    }
    std::filesystem::remove_all(home);
    double const time = Median(programMs), open = Median(headlessMs);
    double const bytes = Median(programBytes), openBytes = Median(headlessBytes);
    state.counters["first_frame_ms"] = time;
    state.counters["headless_open_ms"] = open;
    state.counters["x_time"] = open > 0 ? time / open : 0;
    state.counters["first_frame_MB"] = bytes / 1e6;
    state.counters["headless_open_MB"] = openBytes / 1e6;
    state.counters["x_memory"] = openBytes > 0 ? bytes / openBytes : 0;
    state.SetLabel("anchor: a process reading the same file into a document headless, to its end");
}
BENCHMARK(BM_StartOnLargeDocument)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
