#pragma once

#include <memory>
#include <string>

#include "foundation/files/SFile.h"

namespace weft {

class ImportManager;
class Node;

// One piece of outside data (a pasteboard item's text of one kind, or a file) that knows how to
// put itself into a note. The base imports a file of no known kind as a reference to it.
class Importable {
public:
    explicit Importable(std::unique_ptr<SFile> file = nullptr) : file_(std::move(file)) {}
    virtual ~Importable() = default;
    Importable(Importable const&) = delete;
    Importable& operator=(Importable const&) = delete;

    // The item for a pasteboard text of the kind; none for a kind that has no item, or for a
    // text larger than the import's limit.
    static std::unique_ptr<Importable> Create(std::string const& data, std::string const& type);
    // The item for the file a file: URI names; none unless it names an existing local file.
    static std::unique_ptr<Importable> CreateForFileURL(std::string const& url);
    // The item for the file, chosen by its extension (compared case-sensitively).
    static std::unique_ptr<Importable> CreateForFile(SFile const& file);

    // Fills the target under the container for the manager; a file that is not valid, is
    // missing or is larger than the import's limit does nothing.
    virtual void Import(Node* target, Node* container, ImportManager* manager);
    // Only a URL keeps a name.
    virtual void SetName(std::string const&) {}

    SFile const* GetFile() const { return file_.get(); }
    void SetTarget(Node* note) { target_ = note; }
    bool IsValid() const { return valid_; }
    bool DontCreate() const { return dontCreate_; }

protected:
    virtual void ImportSelf(ImportManager* manager);

    // The note's name as the text's readers leave it is replaced by the file's.
    void NameAfterFile() const;
    Node* Target() const { return target_; }
    Node* Container() const { return container_; }
    void SetValid(bool flag) { valid_ = flag; }
    void SetDontCreate(bool flag) { dontCreate_ = flag; }

private:
    std::unique_ptr<SFile> file_;
    Node* container_ = nullptr;
    Node* target_ = nullptr;
    bool valid_ = false;
    bool dontCreate_ = false;
};

}  // namespace weft
