#pragma once

// What the opening benchmarks share: figures taken in a forked child that meets a heap nothing
// has used yet, as a program opening a document does, and expat alone as the floor.
#include <expat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

inline double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs measure in a forked child and answers the figures it reports (all -1 when it failed).
template <size_t N, typename Measure>
std::array<double, N> InFreshChild(Measure measure) {
    std::array<double, N> figures{};
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return figures;
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::array<double, N> measured = measure();
        ssize_t written = write(pipeEnds[1], measured.data(), sizeof measured);
        _exit(written == sizeof measured ? 0 : 1);
    }
    close(pipeEnds[1]);
    ssize_t got = child > 0 ? read(pipeEnds[0], figures.data(), sizeof figures) : 0;
    close(pipeEnds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (got != static_cast<ssize_t>(sizeof figures)) figures.fill(-1);
    return figures;
}

// Feeds the file to expat in the reader's block size with do-nothing element and text
// callbacks: the floor for any reader that builds something from what expat reports.
inline bool ParseWithExpat(std::string const& path) {
    std::vector<char> block(32768);
    XML_Parser parser = XML_ParserCreateNS(nullptr, '*');
    XML_SetElementHandler(
        parser, [](void*, XML_Char const*, XML_Char const**) {}, [](void*, XML_Char const*) {});
    XML_SetCharacterDataHandler(parser, [](void*, XML_Char const*, int) {});
    std::ifstream in(path, std::ios::binary);
    bool ok = true;
    do {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        ok = XML_Parse(parser, block.data(), static_cast<int>(in.gcount()), in.eof()) == XML_STATUS_OK;
    } while (ok && in.good());
    XML_ParserFree(parser);
    return ok;
}

// Bytes of the process in memory: what a tree or document adds, wherever its blocks come from.
inline double ResidentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

}  // namespace bench
