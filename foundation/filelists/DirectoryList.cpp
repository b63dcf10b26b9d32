/*
 * Turns one folder on disk into a file list and a menu. A constructor given a path lifts the
 * length cap and runs Scan, which passes over hidden entries and unwanted XML files, sends the
 * manifest to ReadManifest, and hands the rest to Add, which tells files from folders. BuildMenu
 * works from the stored files alone, so a change on disk shows only after another Scan.
 */
#include "foundation/filelists/DirectoryList.h"

#include <filesystem>
#include <system_error>

#include "foundation/menus/SMenu.h"
#include "foundation/xml/XMLReader.h"

namespace weft {

DirectoryList::DirectoryList() {
    // Lifts the inherited cap of 12, under which a scan of a larger folder would drop its earliest
    // files.
    SetCapacity(0);
}

DirectoryList::DirectoryList(const std::string& path) : folderPath_(path) {
    SetCapacity(0);
    Scan();
}

DirectoryList::DirectoryList(const SFile& file) : folderPath_(file.UnixPath()) {
    SetCapacity(0);
    if (file.Exists() && !file.IsDirectory()) folderPath_ = file.Parent().UnixPath();
    // Scan makes its own SFile from the path text, and that one counts as valid, so an invalid
    // file has to be stopped here.
    if (file.IsValid()) Scan();
}

DirectoryList::DirectoryList(const DirectoryList& other)
    : FileList(other),
      folderPath_(other.folderPath_),
      skipHiddenNames_(other.skipHiddenNames_),
      manifest_(other.manifest_ ? other.manifest_->Copy() : nullptr) {}

DirectoryList& DirectoryList::operator=(const DirectoryList& other) {
    if (this == &other) return *this;
    FileList::operator=(other);
    folderPath_ = other.folderPath_;
    skipHiddenNames_ = other.skipHiddenNames_;
    manifest_ = other.manifest_ ? other.manifest_->Copy() : nullptr;
    return *this;
}

void DirectoryList::Scan() {
    files_.clear();
    const SFile folder(folderPath_);
    if (!folder.Exists()) return;
    // Entries keep the folder path as it was given: for "~/fills" the list holds "~/fills/a.jpg",
    // though the walk itself uses the expanded path.
    const std::string prefix = folderPath_.ends_with('/') ? folderPath_ : folderPath_ + "/";
    std::error_code error;
    for (std::filesystem::directory_iterator entries(folder.NSPath(), error), end; !error && entries != end;
         entries.increment(error)) {
        const std::string path = prefix + entries->path().filename().string();
        const SFile entry(path);
        // In ".profile" the last dot comes first, so nothing is left before it.
        if (skipHiddenNames_ && entry.NameWithoutExtension().empty()) continue;
        if (entry.Extension() == "xml") {
            if (entry.NameWithoutExtension() == "manifest") {
                ReadManifest(entry);
            } else if (allowXML_) {
                Add(path, true);
            }
            continue;
        }
        Add(path, true);
    }
}

void DirectoryList::ReadManifest(const SFile& file) {
    ReadManifest(file.Read());
}

void DirectoryList::ReadManifest(const std::string& text) {
    // Malformed text still yields the elements read before the fault: folders whose manifest
    // was cut short keep what it describes.
    XMLReader reader;
    reader.Parse(text);
    manifest_ = reader.Release();
}

void DirectoryList::BuildMenu(SMenu& menu, const std::string& current) const {
    for (int i = 0; i < GetCount(); ++i) {
        const std::string name = FileName(i);
        // Asked before the item is added, since afterwards the menu would have the name in any
        // case.
        const bool alreadyThere = menu.Has(name);
        if (name.empty() || (skipHiddenNames_ && name.front() == '.')) continue;
        menu.Add(name);
        const int item = menu.GetCount() - 1;
        if (alreadyThere) {
            menu.Disable(item);
        } else if (!current.empty() && name == current) {
            menu.SetCurrentItem(item);
        }
    }
}

}  // namespace weft
