#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/text/PicList.h"
#include "model/text/StyleElement.h"

namespace weft {

class WFWBytes;

// The header of a legacy document: counts and the places of its sections.
struct WFWHeader {
    static constexpr std::size_t kSize = 90;
    // The format versions this reader knows.
    static constexpr std::uint16_t kOldestVersion = 1;
    static constexpr std::uint16_t kNewestVersion = 255;

    std::uint16_t version = 0;
    std::uint16_t cellcnt = 0;
    std::uint16_t attribcnt = 0;
    std::uint16_t linkcnt = 0;
    std::uint32_t textstart = 0;
    std::uint32_t textlen = 0;
    std::uint32_t cellstart = 0;
    std::uint32_t celllen = 0;
    std::uint32_t fatherstart = 0;
    std::uint32_t fatherlen = 0;
    std::uint32_t attribstart = 0;
    std::uint32_t attriblen = 0;
    std::uint32_t attriblongest = 0;
    std::uint32_t linkstart = 0;
    std::uint32_t linklen = 0;
    std::uint16_t celldatasize = 0;
    std::uint16_t linkdatasize = 0;
};

// One picture of a note's text: where it goes and its bytes.
struct WFWPicture {
    PicDes descriptor;
    std::string data;
};

// One note record with its text, style runs and pictures. Texts are still Mac Roman.
struct WFWCell {
    // The longest name the record's name field holds.
    static constexpr std::size_t kLongestName = 63;
    // The record reaches up to the end of its vertical position.
    static constexpr std::size_t kLeastSize = 116;

    std::uint32_t id = 0;
    std::string name;
    float x = 0;
    float y = 0;
    std::string text;
    std::vector<StyleElement> runs;
    std::vector<WFWPicture> pictures;
};

// A parent record: the child note moves into the parent note.
struct WFWParent {
    static constexpr std::size_t kSize = 24;

    std::uint32_t parent = 0;
    std::uint32_t child = 0;
};

// A link record. An anchor start of -1 means no anchor.
struct WFWLinkRecord {
    static constexpr std::size_t kFixedSize = 60;

    std::string type;
    std::string guard;
    std::uint32_t source = 0;
    std::uint32_t destination = 0;
    int sourceStart = -1;
    int sourceLength = 0;
    int destStart = -1;
    int destLength = 0;
};

// Every record of a legacy document, read and checked against the bytes before any note is
// made, so that a damaged file is refused whole.
class WFWRecords {
public:
    // False with a message when the bytes are not a legacy document this reader knows or any
    // part of it lies outside the bytes.
    bool Read(std::string_view bytes);
    std::string const& ErrorMessage() const { return error_; }

    WFWHeader const& Header() const { return header_; }
    std::vector<WFWCell> const& Cells() const { return cells_; }
    std::vector<WFWParent> const& Parents() const { return parents_; }
    std::vector<WFWLinkRecord> const& Links() const { return links_; }

private:
    void ReadHeader(WFWBytes& bytes);
    WFWCell ReadCell(WFWBytes& bytes, std::uint64_t record);
    void ReadStyles(WFWBytes& bytes, std::uint64_t record, WFWCell& cell);
    void ReadPictures(WFWBytes& bytes, std::uint64_t record, WFWCell& cell);
    void ReadParents(WFWBytes& bytes);
    void ReadLinks(WFWBytes& bytes);

    WFWHeader header_;
    std::vector<WFWCell> cells_;
    std::vector<WFWParent> parents_;
    std::vector<WFWLinkRecord> links_;
    std::string error_;
};

}  // namespace weft
