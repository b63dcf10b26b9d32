#include "foundation/files/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace weft {
namespace fs = std::filesystem;
namespace {

// A new file beside `target` that no one else has opened, made with the usual permissions
// (the umask applies); -1 when the folder takes no new file.
int OpenBeside(fs::path const& target, std::string& name) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = (target.parent_path() / ("." + target.filename().string() + "." + std::to_string(getpid()) +
                                        "." + std::to_string(serial++) + ".tmp"))
                   .string();
        int file = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0 || errno != EEXIST) return file;
    }
    return -1;
}

}  // namespace

FileReplacement::FileReplacement(std::string const& path) {
    fs::path target = path;
    std::error_code error;
    // Through a link, the file it names is replaced and the link stays.
    if (fs::is_symlink(fs::symlink_status(target, error))) {
        target = fs::canonical(target, error);
        if (error) return;
    }
    target_ = target.string();
    struct stat old {};
    bool const replacing = stat(target_.c_str(), &old) == 0;
    // The rename would go past a file's own protection, which writing in place honours.
    if (replacing && access(target_.c_str(), W_OK) != 0) return;
    file_ = OpenBeside(target, temporary_);
    if (file_ >= 0 && replacing && fchmod(file_, old.st_mode & 07777) != 0) Discard();
}

FileReplacement::~FileReplacement() {
    Discard();
}

// What is written starts on its way to the disk at once, without waiting for it, so that the
// flush at the end waits only for what is still under way while the rest of the file was made.
bool FileReplacement::Write(std::string_view bytes) {
    off_t const start = written_;
    while (Good() && !bytes.empty()) {
        ssize_t written = write(file_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            Discard();
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        written_ += written;
    }
    if (Good() && written_ > start) sync_file_range(file_, start, written_ - start, SYNC_FILE_RANGE_WRITE);
    return Good();
}

bool FileReplacement::Commit() {
    if (!Good()) return false;
    bool const written = fsync(file_) == 0;
    bool const closed = close(file_) == 0;
    file_ = -1;
    if (!written || !closed || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        unlink(temporary_.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    fs::path const folder = fs::path(target_).parent_path();
    int handle = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        fsync(handle);
        close(handle);
    }
    return true;
}

void FileReplacement::Discard() {
    if (file_ < 0) return;
    close(file_);
    file_ = -1;
    unlink(temporary_.c_str());
}

}  // namespace weft
