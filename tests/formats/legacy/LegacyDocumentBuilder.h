/*
 * Turns the public lists of cells, parents and links into the bytes of one document: a test fills
 * in the fields it cares about and calls Build(). Build() grows each section separately, because
 * the offsets in the records and header depend on the sizes of what comes before, and joins them
 * last. Offsets in a note record count from the start of the text section, those in the header
 * from the start of the file. The static helpers are public so that tests can patch a finished
 * document. Input is written as given, without checks.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace weft::test {

// Writes a legacy binary document from a plain description, big-endian as the format is: the
// header, the note records, then the text section (each note's text, style record, picture
// table and picture bytes), the parent records and the link records.
class LegacyDocumentBuilder {
public:
    static constexpr std::uint32_t kHeaderSize = 96;
    // The last field of a record, y at offset 112, takes four bytes and so ends it at 116.
    static constexpr std::uint32_t kCellSize = 116;

    struct Run {
        std::uint32_t start = 0;
        std::uint16_t size = 12;
        std::uint8_t face = 0;
        std::uint16_t red = 0, green = 0, blue = 0;
    };
    struct Picture {
        std::string data;
        std::uint16_t position = 0;
    };
    struct Cell {
        std::uint32_t id = 0;
        std::string name{};
        double x = 0, y = 0;
        std::string text{};
        std::vector<Run> runs{};
        // What the style record says of itself, when not the truth.
        std::optional<std::uint16_t> storedRunCount{};
        std::optional<std::uint32_t> styleLength{};
        std::vector<Picture> pictures{};
    };
    struct Link {
        std::string type;
        std::uint32_t source = 0, destination = 0;
        // 65535 has the bits of a 16-bit -1, which the link tests expect to read back as a start
        // of -1.
        std::uint16_t sourceStart = 65535, sourceLength = 0;
        std::uint16_t destStart = 65535, destLength = 0;
        std::string guard{};
    };

    std::uint16_t version = 2;
    std::vector<Cell> cells;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> parents;  // parent, child
    std::vector<Link> links;

    // Where note record i starts.
    static std::uint32_t CellOffset(std::size_t i) {
        return kHeaderSize + static_cast<std::uint32_t>(i) * kCellSize;
    }

    // Overwrites in place, so the string must already reach at + 2. Bits above the low sixteen are
    // dropped.
    static void Put16(std::string& bytes, std::size_t at, std::uint32_t value) {
        bytes[at] = static_cast<char>(value >> 8);
        bytes[at + 1] = static_cast<char>(value);
    }
    static void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
        Put16(bytes, at, value >> 16);
        Put16(bytes, at + 2, value & 0xFFFF);
    }

    static std::uint32_t Get32(std::string const& bytes, std::size_t at) {
        std::uint32_t value = 0;
        // Without the unsigned cast, a byte of 0x80 or more could be sign-extended and fill the
        // higher bytes with ones.
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    }

    std::string Build() const {
        // Two cells, for example, put the text section at 96 + 2 * 116 = 328.
        std::uint32_t const textStart = CellOffset(cells.size());
        std::string text;
        std::string records(cells.size() * kCellSize, '\0');
        for (std::size_t i = 0; i < cells.size(); ++i) {
            Cell const& cell = cells[i];
            std::size_t const at = i * kCellSize;
            Put32(records, at, cell.id);
            // One length byte comes before the name. The name has 63 bytes of room, from 13 up to
            // the text offset at 76, which would overwrite the tail of a longer one.
            records[at + 12] = static_cast<char>(cell.name.size());
            records.replace(at + 13, cell.name.size(), cell.name);
            // The offset is the size of the text section so far, so it must be stored before this
            // cell's text is appended.
            Put32(records, at + 76, static_cast<std::uint32_t>(text.size()));
            Put32(records, at + 80, static_cast<std::uint32_t>(cell.text.size()));
            text += cell.text;

            std::string style(2, '\0');
            // The count and the length can each be overridden, but the entries themselves are all
            // still written. Three runs take 2 + 3 * 20 = 62 bytes.
            Put16(style, 0, cell.storedRunCount.value_or(static_cast<std::uint16_t>(cell.runs.size())));
            for (Run const& run : cell.runs) {
                std::string entry(20, '\0');
                Put32(entry, 0, run.start);
                entry[10] = static_cast<char>(run.face);
                Put16(entry, 12, run.size);
                Put16(entry, 14, run.red);
                Put16(entry, 16, run.green);
                Put16(entry, 18, run.blue);
                style += entry;
            }
            Put32(records, at + 84, static_cast<std::uint32_t>(text.size()));
            Put32(records, at + 88, cell.styleLength.value_or(static_cast<std::uint32_t>(style.size())));
            text += style;

            // Picture offsets in the table count from here, not from the start of the text
            // section. The data goes in before the table, whose own offset is therefore taken only
            // after the data is appended.
            std::uint32_t const pictureBase = static_cast<std::uint32_t>(text.size());
            std::string data;
            std::string table;
            for (Picture const& picture : cell.pictures) {
                std::string entry(18, '\0');
                Put32(entry, 0, static_cast<std::uint32_t>(picture.data.size()));
                Put32(entry, 4, static_cast<std::uint32_t>(data.size()));
                Put16(entry, 8, picture.position);
                table += entry;
                data += picture.data;
            }
            text += data;
            Put32(records, at + 92, pictureBase);
            Put32(records, at + 100, static_cast<std::uint32_t>(text.size()));
            Put32(records, at + 104, static_cast<std::uint32_t>(table.size()));
            text += table;
            // Places are 16.16 fixed point: 1.5 becomes 98304. The step through a signed integer
            // keeps negative places defined, so -1 becomes 0xFFFF0000.
            Put32(records, at + 108, static_cast<std::uint32_t>(static_cast<std::int32_t>(cell.x * 65536)));
            Put32(records, at + 112, static_cast<std::uint32_t>(static_cast<std::int32_t>(cell.y * 65536)));
        }

        std::string fathers;
        for (auto [parent, child] : parents) {
            std::string entry(24, '\0');
            Put32(entry, 0, parent);
            Put32(entry, 12, child);
            fathers += entry;
        }
        std::string linkBytes;
        // Length byte, characters and padding together come to an even size: "ab" takes 1 + 2 + 1
        // bytes, "abc" takes 1 + 3. The length byte holds at most 255.
        auto pascal = [&](std::string const& s) {
            linkBytes += static_cast<char>(s.size());
            linkBytes += s;
            if (s.size() % 2 == 0) linkBytes += '\0';
        };
        for (Link const& link : links) {
            pascal(link.type);
            std::string fixed(60, '\0');
            Put32(fixed, 12, link.source);
            Put16(fixed, 24, link.sourceStart);
            Put16(fixed, 26, link.sourceLength);
            Put32(fixed, 28, link.destination);
            Put16(fixed, 40, link.destStart);
            Put16(fixed, 42, link.destLength);
            linkBytes += fixed;
            pascal(link.guard);
        }

        std::string header(kHeaderSize, '\0');
        // These sums must follow the order in which the sections are joined in the return
        // statement.
        std::uint32_t const fatherStart = textStart + static_cast<std::uint32_t>(text.size());
        std::uint32_t const linkStart = fatherStart + static_cast<std::uint32_t>(fathers.size());
        Put16(header, 0, version);
        Put16(header, 10, static_cast<std::uint32_t>(cells.size()));
        Put16(header, 14, static_cast<std::uint32_t>(links.size()));
        Put32(header, 24, textStart);
        Put32(header, 28, static_cast<std::uint32_t>(text.size()));
        Put32(header, 32, kHeaderSize);
        Put32(header, 36, static_cast<std::uint32_t>(records.size()));
        Put32(header, 40, fatherStart);
        Put32(header, 44, static_cast<std::uint32_t>(fathers.size()));
        Put32(header, 60, linkStart);
        Put32(header, 64, static_cast<std::uint32_t>(linkBytes.size()));
        Put16(header, 86, kCellSize);
        return header + records + text + fathers + linkBytes;
    }
};

}  // namespace weft::test
