/*
 * Keeps an ordered list of file paths, with folder paths in a second list beside it. Additions end
 * in Place, which picks the end, and EnforceCapacity, which trims the files at the opposite one;
 * the Insert methods are additions at the front. Adding by path looks at the disk, while adding a
 * folder and a name does not, so a listed path need not exist. Lookups and menus derive names from
 * the stored paths on each call, and ToXML and FromXML carry the files, but not the folders, to
 * text and back.
 */
#include "foundation/filelists/FileList.h"

#include <algorithm>
#include <memory>

#include "foundation/menus/SMenu.h"
#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"

namespace weft {

namespace {

// A path ending in "/" gives an empty name.
std::string AfterLastSlash(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Everything from the last occurrence on goes, not the ending alone: "plan.klx copy" becomes
// "plan".
std::string CutFromLast(const std::string& text, const std::string& ending) {
    const auto at = text.rfind(ending);
    return at == std::string::npos ? text : text.substr(0, at);
}

template <typename List>
bool InRange(const List& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size();
}

}  // namespace

void FileList::Place(std::vector<std::string>& list, const std::string& path, bool atEnd) {
    if (atEnd) {
        list.push_back(path);
    } else {
        list.insert(list.begin(), path);
    }
}

// Drops files from the end opposite to the addition, so the new entry survives. With a capacity of
// 2, adding c to a, b gives b, c at the end and c, a at the front. It loops because SetCapacity
// may have lowered the limit well below the present count.
void FileList::EnforceCapacity(bool addedAtEnd) {
    while (capacity_ > 0 && GetCount() > capacity_) {
        if (addedAtEnd) {
            files_.erase(files_.begin());
        } else {
            files_.pop_back();
        }
    }
}

void FileList::Add(const std::string& path, bool atEnd) {
    if (path.empty()) return;
    // The old entry goes before the disk is asked, so adding a path whose file has vanished takes
    // it off the list.
    if (const auto old = std::find(files_.begin(), files_.end(), path); old != files_.end())
        files_.erase(old);
    const SFile file(path);
    if (!file.Exists()) return;
    Place(file.IsDirectory() ? folders_ : files_, path, atEnd);
    EnforceCapacity(atEnd);
}

void FileList::Add(const SFile& folder, const std::string& name, bool atEnd) {
    Place(files_, folder.UnixPath() + "/" + name, atEnd);
    EnforceCapacity(atEnd);
}

void FileList::Add(const SFile& file, bool atEnd) {
    Add(file.UnixPath(), atEnd);
}

// Each file goes in front of the one before, so x, y added to a gives y, x, a. Has compares names
// only here: a file is passed over when one of the same name from another folder is listed. At
// full capacity the additions push out files at the back.
void FileList::Add(const FileList& other) {
    for (const std::string& path : other.files_) {
        if (!Has(path)) Add(path, false);
    }
}

void FileList::Insert(const std::string& path) {
    Add(path, false);
}

void FileList::Insert(const SFile& folder, const std::string& name) {
    Add(folder, name, false);
}

void FileList::Insert(const SFile& file) {
    Add(file, false);
}

std::string FileList::Get(int i) const {
    return InRange(files_, i) ? files_[static_cast<std::size_t>(i)] : "";
}

std::string FileList::GetDirectoryPath(int i) const {
    return InRange(folders_, i) ? folders_[static_cast<std::size_t>(i)] : "";
}

std::string FileList::ShortName(int i) const {
    return GetFile(i).NameWithoutExtension();
}

std::string FileList::Extension(int i) const {
    return GetFile(i).Extension();
}

std::string FileList::FileName(int i) const {
    return AfterLastSlash(Get(i));
}

std::string FileList::DirectoryName(int i) const {
    return AfterLastSlash(GetDirectoryPath(i));
}

SFile FileList::GetFile(int i) const {
    return InRange(files_, i) ? SFile(Get(i)) : SFile();
}

SFile FileList::GetDirectory(int i) const {
    return InRange(folders_, i) ? SFile(GetDirectoryPath(i)) : SFile::NoFile();
}

void FileList::BuildMenu(SMenu& menu, const std::string&) const {
    for (int i = 0; i < GetCount(); ++i) {
        std::string title = ShortName(i);
        std::replace(title.begin(), title.end(), '/', ' ');
        // ShortName has already cut one extension, so this removes an inner one: "plan.mosk.klx"
        // arrives as "plan.mosk" and becomes "plan".
        title = CutFromLast(CutFromLast(title, ".klx"), ".mosk");
        menu.Add(title, -1);
    }
}

void FileList::Reverse() {
    std::reverse(files_.begin(), files_.end());
}

std::string FileList::ToXML() const {
    XMLWriter writer;
    writer.Open("files");
    writer.EndTag(false);
    for (const std::string& path : files_) {
        if (path.empty()) continue;
        writer.Open("file");
        writer.EndTag(true);
        writer.OutputStream() << XMLWriter::ToXML(path, false);
        writer.Close("file");
    }
    writer.Close("files");
    return writer.Result();
}

void FileList::FromXML(const std::string& text) {
    XMLReader reader;
    if (!reader.Parse(text) || !reader.GetRoot()) return;
    // Emptied only once the text has parsed, so a failed read cannot lose the present list.
    files_.clear();
    for (const auto& child : reader.GetRoot()->Children()) {
        const std::string path(child->Text());
        // Compares whole locations, so files of the same name in different folders are both kept.
        // Without the test, Add would move a repeated path to the end: a, b, a would read back as
        // b, a instead of a, b. When the text lists more files than the capacity, the last ones
        // stay.
        if (!Has(SFile(path))) Add(path, true);
    }
}

bool FileList::HasShortName(const std::string& name) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (ShortName(i) == name) return true;
    }
    return false;
}

bool FileList::Has(const std::string& path) const {
    const std::string name = SFile(path).Name();
    for (int i = 0; i < GetCount(); ++i) {
        if (FileName(i) == name) return true;
    }
    return false;
}

// Equality goes by URL, so a path written with "~" matches its expanded form.
bool FileList::Has(const SFile& file) const {
    return std::any_of(files_.begin(), files_.end(),
                       [&](const std::string& path) { return SFile(path) == file; });
}

void FileList::OnlyWith(const std::string& text) {
    std::erase_if(files_, [&](const std::string& path) { return !HasExtension(path, text); });
}

bool FileList::HasExtension(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace weft
