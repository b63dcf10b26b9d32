#include "foundation/files/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace weft {
namespace fs = std::filesystem;
namespace {

// How many bytes written since the last flush are worth a flush of their own in the background.
constexpr off_t kFlushStep = off_t{256} << 10;

// The file a path names: through a link, the file the link names, which is the one replaced.
fs::path Replaced(std::string const& path, std::error_code& error) {
    fs::path target = path;
    if (fs::is_symlink(fs::symlink_status(target, error))) return fs::canonical(target, error);
    error.clear();
    return target;
}

// The name of a replacement's new file: hidden, beside its target, and naming the process.
std::string TemporaryName(std::string const& target, pid_t process, unsigned serial) {
    return "." + target + "." + std::to_string(process) + "." + std::to_string(serial) + ".tmp";
}

// The process that made a file of this name beside `target` as a replacement; 0 for a name
// that is not one of ours.
pid_t MakerOf(std::string_view name, std::string const& target) {
    std::string const prefix = "." + target + ".";
    std::string_view const suffix = ".tmp";
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) return 0;
    std::string_view const numbers = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    std::size_t const dot = numbers.find('.');
    if (dot == std::string_view::npos) return 0;
    pid_t process = 0;
    unsigned serial = 0;
    std::string_view const first = numbers.substr(0, dot);
    std::string_view const second = numbers.substr(dot + 1);
    if (std::from_chars(first.data(), first.data() + first.size(), process).ec != std::errc() ||
        std::from_chars(second.data(), second.data() + second.size(), serial).ec != std::errc() ||
        process <= 0 || name != TemporaryName(target, process, serial))
        return 0;
    return process;
}

// Our own process may be saving on another thread; a process of another user counts as running.
bool IsRunning(pid_t process) {
    return process == getpid() || kill(process, 0) == 0 || errno == EPERM;
}

// A new file beside `target` that no one else has opened, made with the usual permissions
// (the umask applies); -1 when the folder takes no new file.
int OpenBeside(fs::path const& target, std::string& name) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name =
            (target.parent_path() / TemporaryName(target.filename().string(), getpid(), serial++)).string();
        int file = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0 || errno != EEXIST) return file;
    }
    return -1;
}

}  // namespace

FileReplacement::FileReplacement(std::string const& path) {
    std::error_code error;
    // Through a link, the file it names is replaced and the link stays.
    fs::path const target = Replaced(path, error);
    if (error) return;
    RemoveAbandoned(target.string());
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

// A file written in several parts goes to the disk while it is written: each part asks for what
// came before it to be flushed in the background, so that the flush at the end waits only for
// the last part or two. Starting the writeback alone does not do it, since a disk with a cache
// of its own spends its time in the flush. A file written at once is flushed at the end alone.
bool FileReplacement::Write(std::string_view bytes) {
    if (Good() && written_ - flushing_ >= kFlushStep) {
        flush_.Ask(file_);
        flushing_ = written_;
    }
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
    return Good();
}

bool FileReplacement::Commit() {
    if (!Good()) return false;
    // The last flush starts at once, beside one still under way in the background.
    bool const synced = fsync(file_) == 0;
    bool const written = flush_.Stop() && synced;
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

void FileReplacement::RemoveAbandoned(std::string const& path) {
    std::error_code error;
    fs::path const target = Replaced(path, error);
    if (error) return;
    fs::path const folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string const name = target.filename().string();
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        pid_t const maker = MakerOf(it->path().filename().string(), name);
        std::error_code ignored;
        if (maker != 0 && !IsRunning(maker) && it->symlink_status(ignored).type() == fs::file_type::regular)
            fs::remove(it->path(), ignored);
    }
}

void FileReplacement::Discard() {
    if (file_ < 0) return;
    flush_.Stop();
    close(file_);
    file_ = -1;
    unlink(temporary_.c_str());
}

}  // namespace weft
