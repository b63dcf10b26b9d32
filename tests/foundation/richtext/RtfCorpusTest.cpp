/*
 * Runs the RTF reader and writer over a folder of sample files listed in a tab-separated manifest.
 * Column 0 names the file, column 5 the kind of check and column 6 the conventions of its
 * reference. Each file is read, written and read again, and its text then goes to Matches, which
 * evens out both sides with Neutral and Collapsed before comparing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/richtext/Rtf.h"

namespace weft::platform {
namespace {

const std::filesystem::path kCorpus = WEFT_RTF_CORPUS_DIR;

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps line ends and raw bytes as they are on disk. A file that can't be opened
    // reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    // Empty fields in the middle are kept, but a separator at the very end adds no empty part:
    // "a,,b," split at commas gives a, an empty string and b.
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

// Runs of ASCII white space become one space; the ends are trimmed.
std::string Collapsed(const std::string& text) {
    std::string out;
    bool space = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            // The space is only noted here and written before the next visible character, so
            // leading and trailing white space never reaches the output.
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// The corpus's references follow the habits of the readers they came from; undo those.
std::string Neutral(std::string text, const std::string& conventions) {
    // Cuts a quoted target in parentheses, so that link("target") becomes link.
    if (conventions.find("striprtf-links") != std::string::npos)
        text = std::regex_replace(text, std::regex("\\(\"[^\"\\n]*\"\\)"), "");
    if (conventions.find("striprtf-pipes") != std::string::npos)
        std::replace(text.begin(), text.end(), '|', ' ');
    if (conventions.find("ignore-list-markers") != std::string::npos) {
        // The bullets are alternatives, not a character class, because the expression works on
        // bytes and they take several each. A marker counts only at a line start with a blank
        // after it; "$1" puts the newline back. This must run before Collapsed, which removes the
        // line starts.
        const std::regex marker(
            "(^|\\n)[ "
            "\\t]*(\u2022|\u25e6|\u25aa|\u25cf|\u2043|\u2013|\u00b7|\\*|-|\\(?[0-9]{1,3}[.)]|\\(?[a-zA-Z][.)]"
            "|"
            "\\(?[ivxIVX]{1,5}[.)])[ \\t]+");
        text = std::regex_replace(text, marker, "$1");
    }
    return text;
}

bool Matches(const std::string& file, const std::string& check, const std::string& conventions,
             const std::string& text) {
    // Drops the four characters of ".rtf" to get the stem shared by the reference files.
    const std::filesystem::path base = kCorpus / "files" / file.substr(0, file.size() - 4);
    if (check == "exact-text" || check == "derived-text") {
        const std::string reference =
            ReadFile(base.string() + (check == "exact-text" ? ".txt" : ".derived.txt"));
        // For this one file white space is left out of the comparison altogether.
        if (file == "textract__standardized_text.rtf") {
            const auto squeezed = [](std::string s) {
                s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }),
                        s.end());
                return s;
            };
            return squeezed(reference) == squeezed(text);
        }
        return Collapsed(Neutral(reference, conventions)) == Collapsed(Neutral(text, conventions));
    }
    if (check == "contains") {
        // Both text and phrases are collapsed, so a phrase matches even where the text wraps
        // differently. The list of forbidden phrases is optional.
        const std::string haystack = Collapsed(text);
        for (const std::string& needle : Split(ReadFile(base.string() + ".contains.txt"), '\n'))
            if (!needle.empty() && haystack.find(Collapsed(needle)) == std::string::npos) return false;
        if (std::filesystem::exists(base.string() + ".notcontains.txt"))
            for (const std::string& needle : Split(ReadFile(base.string() + ".notcontains.txt"), '\n'))
                if (!needle.empty() && haystack.find(Collapsed(needle)) != std::string::npos) return false;
        return true;
    }
    // An unknown kind of check fails, so a misspelt manifest entry can't pass unnoticed.
    return false;
}

// Every file with a reference text reads as its reference, and every file read gives the same
// text again when written and read back; the one meant to be refused is.
TEST(RtfCorpus, EveryFileKeepsItsTextThroughTheReaderAndTheWriter) {
    if (!std::filesystem::exists(kCorpus / "MANIFEST.tsv")) GTEST_SKIP() << "no corpus at " << kCorpus;
    std::vector<std::string> rows = Split(ReadFile(kCorpus / "MANIFEST.tsv"), '\n');
    // The first row holds the column headings.
    rows.erase(rows.begin());
    int checked = 0;
    for (const std::string& row : rows) {
        const std::vector<std::string> columns = Split(row, '\t');
        if (columns.size() < 7) continue;
        const std::string& file = columns[0];
        const std::string& check = columns[5];
        SCOPED_TRACE(file);
        const std::optional<AttributedString> read = ReadRtf(ReadFile(kCorpus / "files" / file));
        if (check == "expect-error") {
            EXPECT_FALSE(read);
            continue;
        }
        ASSERT_TRUE(read);
        const std::optional<AttributedString> again = ReadRtf(WriteRtf(*read));
        ASSERT_TRUE(again);
        // The writer leaves attachments out, so their placeholder characters must go from the
        // expected text as well.
        EXPECT_EQ(again->Text(), read->WithoutAttachments().Text()) << "written and read again";
        // Files without a reference still have to survive the round trip above.
        if (check == "none") continue;
        ++checked;
        EXPECT_TRUE(Matches(file, check, columns[6], read->Text())) << "no longer matches its reference";
    }
    // Without this the test would pass even if no row had led to a comparison.
    EXPECT_GT(checked, 0) << "no file with a reference in " << kCorpus;
}

}  // namespace
}  // namespace weft::platform
