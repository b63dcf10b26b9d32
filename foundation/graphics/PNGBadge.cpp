#include "foundation/graphics/PNGBadge.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/Folders.h"

namespace weft {
namespace {

namespace fs = std::filesystem;

// A folder's modification time; the earliest time for a folder that is not there.
fs::file_time_type Modified(fs::path const& folder) {
    std::error_code error;
    fs::file_time_type const time = fs::last_write_time(folder, error);
    return error ? fs::file_time_type::min() : time;
}

// The badge folders and their subfolders, with the time each last changed. A file or
// subfolder that comes or goes changes its folder's time, so while no time changes every
// badge is where it was found. File systems stamp times from a coarse clock: a change within
// the same tick as the last would keep the time, so folders changed in the last second are
// listed afresh at every question until they settle.
class BadgeFolders {
public:
    // Moves on whenever the folders may have changed since the last question.
    std::uint64_t Generation() {
        fs::path const user = platform::SupportFolder() / "badges";
        fs::path const bundle = platform::BundleFolder() / "badges";
        if (!settled_ || user != user_ || bundle != bundle_ || Changed()) List(user, bundle);
        return generation_;
    }

private:
    bool Changed() const {
        for (std::size_t i = 0; i < folders_.size(); ++i)
            if (Modified(folders_[i]) != times_[i]) return true;
        return false;
    }

    void List(fs::path const& user, fs::path const& bundle) {
        ++generation_;
        user_ = user;
        bundle_ = bundle;
        folders_.clear();
        for (fs::path const& root : {user, bundle}) {
            folders_.push_back(root);
            std::error_code error;
            for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
                if (it->is_directory(error)) folders_.push_back(it->path());
        }
        times_.clear();
        auto const settledBefore = fs::file_time_type::clock::now() - std::chrono::seconds(1);
        settled_ = true;
        for (fs::path const& folder : folders_) {
            times_.push_back(Modified(folder));
            if (times_.back() > settledBefore) settled_ = false;
        }
    }

    fs::path user_;
    fs::path bundle_;
    std::vector<fs::path> folders_;
    std::vector<fs::file_time_type> times_;
    bool settled_ = false;
    std::uint64_t generation_ = 0;
};

BadgeFolders& TheBadgeFolders() {
    static BadgeFolders folders;
    return folders;
}

}  // namespace

std::map<std::string, std::unique_ptr<PNGBadge>> PNGBadge::cache;

PNGBadge::PNGBadge(std::string name) : PNGImage(std::move(name)) {}

SFile PNGBadge::GetFile() const {
    // Badge names come from documents: SFile::PNGBadge answers a name that would reach
    // outside the badge folders with a file that never exists. (A NotAFile returned here
    // would be cut down to a plain SFile whose path is looked up from the working folder.)
    return SFile::PNGBadge(Name());
}

bool PNGBadge::IsValid() const {
    std::uint64_t const generation = TheBadgeFolders().Generation();
    if (generation != foundIn_) {
        found_ = PNGImage::IsValid();
        foundIn_ = generation;
    }
    return found_;
}

PNGBadge* PNGBadge::Get(const std::string& name) {
    auto& badge = cache[name];
    if (!badge) badge = std::make_unique<PNGBadge>(name);
    return badge.get();
}

}  // namespace weft
