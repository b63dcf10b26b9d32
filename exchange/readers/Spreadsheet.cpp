/*
 * Reads tab-separated text as a table and makes one note for each data row under a given note. The
 * constructor splits the decoded text into lines and fields, with the first line as the header,
 * and marks the table invalid if its shape is wrong. For then calls ProposeNewAttributes, which
 * picks a name and type for every column by testing its cells, and uses both lists to convert and
 * store the values. The name and type lists run parallel to the columns, so a column left out
 * keeps an empty name instead of being removed.
 */
#include "exchange/readers/Spreadsheet.h"

#include <algorithm>
#include <sstream>

#include "exchange/readers/ImportGuards.h"
#include "exchange/readers/ImportedText.h"
#include "foundation/text/Parser.h"
#include "foundation/time/STime.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/AttributeType.h"
#include "model/changes/StChanges.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"

namespace weft {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

SpreadsheetLine::SpreadsheetLine(std::string text) : text_(std::move(text)) {
    std::istringstream in(text_);
    // The test for the end comes before each field, so a tab at the very end adds no empty field:
    // "a", tab, "b", tab gives two fields, while two tabs between "a" and "b" give three.
    while (in.peek() != std::char_traits<char>::eof()) {
        std::string field;
        GetField(in, field);
        fields_.push_back(std::move(field));
    }
}

std::string SpreadsheetLine::at(std::size_t index) const {
    // Rows may be shorter than the header; their missing cells read as empty.
    return index < fields_.size() ? fields_[index] : std::string();
}

void SpreadsheetLine::GetField(std::istream& in, std::string& out) {
    out.clear();
    bool quoted = false;
    char c;
    while (in.get(c)) {
        if (c == '\t' && !quoted) return;
        if (c == '"') {
            if (in.peek() == '"') {
                in.get(c);
                out += '"';
                quoted = !quoted;
            } else {
                // The quotes are put back around the token because cells are stored with them;
                // TrimQuotes is applied when a value is used.
                out += '"' + QuoteParser(in, '"').Token() + '"';
            }
            continue;
        }
        out += c;
    }
}

// A CR LF pair ends one line.
Spreadsheet::Spreadsheet(std::string const& text) : text_(ImportedText::Decode(text)) {
    std::istringstream in(text_);
    // An empty line and the end of the text look the same here, so a blank line ends the table and
    // what follows it is not read.
    for (std::string line = ReadLine(in); !line.empty(); line = ReadLine(in)) {
        SpreadsheetLine fields(line);
        if (lines_.empty()) {
            columns_ = fields.size();
            // A table names at least two columns: other text is not read to its end.
            if (columns_ < 2) break;
        } else if (fields.size() > columns_) {
            valid_ = false;
            break;
        }
        lines_.push_back(std::move(fields));
    }
    // A usable table has a header and at least one data row.
    if (columns_ < 2 || lines_.size() < 2) valid_ = false;
}

std::string Spreadsheet::ReadLine(std::istream& in) {
    std::string line;
    char c;
    while (in.get(c)) {
        if (c == '\r' && in.peek() == '\n') in.get(c);
        if (c == '\n' || c == '\r') break;
        if (c == '"') {
            // Handing the quoted part to its own parser keeps line ends consumed there from ending
            // the row.
            line += '"' + TSVQuoteParser(in).Token() + '"';
            continue;
        }
        line += c;
    }
    return line;
}

std::size_t Spreadsheet::rows() const {
    // The count includes the header row, so data rows run from 1 to rows() - 1.
    return valid_ ? lines_.size() : 0;
}

std::size_t Spreadsheet::cols() const {
    return valid_ && !lines_.empty() ? columns_ : 0;
}

std::string Spreadsheet::at(std::size_t row, std::size_t column) const {
    return row < lines_.size() ? lines_[row].at(column) : std::string();
}

bool Spreadsheet::CouldBeNumeric(std::size_t column) const {
    // Starts at 1 to leave the header out of the test. Empty cells pass here and in the two tests
    // below, so gaps do not change a column's type.
    for (std::size_t row = 1; row < lines_.size(); ++row)
        if (!CouldBeNumeric(lines_[row].at(column))) return false;
    return true;
}

bool Spreadsheet::CouldBeBoolean(std::size_t column) const {
    for (std::size_t row = 1; row < lines_.size(); ++row)
        if (!CouldBeBoolean(lines_[row].at(column))) return false;
    return true;
}

bool Spreadsheet::CouldBeDate(std::size_t column) const {
    for (std::size_t row = 1; row < lines_.size(); ++row)
        if (!CouldBeDate(lines_[row].at(column))) return false;
    return true;
}

bool Spreadsheet::CouldBeNumeric(std::string const& text) const {
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        // A minus sign may only come first and one point is allowed, so "-1,234.50" passes while
        // "1.2.3" and "$-5" do not. No digit is required, which lets empty cells through.
        if (c == '-') {
            if (i != 0) return false;
        } else if (c == '.') {
            if (point) return false;
            point = true;
        } else if (!(c >= '0' && c <= '9') && !IsSpace(c) && c != ',' && c != '$') {
            return false;
        }
    }
    return true;
}

std::string Spreadsheet::PrepareNumeric(std::string const& text) const {
    std::string out;
    for (char c : text)
        if (c != '$' && c != ',' && !IsSpace(c)) out += c;
    // "$1,234.50" becomes "1234.50", and a cell with nothing left, such as an empty one, becomes
    // "0".
    return out.empty() ? "0" : out;
}

bool Spreadsheet::CouldBeBoolean(std::string const& text) const {
    // The match is exact, so "True" is not accepted. The empty word is listed to let gaps through.
    static char const* const kWords[] = {"TRUE", "true", "FALSE", "false", "0", "1", "yes", "no", ""};
    return std::any_of(std::begin(kWords), std::end(kWords), [&](char const* word) { return text == word; });
}

std::string Spreadsheet::PrepareBoolean(std::string const& text) const {
    // False is stored as an empty string, and so are "no", "0" and an empty cell.
    return text == "TRUE" || text == "true" || text == "1" || text == "yes" ? "1" : "";
}

bool Spreadsheet::CouldBeDate(std::string const& text) const {
    return text.empty() || STime::IsDate(text);
}

int Spreadsheet::AttributeType(std::size_t column) const {
    // Types are known only after ProposeNewAttributes has run; until then each column gives 0.
    return column < types_.size() ? types_[column] : 0;
}

std::string Spreadsheet::TrimQuotes(std::string const& text) const {
    return Parser::TrimQuotes(text);
}

std::string Spreadsheet::MakeAttributeName(std::string const& text) const {
    std::string name = text;
    // "Due Date" becomes "Due_Date". The test works on bytes, so a character stored in several
    // bytes gives several underscores.
    for (char& c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) c = '_';
    return name;
}

void Spreadsheet::ProposeNewAttributes(Node* note) {
    names_.assign(1, "Name");
    types_.assign(1, AttributeType::kString);
    AttributeInfo info(note);
    for (std::size_t column = 1; column < columns_; ++column) {
        std::string const header = TrimQuotes(at(0, column));
        // The order matters because the tests overlap. A column of 0 and 1 passes as a number too
        // but is taken as boolean; a 2 in it makes it a number. A column of empty cells also ends
        // up boolean.
        int const type = CouldBeBoolean(column)   ? AttributeType::kBoolean
                         : CouldBeNumeric(column) ? AttributeType::kNumber
                         : CouldBeDate(column)    ? AttributeType::kDate
                                                  : AttributeType::kString;
        // An empty header keeps its place, so later columns keep their own names and types.
        std::string name = header.empty() ? std::string() : MakeAttributeName(header);
        // A name that may not be set from an import is emptied, which makes For skip the column.
        // "Text" is let through without asking.
        if (!name.empty() && name != "Text" && !MaySetFromImport(note->GetHypertext(), name)) name.clear();
        names_.push_back(name);
        types_.push_back(type);
        if (!name.empty() && !info.HasAttribute(name))
            NodeMaker(note).MakeAttribute(name, "User", true, static_cast<AttributeType::Type>(type));
    }
}

void Spreadsheet::For(Node* note) {
    if (note == nullptr || !valid_ || lines_.size() < 2) return;
    StChanges batch(note);
    // Must come before the rows are read, as it fills the name and type lists indexed below.
    ProposeNewAttributes(note);
    std::string keys;
    for (std::string const& name : names_)
        if (!name.empty() && name != "Text") keys += (keys.empty() ? "" : ";") + name;
    Node* previous = nullptr;
    double x = 0;
    for (std::size_t row = 1; row < lines_.size(); ++row) {
        Node* made = NodeMaker(note).Make(TrimQuotes(at(row, 0)), note, previous, x, 0);
        // Notes stand in one row with a gap of 0.5: with widths of 4 they start at 0, 4.5 and 9. A
        // row whose note was not made takes no space.
        if (made != nullptr) x += NodePosition(made).GetWidth() + 0.5;
        for (std::size_t column = 1; column < columns_; ++column) {
            std::string value = TrimQuotes(at(row, column));
            if (types_[column] == AttributeType::kNumber) value = PrepareNumeric(value);
            if (types_[column] == AttributeType::kBoolean) value = PrepareBoolean(value);
            if (made != nullptr && !names_[column].empty()) made->Set(names_[column], value);
        }
        if (made != nullptr) {
            made->Set("KeyAttributes", keys);
            // Moves on only after a success, so the next note follows the last one that was really
            // made.
            previous = made;
        }
    }
}

}  // namespace weft
