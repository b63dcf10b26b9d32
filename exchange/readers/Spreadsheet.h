#pragma once

#include <istream>
#include <string>
#include <vector>

namespace weft {

class Node;

// One line of a tab-separated table, cut into its fields; quoted fields keep their quotes.
class SpreadsheetLine {
public:
    explicit SpreadsheetLine(std::string text);
    virtual ~SpreadsheetLine() = default;
    SpreadsheetLine(SpreadsheetLine const&) = default;
    SpreadsheetLine& operator=(SpreadsheetLine const&) = default;

    virtual std::size_t size() const { return fields_.size(); }
    // The field at index, or the empty text.
    virtual std::string at(std::size_t index) const;
    // Reads one field from in up to a tab outside quotes, or the end.
    virtual void GetField(std::istream& in, std::string& out);

private:
    std::string text_;
    std::vector<std::string> fields_;
};

// A tab-separated table whose first line names the columns: each further line becomes a note
// named by its first cell, the other cells values of user attributes typed from the data. The
// text is decoded as its byte-order mark or its bytes tell (ImportedText); lines end in CR LF,
// CR or LF.
class Spreadsheet {
public:
    explicit Spreadsheet(std::string const& text);
    virtual ~Spreadsheet() = default;
    Spreadsheet(Spreadsheet const&) = delete;
    Spreadsheet& operator=(Spreadsheet const&) = delete;

    // Makes the notes under the note; nothing for a table that is not valid.
    virtual void For(Node* note);
    virtual bool IsValid() const { return valid_; }
    virtual std::size_t rows() const;
    virtual std::size_t cols() const;
    virtual std::string at(std::size_t row, std::size_t column) const;
    virtual bool CouldBeNumeric(std::size_t column) const;
    virtual bool CouldBeBoolean(std::size_t column) const;
    virtual bool CouldBeDate(std::size_t column) const;
    // Characters up to a line break or the end; a quoted section may hold tabs and line breaks.
    virtual std::string ReadLine(std::istream& in);
    // Every byte but an ASCII letter or digit as an underscore.
    virtual std::string MakeAttributeName(std::string const& text) const;
    // Names and types every column, creating the user attributes the document lacks.
    virtual void ProposeNewAttributes(Node* note);
    virtual bool CouldBeNumeric(std::string const& text) const;
    virtual std::string PrepareNumeric(std::string const& text) const;
    virtual bool CouldBeBoolean(std::string const& text) const;
    virtual std::string PrepareBoolean(std::string const& text) const;
    virtual bool CouldBeDate(std::string const& text) const;
    virtual int AttributeType(std::size_t column) const;
    virtual std::string TrimQuotes(std::string const& text) const;

private:
    std::string text_;
    bool valid_ = true;
    // Per column from the first: the attribute name, empty where the column sets nothing.
    std::vector<std::string> names_;
    std::vector<int> types_;
    std::vector<SpreadsheetLine> lines_;
    std::size_t columns_ = 0;
};

}  // namespace weft
