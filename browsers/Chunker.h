#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace weft {

// Cuts a text at every match of a delimiter pattern (Perl syntax, case-sensitive) and answers
// its pieces by index, as byte ranges of the text and as ranges of UTF-16 units.
class Chunker {
public:
    struct Range {
        std::size_t location = 0;
        std::size_t length = 0;
        bool operator==(Range const&) const = default;
    };
    // Called with a match's position, the piece before it and a flag that stops the walk.
    using Block = std::function<void(long position, std::string const& piece, bool& stop)>;

    Chunker();
    ~Chunker();
    Chunker(Chunker const&) = delete;
    Chunker& operator=(Chunker const&) = delete;

    // Stores both unless neither differs from what is stored.
    void withText(std::string const& text, std::string const& delimiter);
    void setDeleteDelimiter(bool flag) { deleteDelimiter_ = flag; }
    bool deleteDelimiter() const { return deleteDelimiter_; }

    // The byte position of the first match in the text, or -1. A pattern that does not
    // compile, or that matches empty text, finds nothing.
    long indexOfDelimiter(std::string const& text);
    // Walks the pieces of the text; what is left after the last delimiter is the remainder.
    void enumerate(std::string const& text, Block const& block);
    std::string const& remainder() const { return remainder_; }
    // The number of pieces of the stored text; 0 without a delimiter.
    int chunks();
    Range getRange(int n);
    std::string getChunk(int n);
    Range getUnicodeRange(int n);
    std::size_t delimiterLength() const { return matchLength_; }

private:
    struct Pattern;
    // The compiled delimiter; none when it does not compile or matches empty text.
    Pattern const* Compiled();

    std::string data_;
    std::string delim_ = "\xe2\x80\xa2";
    bool deleteDelimiter_ = false;
    std::string remainder_;
    std::size_t matchLength_ = 0;
    std::size_t unicodeMatchLength_ = 0;
    std::unique_ptr<Pattern> pattern_;
    std::string compiledFrom_;
    bool compiled_ = false;
};

}  // namespace weft
