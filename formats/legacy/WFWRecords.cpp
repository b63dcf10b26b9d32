/*
 * Turns the bytes of a legacy document into plain records, without touching the model. Read takes
 * the header first, because its offsets, counts and record size say where everything else lies,
 * then the notes with their styles and pictures, then the parent records and the links. One
 * WFWBytes is passed through all the steps and carries the first failure, which stops the steps
 * after it and becomes the error message. Offsets are added in 64 bits so that a sum of two stored
 * fields cannot wrap back into the file.
 */
#include "formats/legacy/WFWRecords.h"

#include <algorithm>

#include "formats/legacy/WFWBytes.h"

namespace weft {

namespace {

constexpr std::size_t kStyleEntrySize = 20;
constexpr std::size_t kPictureEntrySize = 18;
constexpr std::uint16_t kNoAnchor = 65535;

// Turns the stored mark for no anchor into the -1 that WFWLinkRecord uses; other values pass
// unchanged.
int Anchor(std::uint16_t start) {
    return start == kNoAnchor ? -1 : start;
}

// A length byte and its bytes, padded to an even count; moves the cursor past them.
std::string PascalString(WFWBytes& bytes, std::uint64_t& cursor, char const* what) {
    std::uint8_t const length = bytes.Byte(cursor, what);
    std::string text(bytes.Span(cursor + 1, length, what));
    // The length byte counts towards the even total: a text of 3 bytes takes 4 in all, and one of
    // 4 takes 6 with its padding byte.
    cursor += 1 + length + (length % 2 == 0 ? 1 : 0);
    return text;
}

}  // namespace

bool WFWRecords::Read(std::string_view data) {
    WFWBytes bytes(data);
    ReadHeader(bytes);
    // Sections of a sound file do not overlap, so its notes never take more bytes than the
    // file holds; a damaged file that points many notes at the same bytes would.
    std::uint64_t taken = 0;
    for (std::uint16_t i = 0; i < header_.cellcnt && !bytes.Failed(); ++i) {
        WFWCell cell = ReadCell(bytes, header_.cellstart + std::uint64_t{i} * header_.celldatasize);
        // Style runs and pictures are charged at their stored size, table entries included, so the
        // sum can be compared with the file's size.
        taken += cell.text.size() + cell.runs.size() * kStyleEntrySize;
        for (WFWPicture const& picture : cell.pictures) taken += kPictureEntrySize + picture.data.size();
        // The test comes after every note, so reading stops at the first one that goes over and
        // the copies cannot pile up. For example, 1000 notes that all point at the same 60000
        // bytes of a 100000-byte file fail at the second, with 120000 taken.
        if (taken > bytes.Size())
            bytes.Fail("The document is damaged: its notes claim more bytes than the file holds.");
        cells_.push_back(std::move(cell));
    }
    if (!bytes.Failed()) ReadParents(bytes);
    if (!bytes.Failed()) ReadLinks(bytes);
    error_ = bytes.ErrorMessage();
    return !bytes.Failed();
}

void WFWRecords::ReadHeader(WFWBytes& bytes) {
    // One test covers all the header reads below, the last of which takes bytes 88 and 89 of the
    // 90.
    if (!bytes.Has(0, WFWHeader::kSize)) {
        bytes.Fail("The file is too short to be a Weftwander document.");
        return;
    }
    char const* what = "the header";
    header_.version = bytes.Short(0, what);
    header_.cellcnt = bytes.Short(10, what);
    header_.attribcnt = bytes.Short(12, what);
    header_.linkcnt = bytes.Short(14, what);
    header_.textstart = bytes.Long(24, what);
    header_.textlen = bytes.Long(28, what);
    header_.cellstart = bytes.Long(32, what);
    header_.celllen = bytes.Long(36, what);
    header_.fatherstart = bytes.Long(40, what);
    header_.fatherlen = bytes.Long(44, what);
    header_.attribstart = bytes.Long(48, what);
    header_.attriblen = bytes.Long(52, what);
    header_.attriblongest = bytes.Long(56, what);
    header_.linkstart = bytes.Long(60, what);
    header_.linklen = bytes.Long(64, what);
    header_.celldatasize = bytes.Short(86, what);
    header_.linkdatasize = bytes.Short(88, what);
    if (header_.version < WFWHeader::kOldestVersion || header_.version > WFWHeader::kNewestVersion) {
        bytes.Fail("The document's format version " + std::to_string(header_.version) +
                   " is not one this program reads.");
        return;
    }
    // ReadCell uses fixed offsets up to 112 and reads 4 bytes there, hence the least size of 116.
    // Larger records are accepted and their extra bytes skipped, and without notes the size does
    // not matter.
    if (header_.cellcnt > 0 && header_.celldatasize < WFWCell::kLeastSize) {
        bytes.Fail("The document is damaged: its note records are too small.");
        return;
    }
    // The count is widened before multiplying, since two 16-bit values near 65535 would overflow
    // an int. Once this passes, the fixed fields of every note record are known to lie within the
    // bytes.
    bytes.Need(header_.cellstart, std::uint64_t{header_.cellcnt} * header_.celldatasize, "the note records");
}

WFWCell WFWRecords::ReadCell(WFWBytes& bytes, std::uint64_t record) {
    char const* what = "a note record";
    WFWCell cell;
    cell.id = bytes.Long(record, what);
    std::uint8_t const nameLength = bytes.Byte(record + 12, what);
    // The name field runs from its length byte at 12 to the text offset at 76, which leaves 63
    // bytes for the name. A greater length would take in the fields that follow.
    if (nameLength > WFWCell::kLongestName) {
        bytes.Fail("The document is damaged: a note's name is longer than its field.");
        return cell;
    }
    cell.name = bytes.Span(record + 13, nameLength, what);
    std::uint32_t const textOffset = bytes.Long(record + 76, what);
    std::uint32_t const textLength = bytes.Long(record + 80, what);
    cell.x = bytes.Fixed(record + 108, what);
    cell.y = bytes.Fixed(record + 112, what);
    // Text offsets in a note record count from the start of the text section, not from the start
    // of the file.
    cell.text = bytes.Span(std::uint64_t{header_.textstart} + textOffset, textLength, "a note's text");
    ReadStyles(bytes, record, cell);
    ReadPictures(bytes, record, cell);
    return cell;
}

// A note without text has no runs, and a record too short for its count has none either.
void WFWRecords::ReadStyles(WFWBytes& bytes, std::uint64_t record, WFWCell& cell) {
    char const* what = "a note's style runs";
    std::uint64_t const start = std::uint64_t{header_.textstart} + bytes.Long(record + 84, "a note record");
    std::uint32_t const length = bytes.Long(record + 88, "a note record");
    // The block opens with a 2-byte count, so fewer than 2 bytes cannot hold even that. A block
    // that is present but reaches past the file is a failure, not an empty list.
    if (cell.text.empty() || length < 2 || !bytes.Need(start, length, what)) return;
    // The smaller of the stored count and what the block has room for is used. A block of 42 bytes
    // that claims 5 runs gives (42 - 2) / 20 = 2.
    std::size_t const count = std::min<std::size_t>(bytes.Short(start, what), (length - 2) / kStyleEntrySize);
    for (std::size_t j = 0; j < count; ++j) {
        std::uint64_t const entry = start + 2 + kStyleEntrySize * j;
        StyleElement run;
        run.start = static_cast<std::int32_t>(bytes.Long(entry, what));
        run.height = static_cast<std::int16_t>(bytes.Short(entry + 4, what));
        run.ascent = static_cast<std::int16_t>(bytes.Short(entry + 6, what));
        run.font = static_cast<std::int16_t>(bytes.Short(entry + 8, what));
        run.face = bytes.Byte(entry + 10, what);
        run.filler = bytes.Byte(entry + 11, what);
        run.size = static_cast<std::int16_t>(bytes.Short(entry + 12, what));
        run.red = bytes.Short(entry + 14, what);
        run.green = bytes.Short(entry + 16, what);
        run.blue = bytes.Short(entry + 18, what);
        cell.runs.push_back(run);
    }
}

// The table of 18-byte entries and the picture data have separate offsets in the note record, both
// counted from the text section. An entry holds length, offset, position and four frame values,
// and its offset counts from the data's base.
void WFWRecords::ReadPictures(WFWBytes& bytes, std::uint64_t record, WFWCell& cell) {
    char const* what = "a note's picture table";
    std::uint64_t const base = std::uint64_t{header_.textstart} + bytes.Long(record + 92, "a note record");
    std::uint64_t const table = std::uint64_t{header_.textstart} + bytes.Long(record + 100, "a note record");
    // The record stores the table's length in bytes, so the count comes from division and a
    // remainder is ignored: 40 bytes give 2 entries.
    std::size_t const count = bytes.Long(record + 104, "a note record") / kPictureEntrySize;
    if (count == 0 || !bytes.Need(table, count * kPictureEntrySize, what)) return;
    for (std::size_t k = 0; k < count && !bytes.Failed(); ++k) {
        std::uint64_t const entry = table + kPictureEntrySize * k;
        auto const length = static_cast<std::int32_t>(bytes.Long(entry, what));
        auto const offset = static_cast<std::int32_t>(bytes.Long(entry + 4, what));
        // Refusing negatives here keeps the casts to unsigned below from turning them into huge
        // offsets or lengths.
        if (length < 0 || offset < 0) {
            bytes.Fail("The document is damaged: a picture has a negative place or size.");
            return;
        }
        auto frame = [&](int at) { return static_cast<std::int16_t>(bytes.Short(entry + at, what)); };
        WFWPicture picture;
        picture.descriptor =
            PicDes::FromLegacy(length, offset, 0, frame(10), frame(12), frame(14), frame(16));
        picture.descriptor.position = bytes.Short(entry + 8, what);
        picture.data = bytes.Span(base + static_cast<std::uint32_t>(offset),
                                  static_cast<std::uint32_t>(length), "a picture");
        cell.pictures.push_back(std::move(picture));
    }
}

void WFWRecords::ReadParents(WFWBytes& bytes) {
    char const* what = "the parent records";
    if (!bytes.Need(header_.fatherstart, header_.fatherlen, what)) return;
    // The section has no count of its own, so its length must be a whole number of 24-byte
    // records: 48 gives two, while 50 is refused.
    if (header_.fatherlen % WFWParent::kSize != 0) {
        bytes.Fail("The document is damaged: its last parent record is cut short.");
        return;
    }
    for (std::uint64_t at = header_.fatherstart; at < std::uint64_t{header_.fatherstart} + header_.fatherlen;
         at += WFWParent::kSize)
        parents_.push_back({bytes.Long(at, what), bytes.Long(at + 12, what)});
}

// Links vary in length, so each can be found only by walking through those before it. A link is
// its type string, 60 fixed bytes and its guard string, and the cursor must pass all three,
// padding included, for the next link to be read correctly.
void WFWRecords::ReadLinks(WFWBytes& bytes) {
    char const* what = "a link record";
    std::uint64_t cursor = header_.linkstart;
    for (std::uint16_t i = 0; i < header_.linkcnt && !bytes.Failed(); ++i) {
        WFWLinkRecord link;
        link.type = PascalString(bytes, cursor, what);
        // Checking the whole fixed part at once means the field reads below cannot fail, and a
        // link cut short here is not added.
        if (!bytes.Need(cursor, WFWLinkRecord::kFixedSize, what)) return;
        link.source = bytes.Long(cursor + 12, what);
        link.sourceStart = Anchor(bytes.Short(cursor + 24, what));
        link.sourceLength = bytes.Short(cursor + 26, what);
        link.destination = bytes.Long(cursor + 28, what);
        link.destStart = Anchor(bytes.Short(cursor + 40, what));
        link.destLength = bytes.Short(cursor + 42, what);
        cursor += WFWLinkRecord::kFixedSize;
        link.guard = PascalString(bytes, cursor, what);
        links_.push_back(std::move(link));
    }
}

}  // namespace weft
