#pragma once

#include <iosfwd>
#include <set>
#include <string>

namespace weft {

class Hypertext;
class SFile;

// Stop words: words left out of the commonest words of a document.
class WordList {
public:
    void clear() { words_.clear(); }
    bool empty() const { return words_.empty(); }
    void insert(std::string const& word) { words_.insert(word); }
    // The words of the file alone; none when it cannot be read.
    void FromFile(SFile const& file);
    // Adds the words of the document's note named "stoplist".
    void For(Hypertext* document);
    // Exact membership: the word is not filtered.
    bool Has(std::string const& word) const { return words_.count(word) != 0; }
    // The word with its ASCII letters lower-cased.
    static std::string Filter(std::string const& word);
    // Adds the white-space-separated words of the stream, filtered.
    void FromStream(std::istream& in);

private:
    std::set<std::string> words_;
};

}  // namespace weft
