/*
 * Builds rich text from a legacy note's Mac Roman bytes, style runs and pictures. The constructor
 * gives each byte an index into a table of looks, InsertImage puts pictures into the same row of
 * characters, and Result joins neighbours of equal look and decodes them. Decoding waits until
 * Result because the positions of runs and pictures count Mac Roman bytes, which may differ in
 * number from the decoded ones.
 */
#include "formats/legacy/WFWStyledText.h"

#include <algorithm>

#include "formats/legacy/WFWTextFormat.h"
#include "platform/Log.h"
#include "foundation/richtext/CodePages.h"

namespace weft {

namespace {

using namespace std::string_view_literals;

constexpr int kMacRomanCodePage = 10000;

// A text shorter than the prefix compares unequal, so short picture data needs no length test.
bool StartsWith(std::string const& data, std::string_view prefix) {
    return data.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

WFWStyledText::WFWStyledText(std::string const& macRoman, std::vector<StyleElement> const& runs,
                             WFWTextFormat const& format) {
    // Look 0 is the format's plain style, worn by the characters before the first run.
    looks_.push_back(format.TextStyle());
    // Each run sets every attribute it touches, so a character takes the look of the last run,
    // in stored order, that starts at or before it.
    std::vector<std::uint32_t> latest(macRoman.size(), 0);
    for (StyleElement const& run : runs) {
        if (run.start < 0 || static_cast<std::size_t>(run.start) >= macRoman.size()) {
            platform::Log(platform::LogLevel::Warning, "bad style (" + std::to_string(run.start) + ")");
            continue;
        }
        platform::TextAttributes look = format.FontFor(run);
        look.underline = run.Underline();
        look.colour = run.Color();
        looks_.push_back(std::move(look));
        // When two runs start at the same character, the later one in stored order replaces the
        // earlier.
        latest[run.start] = static_cast<std::uint32_t>(looks_.size() - 1);
    }
    characters_.reserve(macRoman.size());
    std::uint32_t look = 0;
    for (std::size_t p = 0; p < macRoman.size(); ++p) {
        // Looks are numbered in stored order, so the greatest index met so far is the last
        // applicable run. If look 1 starts at 5 and look 2 at 2, look 2 holds from 2 onwards and
        // is not displaced at 5.
        look = std::max(look, latest[p]);
        characters_.push_back({macRoman[p], false, look});
    }
}

void WFWStyledText::InsertImage(std::string const& data, std::size_t position) {
    auto attachment = std::make_shared<platform::Attachment>();
    attachment->fileName = PictureFileName(data);
    attachment->contents = data;
    pictures_.push_back(std::move(attachment));
    Character picture{0, true, static_cast<std::uint32_t>(pictures_.size() - 1)};
    // A position past the end appends the picture. Positions count the pictures already inserted,
    // so the order of calls matters, and of two pictures put at the same place the later comes
    // first.
    characters_.insert(
        characters_.begin() + static_cast<std::ptrdiff_t>(std::min(position, characters_.size())), picture);
}

platform::AttributedString WFWStyledText::Result() const {
    platform::CodePageDecoder decoder;
    platform::AttributedString text;
    std::string run;
    for (std::size_t p = 0; p < characters_.size(); ++p) {
        Character const& character = characters_[p];
        if (character.picture) {
            text.AppendAttachment(pictures_[character.index], {});
            continue;
        }
        run += character.byte;
        // The picture test must precede the index comparison, because a picture's index points
        // into pictures_ and could equal a look's by chance. Looks 0, 0, 1 on "aab" give two
        // pieces, "aa" and "b".
        bool const last = p + 1 == characters_.size() || characters_[p + 1].picture ||
                          characters_[p + 1].index != character.index;
        if (!last) continue;
        text.Append(decoder.Decode(kMacRomanCodePage, run), looks_[character.index]);
        run.clear();
    }
    return text;
}

std::string WFWStyledText::FromMacRoman(std::string const& bytes) {
    return platform::CodePageDecoder().Decode(kMacRomanCodePage, bytes);
}

std::string WFWStyledText::PictureFileName(std::string const& data) {
    if (StartsWith(data, "\x89PNG"sv)) return "img.png";
    if (StartsWith(data, "\xFF\xD8\xFF"sv)) return "img.jpg";
    // TIFF data may be in either byte order, and both marks hold a zero byte, which the sv
    // literals keep in the prefix.
    if (StartsWith(data, "II*\0"sv) || StartsWith(data, "MM\0*"sv)) return "img.tiff";
    if (StartsWith(data, "GIF8"sv)) return "img.gif";
    // The legacy program stored its pictures as QuickDraw pictures.
    return "img.pict";
}

}  // namespace weft
