/*
 * Packs attributed text and its attachments into one flattened RTFD byte string, and unpacks it
 * again. Reading checks the header, walks the folder records into a map from path to bytes, parses
 * the RTF file found there and then fills attachments by matching file names. Writing first makes
 * those names unique, then emits the RTF and the attachment contents as files of a single folder.
 * The name is the sole link between an attachment in the text and its file. The map holds views
 * into the input, which must outlive it.
 */
#include "foundation/richtext/Rtfd.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "foundation/richtext/Rtf.h"
#include "foundation/richtext/RtfWriter.h"

namespace weft::platform {

namespace {

// The flattened form is a serialized folder: "rtfd", a u32 0, then a folder record. A record
// starts with its kind (u32: 1 a file, 3 a folder); a file is a string of bytes, a folder a u32
// count, that many names (strings), that many u32 sizes, then that many records. A string is a
// u32 length and its bytes; the length 0x80000000 is followed by the real length, a padding
// length and the padding. Names starting "__@" and "." describe the folder itself. Numbers are
// little-endian.
constexpr std::string_view kMagic = "rtfd";
// Reading looks this name up, and writing reserves it so that no attachment can take it.
constexpr std::string_view kTextFile = "TXT.rtf";
constexpr std::size_t kFileRecord = 1;
constexpr std::size_t kFolderRecord = 3;
constexpr std::size_t kLongString = 0x80000000;
// Bounds the recursion in ReadFolder, whose nesting is set by the input. The outermost folder has
// depth 0.
constexpr int kMaxFolderDepth = 16;

void AppendU32(std::string& out, std::size_t value) {
    // Lowest byte first: 300, or 0x12C, is written as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void AppendString(std::string& out, std::string_view bytes) {
    AppendU32(out, bytes.size());
    out += bytes;
}

// Offset_ never passes the end, so size minus offset cannot wrap. Lengths are compared with what
// remains rather than added to the offset, which could overflow. A failed U32 or Bytes moves
// nothing, but a failed String may have consumed its length, so callers give up on failure.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    bool U32(std::size_t& value) {
        if (bytes_.size() - offset_ < 4) return false;
        value = 0;
        // Goes from the highest byte down: 10 27 00 00 reads as 0x2710, which is 10000.
        for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes_[offset_ + i]);
        offset_ += 4;
        return true;
    }

    bool Bytes(std::size_t length, std::string_view& out) {
        if (bytes_.size() - offset_ < length) return false;
        out = bytes_.substr(offset_, length);
        offset_ += length;
        return true;
    }

    bool String(std::string_view& out) {
        std::size_t length = 0;
        if (!U32(length)) return false;
        if (length == kLongString) {
            std::size_t padding = 0;
            std::string_view skipped;
            if (!U32(length) || !U32(padding) || !Bytes(padding, skipped)) return false;
        }
        return Bytes(length, out);
    }

    std::size_t Left() const { return bytes_.size() - offset_; }

private:
    std::string_view bytes_;
    std::size_t offset_ = 0;
};

bool DescribesTheFolder(std::string_view name) {
    return name == "." || name == ".." || name.starts_with("__@");
}

// Reads a folder record's contents; files of inner folders are filed under "folder/name".
bool ReadFolder(Cursor& cursor, std::string const& prefix, int depth,
                std::map<std::string, std::string_view>& files) {
    std::size_t count = 0;
    // An entry takes at least 12 bytes: a name length, a size and a record kind. With 120 bytes
    // left, a count above 10 is refused before the vector is allocated.
    if (depth > kMaxFolderDepth || !cursor.U32(count) || count > cursor.Left() / 12) return false;
    std::vector<std::string_view> names(count);
    for (std::string_view& name : names)
        if (!cursor.String(name)) return false;
    // The sizes are read just to move past them; a file record carries its own length.
    for (std::size_t i = 0, size = 0; i < count; ++i)
        if (!cursor.U32(size)) return false;
    for (std::string_view name : names) {
        std::size_t kind = 0;
        if (!cursor.U32(kind)) return false;
        if (kind == kFileRecord) {
            std::string_view contents;
            if (!cursor.String(contents)) return false;
            // The contents are read even for names that are not kept, because the cursor must
            // reach the next record. If a path occurs twice, the later file replaces the earlier.
            if (!DescribesTheFolder(name)) files[prefix + std::string(name)] = contents;
        } else if (kind == kFolderRecord) {
            if (!ReadFolder(cursor, prefix + std::string(name) + "/", depth + 1, files)) return false;
        } else {
            return false;
        }
    }
    return true;
}

bool Unflatten(std::string_view flattened, std::map<std::string, std::string_view>& files) {
    Cursor cursor(flattened);
    std::string_view magic;
    std::size_t zero = 0;
    std::size_t kind = 0;
    if (!cursor.Bytes(kMagic.size(), magic) || magic != kMagic || !cursor.U32(zero) || zero != 0 ||
        !cursor.U32(kind) || kind != kFolderRecord)
        return false;
    // The empty prefix files top-level entries under their bare names, as the lookup of the text
    // file requires. Bytes after this folder are not examined.
    return ReadFolder(cursor, "", 0, files);
}

// A copy of the text whose attachments carry names that are unique and not the text's own file.
AttributedString WithUniqueNames(const AttributedString& text) {
    AttributedString named;
    std::set<std::string> used{std::string(kTextFile)};
    for (const auto& run : text.Runs()) {
        const auto& attachment = run.attributes.attachment;
        if (!attachment) {
            named.Append(std::string_view(text.Text()).substr(run.start, run.length), run.attributes);
            continue;
        }
        // Renaming works on a copy, so the caller's attachment keeps its name.
        auto renamed = std::make_shared<Attachment>(*attachment);
        // Candidates are built from the original name, so prefixes do not pile up: three
        // attachments called a.png become a.png, Attachment 1-a.png and Attachment 2-a.png.
        for (int n = 1; renamed->fileName.empty() || used.count(renamed->fileName) > 0; ++n)
            renamed->fileName = "Attachment " + std::to_string(n) + "-" + attachment->fileName;
        used.insert(renamed->fileName);
        named.AppendAttachment(std::move(renamed), run.attributes);
    }
    return named;
}

}  // namespace

std::optional<AttributedString> ReadRtfd(std::string_view flattened) {
    std::map<std::string, std::string_view> files;
    if (!Unflatten(flattened, files)) return std::nullopt;
    const auto textFile = files.find(std::string(kTextFile));
    if (textFile == files.end()) return std::nullopt;
    const std::optional<AttributedString> text = ReadRtf(textFile->second);
    if (!text) return std::nullopt;

    AttributedString filled;
    for (const auto& run : text->Runs()) {
        const auto& attachment = run.attributes.attachment;
        if (!attachment) {
            filled.Append(std::string_view(text->Text()).substr(run.start, run.length), run.attributes);
            continue;
        }
        auto withContents = std::make_shared<Attachment>(*attachment);
        const auto file = files.find(attachment->fileName);
        // An attachment without a matching file is still kept, just not filled here. The bytes are
        // copied, so these contents do not depend on the input buffer.
        if (file != files.end()) withContents->contents = std::string(file->second);
        filled.AppendAttachment(std::move(withContents), run.attributes);
    }
    return filled;
}

std::string WriteRtfd(const AttributedString& text) {
    // The RTF and the file list must both come from this renamed copy, or the names in the text
    // would not match the files.
    const AttributedString named = WithUniqueNames(text);
    std::vector<std::pair<std::string, std::string>> files;
    files.emplace_back(kTextFile, WriteRtf(named, AttachmentsInRtf::AsGraphics));
    for (const auto& attachment : named.Attachments())
        if (!attachment->contents.empty()) files.emplace_back(attachment->fileName, attachment->contents);

    std::string out(kMagic);
    AppendU32(out, 0);
    AppendU32(out, kFolderRecord);
    AppendU32(out, files.size());
    // Names, sizes and records are matched by position alone, so the three loops must go over the
    // files in the same order.
    for (const auto& file : files) AppendString(out, file.first);
    for (const auto& file : files) AppendU32(out, file.second.size());
    for (const auto& file : files) {
        AppendU32(out, kFileRecord);
        AppendString(out, file.second);
    }
    return out;
}

std::string RtfdToRtf(std::string_view flattened) {
    const std::optional<AttributedString> text = ReadRtfd(flattened);
    // Attachments are dropped here. Written RTF has at least a header, so an empty result means
    // the input could not be read.
    return text ? WriteRtf(*text) : std::string();
}

std::string PlainTextOfRtfd(std::string_view flattened) {
    const std::optional<AttributedString> text = ReadRtfd(flattened);
    // Unreadable input gives the same empty string as a document without text.
    return text ? text->Text() : std::string();
}

}  // namespace weft::platform
