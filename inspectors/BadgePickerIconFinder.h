#pragma once

#include <string>

#include "foundation/filelists/DirectoryList.h"
#include "foundation/files/SFile.h"

namespace weft {

// Numbers the badge families and lists their badges: family 0 is the user's badge folder,
// family 1 the built-in one ("Classic"), then the user's subfolders, then the built-in
// subfolders, each in listing order. A family's manifest gives its traits. The listing of the
// last subfolder family asked for is kept for the finder's life.
class BadgePickerIconFinder {
public:
    // The program's badge folders; the user's is made when missing.
    BadgePickerIconFinder();
    BadgePickerIconFinder(SFile builtIn, SFile user);

    DirectoryList builtInDirectory() const { return DirectoryList(builtIn_); }
    DirectoryList userDirectory() const { return DirectoryList(user_); }
    int builtInFolders() const { return builtInListing_.GetDirectoryCount(); }
    int userFolders() const { return userListing_.GetDirectoryCount(); }
    // The null file for an index out of range.
    SFile builtInFolder(int i) const { return builtInListing_.GetDirectory(i); }
    SFile userFolder(int i) const { return userListing_.GetDirectory(i); }
    std::string builtInFolderName(int i) const { return builtInListing_.DirectoryName(i); }
    std::string userFolderName(int i) const { return userListing_.DirectoryName(i); }

    // Empty for a family past the last or negative.
    DirectoryList directoryListForFamily(int family);
    bool familyHasBadge(int family, std::string const& name);
    int badgeCountForFamily(int family);
    std::string badgeNameAtIndex(int i, int family);
    // The trimmed text of the manifest's element; "" without it.
    std::string getManifest(std::string const& key, int family);
    // The badge size the family gives a note, 0 when it gives none.
    int isOversize(int family);
    bool isMonochrome(int family);

    int cachedFamily() const { return cachedFamily_; }

private:
    SFile builtIn_;
    SFile user_;
    DirectoryList builtInListing_;
    DirectoryList userListing_;
    int cachedFamily_ = 0;
    DirectoryList cachedList_;
};

}  // namespace weft
