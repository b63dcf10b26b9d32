#pragma once

#include <memory>
#include <string>

#include "foundation/filelists/FileList.h"
#include "foundation/xml/XMLItem.h"

namespace weft {

// The entries of one folder, in the order the file system lists them: files in the file list,
// subfolders in the folder list. Hidden names are skipped, and the folder's "manifest.xml" is
// read as its manifest instead of being listed.
class DirectoryList : public FileList {
public:
    DirectoryList();  // no folder, nothing scanned
    explicit DirectoryList(const std::string& path);
    // The file's folder: the file itself when it is a folder or does not exist, else its parent.
    explicit DirectoryList(const SFile& file);
    DirectoryList(const DirectoryList& other);
    DirectoryList& operator=(const DirectoryList& other);
    ~DirectoryList() override = default;

    // One item per listed file name after the menu's present items, skipping empty and hidden
    // names; a name the menu had already is disabled, and the item named current becomes current.
    void BuildMenu(SMenu& menu, const std::string& current) const override;

    // Lists the folder anew. The files are emptied first; the folders stay.
    void Scan();
    bool SkipHiddenNames() const { return skipHiddenNames_; }
    void SetSkipHiddenNames(bool flag) { skipHiddenNames_ = flag; }
    const XMLItem* Manifest() const { return manifest_.get(); }
    // Whether XML files other than the manifest are listed.
    void AllowXMLFiles(bool flag) { allowXML_ = flag; }
    void ReadManifest(const SFile& file);
    // Keeps the root of the parsed text as the manifest, as far as it was read; text without
    // any element leaves none.
    void ReadManifest(const std::string& text);

private:
    std::string folderPath_;
    bool skipHiddenNames_ = true;
    std::unique_ptr<XMLItem> manifest_;
    bool allowXML_ = false;
};

}  // namespace weft
