// Real files of other projects, kept beside this one: every reader meets each file of its kind
// without a crash or a hang, and the outputs that can be compared are counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/readers/OPMLReader.h"
#include "exchange/readers/Ref.h"
#include "exchange/readers/Spreadsheet.h"
#include "exchange/readers/VCard.h"
#include "tests/exchange/readers/ImportFixture.h"

namespace weft::test {
namespace {

namespace fs = std::filesystem;

// Root of the corpus, a path the build passes in as a macro. Each format has a folder below it,
// holding MANIFEST.tsv and a files folder with both the inputs and the expected outputs.
fs::path const kCorpus = WEFT_IMPORT_CORPUS_DIR;

// Binary mode hands the reader the bytes as they stand, CR LF included. A file that cannot be
// opened gives the empty text, not an error.
std::string ReadFile(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Empty parts between two separators are kept, so "a\t\tb" gives three parts and the columns stay
// in place. A separator at the very end adds no empty part, and an empty text gives no parts.
std::vector<std::string> Split(std::string const& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

// std::isspace is undefined for negative values, hence the casts to unsigned char. The end is cut
// first, so a text of nothing but blanks is already empty when the search for the start begins.
std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

// One row of a folder's manifest: the file, its features, the expected outputs, the kind of check.
struct Entry {
    std::string file;
    std::string features;
    std::vector<std::string> expected;
    std::string notes;
};

std::vector<Entry> Manifest(std::string const& format) {
    std::vector<Entry> entries;
    std::vector<std::string> rows = Split(ReadFile(kCorpus / format / "MANIFEST.tsv"), '\n');
    // Row 0 holds the column headings. An empty or unreadable manifest gives no rows and so no
    // entries.
    for (std::size_t row = 1; row < rows.size(); ++row) {
        std::vector<std::string> const columns = Split(rows[row], '\t');
        // A row with fewer than eight columns, such as a blank line, is passed over, because
        // column 7 is read below.
        if (columns.size() < 8) continue;
        // Column 5 may name several outputs, separated by spaces; column 7 is the free text that
        // AssertedCount searches.
        entries.push_back({columns[0], columns[4], Split(columns[5], ' '), columns[7]});
    }
    return entries;
}

// The first expected output of the entry that ends with suffix, as a path; empty when none does.
fs::path Expected(std::string const& format, Entry const& entry, std::string const& suffix) {
    // The length is compared first, because the subtraction would wrap round for a name shorter
    // than the suffix. For "a.bib" and ".bib" the comparison starts at 5 - 4 = 1.
    for (std::string const& name : entry.expected)
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return kCorpus / format / "files" / name;
    return {};
}

// The value of a field of a BibTeX entry ("title = {…}"), or the empty text.
std::string BibField(std::string const& bib, std::string const& field) {
    for (std::string const& line : Split(bib, '\n')) {
        std::string const trimmed = Trimmed(line);
        // The match has to start the line, so asking for "title" does not stop at a "booktitle =
        // {" line.
        if (trimmed.rfind(field + " = {", 0) != 0) continue;
        // The 4 skips " = {". The loop below then strips the closing marks: "title = {Tides},"
        // leaves "Tides},", then "Tides". Only the one line is read, and the first line that
        // matches wins.
        std::string value = trimmed.substr(field.size() + 4);
        while (!value.empty() && (value.back() == ',' || value.back() == '}')) value.pop_back();
        return value;
    }
    return {};
}

// How many records the source's own tests count in the file ("upstream asserts 3 cards"), when
// its notes say.
std::optional<std::size_t> AssertedCount(Entry const& entry, std::string const& records) {
    // Each word is looked at together with the one before it. In "upstream asserts 3 cards" the
    // word "cards" follows "3", which gives 3. The digits check keeps std::stoul from throwing on
    // a word that is no number.
    std::istringstream notes(entry.notes);
    std::string word, previous;
    while (notes >> word) {
        if (word == records && !previous.empty() &&
            previous.find_first_not_of("0123456789") == std::string::npos)
            return std::stoul(previous);
        previous = word;
    }
    return std::nullopt;
}

// Holds the loop the tests share; each test supplies only the lambda that runs its reader on one
// file and judges the result.
class Corpus : public ImportTest {
protected:
    // Runs read over every file of the folder; read answers whether the file's output matches,
    // or nothing when the file has no output to compare.
    void Read(std::string const& format,
              std::function<std::optional<bool>(Entry const&, std::string const&)> read) {
        // Without a manifest the test counts as skipped, not failed. The macro returns from Read
        // only, which is enough as long as the tests do nothing after calling it.
        if (!fs::exists(kCorpus / format / "MANIFEST.tsv"))
            GTEST_SKIP() << "no corpus at " << kCorpus / format;
        int files = 0;
        int compared = 0;
        int matched = 0;
        std::string differing;
        for (Entry const& entry : Manifest(format)) {
            fs::path const path = kCorpus / format / "files" / entry.file;
            // A file the manifest lists but the folder lacks is left out of every count.
            if (!fs::exists(path)) continue;
            // Names the file in any expectation that fails inside read.
            SCOPED_TRACE(entry.file);
            ++files;
            // Nothing means there is no output to compare, while false means the output differs;
            // only the latter puts the file in the list of differing ones.
            std::optional<bool> const match = read(entry, ReadFile(path));
            if (!match) continue;
            ++compared;
            if (*match)
                ++matched;
            else
                differing += " " + entry.file;
        }
        // A differing output is printed and does not fail the test. What fails it are the
        // expectations inside the lambdas and the one below.
        std::cout << format << ": " << files << " files read, " << matched << " of " << compared
                  << " comparable outputs match; differing:" << differing << "\n";
        // Keeps a manifest that yields no existing file from passing as a success.
        EXPECT_GT(files, 0);
    }
};

TEST_F(Corpus, OPMLFilesAreReadOrRefused) {
    Read("opml", [&](Entry const& entry, std::string const& text) -> std::optional<bool> {
        // A fresh holder for each file, so that the check for an empty holder below cannot see
        // notes of an earlier file.
        Node* holder = Node::Create("OPML", target, nullptr, 0, 0);
        OPMLReader reader(holder);
        bool const read = reader.Parse(text);
        if (!read) {
            // A refused file must leave no note behind and must say why.
            EXPECT_TRUE(holder->Son() == nullptr && !reader.ErrorMessage().empty());
        }
        // Having any expected output makes the entry comparable; its content is not read here.
        if (entry.expected.empty()) return std::nullopt;
        bool const malformed = entry.features.find("malformed") != std::string::npos;
        // Refusing a malformed file counts as a match just as reading a well-formed one does: read
        // false and malformed true gives true.
        return read != malformed;
    });
}

TEST_F(Corpus, VCardsFillANoteEach) {
    Read("vcard", [&](Entry const& entry, std::string const& text) -> std::optional<bool> {
        Node* note = Node::Create("untitled", target, nullptr, 0, 0);
        NodeVector const notes = VCard::ImportAll(text, note);
        // Unlike a differing output, a wrong number of cards fails the test.
        if (std::optional<std::size_t> const cards = AssertedCount(entry, "cards")) {
            EXPECT_EQ(notes.size(), *cards);
        }
        // The whole text stands in when no card is found, since front() needs at least one
        // element.
        VCard card(VCard::Cards(text).empty() ? text : VCard::Cards(text).front());
        fs::path const contains = Expected("vcard", entry, ".contains.txt");
        if (contains.empty()) return std::nullopt;
        std::string const values = card.FullName() + "\n" + card.EMail() + "\n" + card.Org() + "\n" +
                                   card.Telephone() + "\n" + card.Address();
        // Each line of the file that is not blank has to occur somewhere in the joined values, in
        // whichever field. The first one missing settles the answer.
        for (std::string const& needle : Split(ReadFile(contains), '\n'))
            if (!Trimmed(needle).empty() && values.find(Trimmed(needle)) == std::string::npos) return false;
        return true;
    });
}

TEST_F(Corpus, RISReferencesFillANoteEach) {
    Read("ris", [&](Entry const& entry, std::string const& text) -> std::optional<bool> {
        Node* note = Node::Create("untitled", target, nullptr, 0, 0);
        NodeVector const notes = Ref::ImportAll(text, note);
        if (std::optional<std::size_t> const records = AssertedCount(entry, "records")) {
            EXPECT_EQ(notes.size(), *records);
        }
        Ref ref(text);
        fs::path const bib = Expected("ris", entry, ".bib");
        if (bib.empty()) return std::nullopt;
        // BibField returns the first title in the file, so it is the first reference that is
        // compared.
        std::string const title = BibField(ReadFile(bib), "title");
        // An empty title counts as differing. Compared as it is, it would equal any title the
        // reference leaves empty.
        return !title.empty() &&
               (ref.Title() == title || ref.ArticleTitle() == title || ref.BookTitle() == title);
    });
}

TEST_F(Corpus, TablesMakeNotes) {
    Read("tsv", [&](Entry const& entry, std::string const& text) -> std::optional<bool> {
        Node* holder = Node::Create("Table", target, nullptr, 0, 0);
        Spreadsheet table(text);
        // Making the notes comes before the comparison, so tables without an expected output go
        // through it too.
        table.For(holder);
        fs::path const pretty = Expected("tsv", entry, ".tsv-pretty.txt");
        if (pretty.empty()) return std::nullopt;
        // The aligned table holds one line per row and the header's cells on its first line.
        std::vector<std::string> lines;
        for (std::string const& line : Split(ReadFile(pretty), '\n'))
            if (!Trimmed(line).empty()) lines.push_back(line);
        // rows() counts the header as well: a header and two records need three lines.
        if (lines.empty() || table.rows() != lines.size()) return false;
        // Only the header's cells are compared, and each may stand anywhere on the first line,
        // since the alignment pads them.
        for (std::size_t column = 0; column < table.cols(); ++column)
            if (lines[0].find(table.at(0, column)) == std::string::npos) return false;
        return true;
    });
}

}  // namespace
}  // namespace weft::test
