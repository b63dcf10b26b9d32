/*
 * Chooses the importable that suits pasted data or a file, and runs the steps importables share.
 * Create picks by pasteboard kind and hands file URLs on to CreateForFileURL and CreateForFile,
 * which pick by extension and then by content. Import is the entry for a built item: it clears the
 * results, binds the note and its container, checks the file if there is one, and only then calls
 * ImportSelf, whose version here just names the note and stores the path.
 */
#include "exchange/import/Importable.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "exchange/import/ImportLimits.h"
#include "exchange/import/ImportableFiles.h"
#include "exchange/import/ImportableImageFile.h"
#include "exchange/import/ImportablePasteItems.h"
#include "exchange/import/ImportableText.h"
#include "exchange/import/ImportedImage.h"
#include "exchange/import/PasteboardKinds.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"

namespace weft {
namespace {

// Compares exactly, case included, which is why a list may name both "rtf" and "RTF".
bool OneOf(std::string const& extension, std::initializer_list<std::string_view> extensions) {
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

std::unique_ptr<SFile> Copy(SFile const& file) {
    return std::make_unique<SFile>(file);
}

}  // namespace

std::unique_ptr<Importable> Importable::Create(std::string const& data, std::string const& type) {
    // Null stands both for data over the limit and for a kind with no importable here, so callers
    // must test for it.
    if (static_cast<std::int64_t>(data.size()) > ImportLimits::Current().bytes) return nullptr;
    if (type == PasteboardKinds::kVCard) return std::make_unique<ImportableVCard>(data);
    if (type == PasteboardKinds::kRTF) return std::make_unique<ImportableRTF>(data);
    if (type == PasteboardKinds::kFileURL) return CreateForFileURL(data);
    if (type == PasteboardKinds::kURL) return std::make_unique<ImportableURL>(data);
    if (type == PasteboardKinds::kPlainText) return std::make_unique<ImportableText>(data);
    return nullptr;
}

std::unique_ptr<Importable> Importable::CreateForFileURL(std::string const& url) {
    std::string const path = PasteboardKinds::LocalPath(url);
    if (path.empty()) return nullptr;
    SFile const file(path);
    if (!file.Exists()) return nullptr;
    return CreateForFile(file);
}

std::unique_ptr<Importable> Importable::CreateForFile(SFile const& file) {
    std::string const extension = file.Extension();
    if (OneOf(extension, {"rtf", "RTF"})) return std::make_unique<ImportableRTFFile>(Copy(file));
    if (OneOf(extension, {"rtfd", "RTFD"})) return std::make_unique<ImportableRTFDFile>(Copy(file));
    if (extension == "klc") return std::make_unique<ImportableColorSchemeFile>(Copy(file));
    if (extension == "opml") return std::make_unique<ImportableOPMLFile>(Copy(file));
    if (extension == "pdf") return std::make_unique<ImportablePDFFile>(Copy(file));
    if (extension == "glassboard") return std::make_unique<ImportableGlassboardFile>(Copy(file));
    if (extension == "webarchive") return std::make_unique<ImportableWebArchiveFile>(Copy(file));
    if (OneOf(extension, {"txt", "text", "tsv", "md", "mmd", "markdown"}))
        return std::make_unique<ImportableTextFile>(Copy(file));
    // Tried only after the known extensions: a picture is recognised by whether it loads, whatever
    // its name, and a file that doesn't load as one becomes a plain file item.
    if (std::optional<ImportedImage> image = ImportedImage::FromFile(file))
        return std::make_unique<ImportableImageFile>(Copy(file), std::move(*image));
    return std::make_unique<Importable>(Copy(file));
}

void Importable::Import(Node* target, Node* container, ImportManager* manager) {
    // Both flags are cleared first, so an early return below leaves the item invalid and a second
    // run doesn't inherit earlier results.
    valid_ = false;
    dontCreate_ = false;
    target_ = target;
    container_ = container;
    // Items without a file skip these checks, and directories, such as an RTFD package, skip the
    // size test.
    if (file_ != nullptr) {
        if (!file_->IsValid() || !file_->Exists()) return;
        if (!file_->IsDirectory() && file_->FileSize() > ImportLimits::Current().bytes) return;
    }
    ImportSelf(manager);
}

void Importable::ImportSelf(ImportManager*) {
    NameAfterFile();
    if (file_ != nullptr) target_->Set("File", file_->UnixPath());
    valid_ = true;
}

void Importable::NameAfterFile() const {
    if (file_ != nullptr) NodeName(target_).SetName(file_->Name());
}

}  // namespace weft
