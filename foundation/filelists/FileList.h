#pragma once

#include <string>
#include <vector>

#include "foundation/files/SFile.h"

namespace weft {

class SMenu;

// An ordered list of file paths (and, apart from them, folder paths) behind the menus of recent
// and favourite files, templates, badges and fills. It caps its length, moves a re-added file to
// the requested end, and stores itself as a small XML text.
class FileList {
public:
    FileList() = default;
    virtual ~FileList() = default;
    FileList(const FileList&) = default;
    FileList& operator=(const FileList&) = default;

    // Adds what exists at the path, a folder to the folders and anything else to the files, at the
    // end or at the front; an earlier file entry of the same path is removed first.
    virtual void Add(const std::string& path, bool atEnd);
    // The folder's path, "/" and the name, added to the files unchecked.
    virtual void Add(const SFile& folder, const std::string& name, bool atEnd);
    virtual void Add(const SFile& file, bool atEnd);
    // Each file of the other list this one lacks, put at the front one by one.
    virtual void Add(const FileList& other);
    virtual void Insert(const std::string& path);
    virtual void Insert(const SFile& folder, const std::string& name);
    virtual void Insert(const SFile& file);

    int GetCount() const { return static_cast<int>(files_.size()); }
    int GetDirectoryCount() const { return static_cast<int>(folders_.size()); }
    bool empty() const { return files_.empty(); }
    // Indexed reads answer the empty text (or an invalid file) for an index that names nothing.
    std::string Get(int i) const;
    std::string GetDirectoryPath(int i) const;
    std::string ShortName(int i) const;  // the name without its extension
    std::string Extension(int i) const;
    std::string FileName(int i) const;       // after the last "/"
    std::string DirectoryName(int i) const;  // after the last "/"
    SFile GetFile(int i) const;
    SFile GetDirectory(int i) const;  // SFile::NoFile() for an index that names nothing

    // One item per file, titled by its short name with "/" as a blank and the ".klx" and ".mosk"
    // endings cut off, added with SMenu::Add(title, -1).
    virtual void BuildMenu(SMenu& menu, const std::string& current) const;

    // The most files kept, 12 at first; 0 or less keeps all. Setting it removes nothing at once.
    void SetCapacity(int capacity) { capacity_ = capacity; }
    int GetCapacity() const { return capacity_; }
    void Reverse();
    virtual void Update(int) {}  // a plain list of paths has nothing to refresh

    std::string ToXML() const;
    // Replaces the files by the existing paths the text lists; text that does not parse as XML
    // leaves the list as it was.
    void FromXML(const std::string& text);

    bool HasShortName(const std::string& name) const;
    // Whether a file has the same name (last path component) as the path.
    bool Has(const std::string& path) const;
    bool Has(const SFile& file) const;
    // Keeps the files whose path holds the text anywhere.
    void OnlyWith(const std::string& text);

    static bool HasExtension(const std::string& text, const std::string& part);

protected:
    std::vector<std::string> files_;
    std::vector<std::string> folders_;

private:
    void Place(std::vector<std::string>& list, const std::string& path, bool atEnd);
    void EnforceCapacity(bool addedAtEnd);

    int capacity_ = 12;
};

}  // namespace weft
