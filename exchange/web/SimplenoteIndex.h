#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/time/STime.h"

namespace weft {

class JsonToken;
class SetList;
class SimpleNote;

// The note service's index of one account's notes, read page by page.
class SimplenoteIndex {
public:
    // One note of the index, as the service listed it.
    class Entry {
    public:
        // From an index object: "key", "modifydate" and "deleted" as their texts, "syncnum"
        // and "version" read as numbers and truncated toward zero.
        explicit Entry(JsonToken const& object);
        virtual ~Entry() = default;
        Entry(Entry const&) = default;
        Entry& operator=(Entry const&) = default;

        std::string key;
        std::string modifydate;
        std::string deleted;
        std::int32_t syncnum = 0;
        std::int32_t version = 0;
    };

    // Pages hold up to this many notes.
    static constexpr int kPageLength = 100;
    // Pages read after the first, at most.
    static constexpr int kMorePages = 100;

    explicit SimplenoteIndex(SimpleNote* client) : client_(client) {}
    virtual ~SimplenoteIndex() = default;
    SimplenoteIndex(SimplenoteIndex const&) = delete;
    SimplenoteIndex& operator=(SimplenoteIndex const&) = delete;

    // Appends an entry; an object without "key" or "deleted" is no entry and is skipped.
    virtual void Add(JsonToken const& object);
    // Reads the whole index anew, keeping the notes that carry one of the filter's tags
    // (every note when the filter is empty); answers the count.
    virtual int Fetch(SetList const& filter);
    virtual int GetCount() const { return static_cast<int>(entries_.size()); }
    // Empty past the end.
    virtual std::string Key(int i) const;
    virtual bool HasKey(std::string const& key) const;
    // "never" past the end.
    virtual STime Modified(int i) const;
    // False past the end and for "false" or "0"; true for any other mark.
    virtual bool Deleted(int i) const;
    // i must be a valid position.
    virtual std::int32_t Syncnum(int i) const { return entries_[static_cast<std::size_t>(i)].syncnum; }
    virtual std::int32_t VersionNumber(int i) const { return entries_[static_cast<std::size_t>(i)].version; }
    virtual void Clear() { entries_.clear(); }
    // One page's text, after the given mark (none for the first page).
    virtual std::string GetIndexFromServer(int length, std::string const& mark);
    // Adds the page's notes that pass the filter; answers the page's mark, empty for the last
    // page and for a page that does not parse.
    virtual std::string Parse(std::string const& text, int length, SetList const& filter);
    virtual void ParseNote(JsonToken const& object, SetList const& filter);

private:
    bool Valid(int i) const { return i >= 0 && i < GetCount(); }

    SimpleNote* client_;
    std::vector<Entry> entries_;
};

}  // namespace weft
