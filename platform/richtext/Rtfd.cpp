/*
 * Packs styled text and its attachments into one flat byte string and unpacks it again. ReadRtfd
 * splits the bytes into named files, parses the RTF one and fills in each attachment's contents by
 * file name. WriteRtfd goes the other way, and first makes the names unique so that this lookup
 * finds the right file. RtfdToRtf and PlainTextOfRtfd build on ReadRtfd and turn its failure into
 * an empty string.
 */
#include "platform/richtext/Rtfd.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/richtext/Rtf.h"
#include "platform/richtext/RtfWriter.h"

namespace weft::platform {

namespace {

// Layout: "rtfd", a u32 version 0, a u32 file count, one u32 name length per file, the names,
// one u32 content length per file, the contents; numbers little-endian.
constexpr std::string_view kMagic = "rtfd";
// The entry that holds the text itself. Without it the archive is rejected, and on writing no
// attachment may take this name.
constexpr std::string_view kTextFile = "TXT.rtf";

void AppendU32(std::string& out, std::size_t value) {
    // Low byte first: 258 is written as the bytes 2, 1, 0, 0. Only the low 32 bits are written, so
    // a length has to fit in them.
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// Reads forward through bytes it does not own. The offset never passes the end, so the
// subtractions below cannot wrap round, and a read that fails leaves the position unchanged.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    bool U32(std::size_t& value) {
        if (bytes_.size() - offset_ < 4) return false;
        value = 0;
        // Starts from the highest byte, so 2, 1, 0, 0 gives 258 again. Without the unsigned cast a
        // byte such as 0xFF could be sign-extended and spoil the higher bits.
        for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes_[offset_ + i]);
        offset_ += 4;
        return true;
    }

    bool Bytes(std::size_t length, std::string_view& out) {
        // Compares with what is left instead of adding length to the offset, because a sum with a
        // length taken from the input could overflow.
        if (bytes_.size() - offset_ < length) return false;
        out = bytes_.substr(offset_, length);
        offset_ += length;
        return true;
    }

    std::size_t Left() const { return bytes_.size() - offset_; }

private:
    std::string_view bytes_;
    std::size_t offset_ = 0;
};

// Fills the map with views into the flattened bytes, which must outlive it. On failure the map may
// already hold some of the files, so callers use it only after true.
bool Unflatten(std::string_view flattened, std::map<std::string, std::string_view>& files) {
    Cursor cursor(flattened);
    std::string_view magic;
    std::size_t version = 0;
    std::size_t count = 0;
    if (!cursor.Bytes(kMagic.size(), magic) || magic != kMagic || !cursor.U32(version) || !cursor.U32(count))
        return false;
    // Checked before the vectors are sized, so a wrong count cannot ask for huge amounts of
    // memory: with 80 bytes left, at most 10 files are accepted.
    if (count > cursor.Left() / 8) return false;  // each file needs two lengths
    std::vector<std::size_t> nameLengths(count);
    for (std::size_t& length : nameLengths)
        if (!cursor.U32(length)) return false;
    std::vector<std::string_view> names(count);
    for (std::size_t i = 0; i < count; ++i)
        if (!cursor.Bytes(nameLengths[i], names[i])) return false;
    std::vector<std::size_t> contentLengths(count);
    for (std::size_t& length : contentLengths)
        if (!cursor.U32(length)) return false;
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view contents;
        if (!cursor.Bytes(contentLengths[i], contents)) return false;
        // If a name occurs twice, the later contents replace the earlier ones.
        files[std::string(names[i])] = contents;
    }
    return true;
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
        // The new name goes onto a copy, so the attachment in the caller's text keeps its own.
        auto renamed = std::make_shared<Attachment>(*attachment);
        // Each try starts from the original name, so prefixes do not pile up: a second "a.png"
        // becomes "Attachment 1-a.png" and a third "Attachment 2-a.png". An unnamed attachment
        // becomes "Attachment 1-".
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
        // An attachment whose file is not in the archive is kept as the RTF reader made it, and
        // reading still succeeds.
        if (file != files.end()) withContents->contents = std::string(file->second);
        filled.AppendAttachment(std::move(withContents), run.attributes);
    }
    return filled;
}

std::string WriteRtfd(const AttributedString& text) {
    const AttributedString named = WithUniqueNames(text);
    std::vector<std::pair<std::string, std::string>> files;
    // Written from the renamed copy, so that the text and the file list below work from the same
    // names.
    files.emplace_back(kTextFile, WriteRtf(named, AttachmentsInRtf::AsGraphics));
    // An attachment without contents gets no file; when it is read back, the lookup by name finds
    // none and leaves it as it is.
    for (const auto& attachment : named.Attachments())
        if (!attachment->contents.empty()) files.emplace_back(attachment->fileName, attachment->contents);

    std::string out(kMagic);
    AppendU32(out, 0);
    AppendU32(out, files.size());
    // The four loops must go through the files in the same order, since the reader pairs names,
    // lengths and contents by position. A lone "TXT.rtf" of 10 bytes takes 12 bytes of header, 4 +
    // 7 for the name and 4 + 10 for the contents, 37 in all.
    for (const auto& file : files) AppendU32(out, file.first.size());
    for (const auto& file : files) out += file.first;
    for (const auto& file : files) AppendU32(out, file.second.size());
    for (const auto& file : files) out += file.second;
    return out;
}

std::string RtfdToRtf(std::string_view flattened) {
    const std::optional<AttributedString> text = ReadRtfd(flattened);
    return text ? WriteRtf(*text) : std::string();
}

std::string PlainTextOfRtfd(std::string_view flattened) {
    const std::optional<AttributedString> text = ReadRtfd(flattened);
    // An empty result can mean either an unreadable archive or a text that is itself empty.
    return text ? text->Text() : std::string();
}

}  // namespace weft::platform
