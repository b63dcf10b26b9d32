/*
 * Keeps a path text beside the file made from it, so the text survives when the file does not
 * exist.
 */
#include "model/values/FileValue.h"

namespace weft {

namespace {

// A longer path is not stored.
constexpr std::size_t kLongestStoredPath = 32768;

SFile FileFor(std::string const& text) {
    return text.empty() ? SFile::NoFile() : SFile(text);
}

}  // namespace

FileValue::FileValue(std::string const& text) : text_(text), file_(FileFor(text)) {}

FileValue::FileValue(SFile const& file) : text_(file.UnixPath()), file_(file) {}

std::string FileValue::Path() const {
    return file_.Exists() ? file_.UnixPath() : text_;
}

std::string FileValue::AsXML() const {
    // The limit is tested on the text as given, before Path chooses between it and the file's own
    // path.
    return text_.size() > kLongestStoredPath ? std::string() : Path();
}

bool FileValue::AsFile(SFile& out) const {
    // Set even when the answer is false.
    out = file_;
    return file_.Exists();
}

SFile FileValue::AsFile() const {
    if (file_.IsValid()) return file_;
    if (text_.empty()) return SFile::NoFile();
    return SFile(text_);
}

}  // namespace weft
