#pragma once

#include <boost/container/flat_map.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/time/STime.h"
#include "model/collections/NodeVector.h"

namespace weft {

class Hypertext;
class Node;
class WordList;

// A note found similar to another, with its score.
struct LynxRecord {
    Node* note = nullptr;
    double score = 0;
    bool operator<(LynxRecord const& other) const { return score < other.score; }
    bool operator>(LynxRecord const& other) const { return score > other.score; }
};

// A word and how often it occurs.
struct WordRecord {
    std::string word;
    std::int32_t count = 0;
    bool operator<(WordRecord const& other) const { return count < other.count; }
    bool operator>(WordRecord const& other) const { return count > other.count; }
    bool operator==(WordRecord const& other) const = default;
    static bool byName(WordRecord const& a, WordRecord const& b) { return a.word < b.word; }
};

// A word table: how often each word occurs in one note, or, for the document's table, in how
// many notes each word occurs. From these come the notes most like a note and the commonest
// words.
//
// A table is rewritten on the work queue while the main thread reads it: every change builds
// a new table aside and swaps it in under the table's lock, and a reader keeps a counted
// reference to the table it started with, so it never meets one half written.
class Lynx {
public:
    // Sorted by word in one block: a note's table is made whole once and then only read.
    using Table = boost::container::flat_map<std::string, std::int32_t>;
    static constexpr int kMinimumLength = 2;

    Lynx();
    explicit Lynx(std::string const& text, int minimumLength = kMinimumLength);
    Lynx(Lynx const&) = delete;
    Lynx& operator=(Lynx const&) = delete;

    // The words as they stand now; later changes leave it as it is.
    std::shared_ptr<Table const> Snapshot() const;

    // The text lower-cased, with markup, digits, punctuation and white space as blanks.
    static std::string Filter(std::string const& text);
    // The words of the text alone.
    void Scan(std::string const& text);
    // Counts the words of the text in addition.
    void Extend(std::string const& text);
    std::size_t size() const;
    // How often the word, filtered, occurs; 0 when not at all.
    std::int32_t Get(std::string const& word) const;
    void clear();

    // Rebuilds this table as the document's: for each word, the notes whose tables hold it.
    void Merge(Hypertext* document);
    // Adds 1 for every word of the other table.
    void Merge(Lynx const* other);
    // Adds the other table's counts.
    void Add(Lynx const* other);

    // Refreshes the note's table from its text, name and user text attributes, on the work
    // queue; nothing for an alias.
    void IndexNode(Node* note);
    // A table of the note's words, taken now.
    static std::shared_ptr<Lynx> Of(Node const* note);
    STime LastIndexed() const;
    void LastIndexed(STime const& time);

    // How much this table's words say about the other note's, weighted by how rare each word
    // is in the document.
    double Similarity(Lynx const* other, Hypertext* document) const;
    // Up to count notes most like the note, whose own table this is, most similar first.
    NodeVector MostSimilarTo(Node const* note, std::size_t count, bool exportableOnly) const;
    // Up to count words with the largest counts, sorted by word.
    std::vector<WordRecord> CommonWords(std::size_t count) const;
    std::vector<WordRecord> CommonWords(std::size_t count, WordList const& stopList) const;

    static double TextLengthFactor(Node const* a, Node const* b);
    static double PrototypeFactor(Node const* a, Node const* b);
    // The note can be exported and no ancestor below the root keeps its children back.
    static bool IsExportable(Node const* note);

private:
    // The words of the note as the index counts them.
    static Table Words(Node const* note, int minimumLength);
    // Adds the filtered text's words long enough, with how often each occurs.
    static void Count(Table& table, std::string const& text, int minimumLength);
    // The words long enough of the texts, each filtered on its own, with how often each occurs.
    static Table Counted(std::vector<std::string> const& filtered, int minimumLength);
    // Both tables' words, with their counts added, or with 1 added for each of the other's.
    static Table Combined(Table const& mine, Table const& theirs, bool addCounts);
    // Looks a word of a table up in a table; filtering it again only blanks a leading
    // apostrophe, which no word holds, so such a word is never found.
    static std::int32_t Find(Table const& table, std::string const& word);
    void Swap(std::shared_ptr<Table const> table);

    int minimumLength_ = kMinimumLength;
    mutable std::mutex lock_;
    std::shared_ptr<Table const> words_;
    STime lastIndexed_;
};

}  // namespace weft
