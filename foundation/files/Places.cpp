// Where the user's support files, the bundle's resources, the preferences and temporary files live.
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/files/SFile.h"
#include "platform/Folders.h"

namespace weft {
namespace fs = std::filesystem;
namespace {

std::string SupportFolderPath() {
    return platform::SupportFolder().string();
}

// A folder of the bundle: its path followed by "/" and the name.
std::string BundlePath(std::string const& folder) {
    return platform::BundleFolder().string() + "/" + folder;
}

// A folder path and, when there is one, the entry named in it.
SFile Entry(std::string const& folder, std::string const& name) {
    return SFile(folder + "/" + name);
}

// The subfolders of a folder as a folder listing has them: in the order the platform lists them,
// hidden names and names ending in ".xml" skipped.
std::vector<std::string> Subfolders(std::string const& folder) {
    std::vector<std::string> found;
    std::error_code error;
    // A folder that cannot be opened gives an empty list, and an error part-way ends the walk with
    // what was found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        SFile entry(it->path().string());
        if (!entry.NameWithoutExtension().empty() && entry.Extension() != "xml" && entry.IsDirectory())
            found.push_back(entry.UnixPath());
    }
    return found;
}

// Fill and badge names come from documents: one that could reach outside its folder names no file.
bool StaysInItsFolder(std::string const& name) {
    // The test for ".." matters to Fill, which looks in the bundle by the bare name; once ".jpg"
    // or ".png" is appended, ".." no longer means the parent folder.
    return name.find('/') == std::string::npos && name != "..";
}

}  // namespace

SFile SFile::NoFile() {
    return SFile(SupportFolderPath() + "/no such file/", false);
}

// Answers the folder that holds the support folder, not the support folder itself. The path is
// returned even when the folder could not be made.
std::string SFile::ApplicationSupportPath() {
    fs::path root = platform::SupportFolder().parent_path();
    std::error_code error;
    fs::create_directories(root, error);
    return root.string();
}

std::string SFile::ApplicationName() {
    // Also part of a path: HelpFolder looks in the bundle for this name followed by " Help", so
    // the two must change together.
    return "Weftwander";
}

// Unlike the folders from UserFolder, this one is not created by asking for it.
SFile SFile::BackupFolder() {
    return SFile(SupportFolderPath() + "/backups/");
}

// Makes the folder on each call, so even a lookup leaves it on disk; a failure to make it is not
// reported. The closing "/" must stay, because UserTemplateFile, FavoriteFile, ConfigFile, Fill
// and PNGBadge append a name directly to this path.
SFile SFile::UserFolder(std::string const& name) {
    SFile folder(SupportFolderPath() + "/" + name + "/");
    folder.CreateDirectory();
    return folder;
}

SFile SFile::UserBadgeFolder() {
    return UserFolder("badges");
}
SFile SFile::UserColorSchemeFolder() {
    return UserFolder("color schemes");
}
SFile SFile::UserTemplateFolder() {
    return UserFolder("templates");
}
SFile SFile::UserFillFolder() {
    return UserFolder("fill");
}
SFile SFile::FavoriteFilesFolder() {
    return UserFolder("favorites");
}

SFile SFile::UserTemplateFile(std::string const& name) {
    return SFile(UserTemplateFolder().UnixPath() + name);
}
SFile SFile::FavoriteFile(std::string const& name) {
    return SFile(FavoriteFilesFolder().UnixPath() + name);
}

// Ends in "/" as the user folders do, which PNGBadge needs when it appends the file name.
SFile SFile::BadgeFolder() {
    return SFile(BundlePath("badges") + "/");
}
SFile SFile::BadgeFolder(std::string const& name) {
    return Entry(BundlePath("badges"), name);
}
SFile SFile::ColorSchemeFolder() {
    return SFile(BundlePath("color schemes") + "/");
}
SFile SFile::ColorSchemeFolder(std::string const& name) {
    return Entry(BundlePath("color schemes"), name);
}
SFile SFile::FillFolder() {
    return SFile(BundlePath("fill") + "/");
}
SFile SFile::HelpFolder(std::string const& name) {
    return Entry(BundlePath(ApplicationName() + " Help"), name);
}
SFile SFile::ResourceFile(std::string const& name) {
    return Entry(platform::BundleFolder().string(), name);
}
SFile SFile::BuiltInTemplateFile(std::string const& name) {
    return Entry(BundlePath("templates/built-in"), name);
}
SFile SFile::StandardHTMLTemplateFile(std::string const& name) {
    return Entry(BundlePath("templates/html"), name);
}
SFile SFile::StandardTextTemplateFile(std::string const& name) {
    return Entry(BundlePath("templates/text"), name);
}
SFile SFile::BuiltInConfigFile(std::string const& name) {
    return Entry(BundlePath("config"), name);
}
SFile SFile::DocFile(std::string const& name) {
    return Entry(BundlePath("doc"), name);
}

// The user's copy wins over the bundle's. Without one the answer is the path inside the bundle,
// which is not checked, so the caller may still get a file that does not exist.
SFile SFile::ConfigFile(std::string const& name) {
    SFile mine(UserFolder("config").UnixPath() + name);
    return mine.Exists() ? mine : BuiltInConfigFile(name);
}

// Only builds a path: nothing is created, and two callers using the same name get the same file.
SFile SFile::TempFile(std::string const& name) {
    std::error_code error;
    fs::path folder = fs::temp_directory_path(error);  // fails when $TMPDIR names no folder
    return Entry(error ? "/tmp" : folder.string(), name);
}

// Makes the folder but not the file, so the result can be written at once yet may not exist for
// reading.
SFile SFile::PreferenceFile(std::string const& name) {
    fs::path folder = platform::PreferencesFolder();
    std::error_code error;
    fs::create_directories(folder, error);
    return Entry(folder.string(), name);
}

// The user's fill is looked up with ".jpg" added, the bundle's by the bare name: "wood" means
// "wood.jpg" in the user's folder, then "fill/wood" in the bundle, returned unchecked.
SFile SFile::Fill(std::string const& name) {
    if (!StaysInItsFolder(name)) return NoFile();
    SFile mine(UserFillFolder().UnixPath() + name + ".jpg");
    return mine.Exists() ? mine : Entry(BundlePath("fill"), name);
}

// Tries the user's badge folder, its direct subfolders, the bundle's badge folder and its
// subfolders, in that order, so a user's badge hides a built-in one of the same name. When none
// exists the result is the last path tried, which is a valid SFile; callers have to ask Exists.
SFile SFile::PNGBadge(std::string const& name) {
    if (!StaysInItsFolder(name)) return NoFile();
    std::string file = name + ".png";
    std::vector<std::string> places{UserBadgeFolder().UnixPath()};
    // The subfolders are gathered into a list of their own before the first push_back, so the
    // growth of places does not disturb the loop.
    for (auto& folder : Subfolders(places.front())) places.push_back(folder + "/");
    places.push_back(BadgeFolder().UnixPath());
    for (auto& folder : Subfolders(BundlePath("badges"))) places.push_back(folder + "/");
    SFile tried;
    for (auto const& place : places) {
        tried = SFile(place + file);
        if (tried.Exists()) break;
    }
    return tried;
}

}  // namespace weft
