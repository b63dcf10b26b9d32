#pragma once

#include <string>

namespace weft {

class Node;

// Reads an outline whose levels are marked by leading tabs: each line becomes a note, nested by
// its count of tabs, under the receiving note. The text is decoded as its byte-order mark or its
// bytes tell (ImportedText); a line may end in CR LF whichever line ending is read.
class TabbedTextReader {
public:
    explicit TabbedTextReader(Node* target, Node* unused = nullptr) : target_(target) {}
    virtual ~TabbedTextReader() = default;
    TabbedTextReader(TabbedTextReader const&) = delete;
    TabbedTextReader& operator=(TabbedTextReader const&) = delete;

    virtual void Parse(std::string const& text);
    // Whether the text looks like an outline: judged by its first 200 lines.
    virtual bool CanRead(std::string const& text);
    // Arranges the children of the note in a grid, then those of each child, depth first.
    virtual void Cleanup(Node* note);
    virtual char LineEnding() const { return lineEnding_; }
    virtual void LineEnding(char ending) { lineEnding_ = ending; }
    // The line's count of leading tabs; out takes the rest of the line, without a line feed or
    // carriage return left over from a CR LF pair.
    virtual int ParseLine(std::string const& line, std::string& out);
    virtual bool IsTab(char c) const { return c == '\t'; }

private:
    Node* target_;
    char lineEnding_ = '\n';
};

}  // namespace weft
