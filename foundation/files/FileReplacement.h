#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "foundation/files/BackgroundFlush.h"

namespace weft {

// Replaces a file's whole content: the bytes go to a new file beside it, reach the disk, and
// only then is the new file renamed over the old one, so a crash or a full disk on the way
// leaves the old file as it was, never half a new one. A replacement that is not committed
// leaves no trace.
class FileReplacement {
public:
    explicit FileReplacement(std::string const& path);
    FileReplacement(FileReplacement const&) = delete;
    FileReplacement& operator=(FileReplacement const&) = delete;
    ~FileReplacement();

    // False once anything has failed, from the opening on.
    bool Good() const { return file_ >= 0; }
    bool Write(std::string_view bytes);
    // Puts the new file in the old one's place; false, and the old file untouched, on failure.
    bool Commit();

    // Removes what replacements of the file left beside it when their process ended before they
    // did (a save killed part-way): only files named as replacements name them, and only those
    // of processes that are gone. Every replacement does this first.
    static void RemoveAbandoned(std::string const& path);

private:
    void Discard();

    std::string target_;
    std::string temporary_;
    int file_ = -1;
    // Bytes written so far.
    off_t written_ = 0;
    // Bytes written when the last flush was asked for.
    off_t flushing_ = 0;
    BackgroundFlush flush_;
};

}  // namespace weft
