#pragma once

#include <map>
#include <string>

namespace weft {

// A table of keys and values read from text such as "red|crimson:warm; blue:cool; default:none":
// entries split at ';', each entry at ':' into keys and value, the keys at '|'.
class KlxLookupTable {
public:
    explicit KlxLookupTable(std::string text);
    virtual ~KlxLookupTable() = default;
    KlxLookupTable(KlxLookupTable const&) = default;
    KlxLookupTable& operator=(KlxLookupTable const&) = default;

    // The value of the key (case matters), else the value of "default", else the empty text.
    virtual std::string Lookup(std::string const& key) const;

private:
    void Parse();

    std::string text_;
    std::map<std::string, std::string> table_;
};

}  // namespace weft
