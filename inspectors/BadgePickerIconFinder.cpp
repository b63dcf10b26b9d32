/*
 * Turns a family number into a folder listing and answers every question about badges from that
 * listing: names, counts, membership and manifest traits. The two top folders are listed once,
 * when the finder is made, and those listings fix how the numbers from 2 up divide between user
 * and built-in subfolders. Families 0 and 1 are listed afresh at each call.
 */
#include "inspectors/BadgePickerIconFinder.h"

#include <charconv>

namespace weft {

namespace {

// A listing of the folder, none for the null file.
DirectoryList ListingOf(SFile const& folder) {
    return folder.Exists() ? DirectoryList(folder) : DirectoryList();
}

}  // namespace

BadgePickerIconFinder::BadgePickerIconFinder()
    : BadgePickerIconFinder(SFile::BadgeFolder(), SFile::UserBadgeFolder()) {}

// The listings are built from builtIn_ and user_, so those two must stay declared ahead of them in
// the class.
BadgePickerIconFinder::BadgePickerIconFinder(SFile builtIn, SFile user)
    : builtIn_(std::move(builtIn)),
      user_(std::move(user)),
      builtInListing_(ListingOf(builtIn_)),
      userListing_(ListingOf(user_)) {}

DirectoryList BadgePickerIconFinder::directoryListForFamily(int family) {
    if (family == 0) return ListingOf(user_);
    if (family == 1) return ListingOf(builtIn_);
    if (family < 0) return DirectoryList();
    // cachedFamily_ starts at 0, a number answered above, so the first subfolder family asked for
    // is sure to be listed.
    if (family != cachedFamily_) {
        // With 3 user subfolders, family 4 gives c = 2, the last of them, and family 5 gives c =
        // 3, which is built-in subfolder 0.
        int const c = family - 2;
        cachedList_ = c < userFolders() ? ListingOf(userFolder(c)) : ListingOf(builtInFolder(c - userFolders()));
        cachedFamily_ = family;
    }
    return cachedList_;
}

bool BadgePickerIconFinder::familyHasBadge(int family, std::string const& name) {
    DirectoryList const list = directoryListForFamily(family);
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.ShortName(i) == name) return true;
    return false;
}

int BadgePickerIconFinder::badgeCountForFamily(int family) {
    return directoryListForFamily(family).GetCount();
}

std::string BadgePickerIconFinder::badgeNameAtIndex(int i, int family) {
    return directoryListForFamily(family).ShortName(i);
}

std::string BadgePickerIconFinder::getManifest(std::string const& key, int family) {
    DirectoryList const list = directoryListForFamily(family);
    XMLItem const* manifest = list.Manifest();
    if (manifest == nullptr || !manifest->Is("badges")) return {};
    for (XMLItem const* child : manifest->Children())
        if (child->Is(key)) return child->TrimmedText();
    return {};
}

int BadgePickerIconFinder::isOversize(int family) {
    std::string const text = getManifest("oversize", family);
    int size = 0;
    // The whole text must be a number: "12" gives 12, while "12px" and an empty text give 0.
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    return error == std::errc() && end == text.data() + text.size() ? size : 0;
}

bool BadgePickerIconFinder::isMonochrome(int family) {
    std::string const text = getManifest("monochromatic", family);
    // Only a missing or empty element and "0" mean no; other text, even "false", means yes.
    return !text.empty() && text != "0";
}

}  // namespace weft
