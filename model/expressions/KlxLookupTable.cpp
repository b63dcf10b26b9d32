/*
 * Parses the text once, at construction, into a map that Lookup then only reads.
 */
#include "model/expressions/KlxLookupTable.h"

#include "model/expressions/ArgList.h"

namespace weft {

KlxLookupTable::KlxLookupTable(std::string text) : text_(std::move(text)) {
    Parse();
}

void KlxLookupTable::Parse() {
    table_.clear();
    for (auto const& entry : ArgList(text_, ';')) {
        ArgList const parts(entry, ':');
        // Empty parts are dropped before the count, so "a:" is skipped just like "a" and "a:b:c".
        if (parts.size() != 2) continue;
        // A key given twice keeps the value of the later entry.
        for (auto const& key : ArgList(parts.at(0), '|')) table_[key] = parts.at(1);
    }
}

std::string KlxLookupTable::Lookup(std::string const& key) const {
    auto found = table_.find(key);
    if (found == table_.end()) found = table_.find("default");
    return found == table_.end() ? std::string() : found->second;
}

}  // namespace weft
