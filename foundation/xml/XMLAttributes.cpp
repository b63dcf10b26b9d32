#include "foundation/xml/XMLAttributes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "foundation/xml/PackedLength.h"

namespace weft {
namespace {

std::size_t EntrySize(XMLAttributes::Entry const& entry) {
    std::uint32_t nameSize = packed::Checked(entry.first.size());
    std::uint32_t valueSize = packed::Checked(entry.second.size());
    return packed::LengthSize(nameSize) + packed::LengthSize(valueSize) + nameSize + valueSize;
}

// Writes an entry into room of its size, and answers where the next one goes.
char* WriteEntry(char* out, XMLAttributes::Entry const& entry) {
    auto [name, value] = entry;
    out = packed::WriteLength(out, static_cast<std::uint32_t>(name.size()));
    out = packed::WriteLength(out, static_cast<std::uint32_t>(value.size()));
    if (!name.empty()) std::memcpy(out, name.data(), name.size());
    if (!value.empty()) std::memcpy(out + name.size(), value.data(), value.size());
    return out + name.size() + value.size();
}

// The entry at, and where the next one starts.
XMLAttributes::Entry ReadEntry(char const*& at) {
    std::uint32_t nameSize = packed::ReadLength(at);
    std::uint32_t valueSize = packed::ReadLength(at);
    XMLAttributes::Entry entry(std::string_view(at, nameSize), std::string_view(at + nameSize, valueSize));
    at += nameSize + valueSize;
    return entry;
}

}  // namespace

XMLAttributes::Entry XMLAttributes::Iterator::operator*() const {
    char const* at = at_;
    return ReadEntry(at);
}

XMLAttributes::Iterator& XMLAttributes::Iterator::operator++() {
    ReadEntry(at_);
    return *this;
}

XMLAttributes XMLAttributes::Viewing(std::string_view packed) {
    XMLAttributes attributes;
    attributes.view_ = packed;
    attributes.viewing_ = true;
    return attributes;
}

void XMLAttributes::Add(std::vector<std::string> const& names, std::vector<std::string> const& values) {
    if (names.size() != values.size()) return;
    for (size_t i = 0; i < names.size(); ++i) Add(names[i], values[i]);
}

void XMLAttributes::Add(std::string_view name, std::string_view value) {
    if (viewing_) {
        own_ = view_;
        viewing_ = false;
    }
    Put(own_, name, value);
}

void XMLAttributes::Add(Map const& entries) {
    for (auto const& [name, value] : entries) Add(name, value);
}

// Every getter of every item read looks here, so the names are compared by length first.
bool XMLAttributes::Find(std::string_view packed, std::string_view name, std::string_view& value) {
    char const* at = packed.data();
    char const* end = at + packed.size();
    while (at != end) {
        std::uint32_t nameSize = packed::ReadLength(at);
        std::uint32_t valueSize = packed::ReadLength(at);
        if (nameSize == name.size() && std::memcmp(at, name.data(), nameSize) == 0) {
            value = std::string_view(at + nameSize, valueSize);
            return true;
        }
        at += nameSize + valueSize;
    }
    return false;
}

std::string_view XMLAttributes::Get(std::string_view name) const {
    std::string_view value;
    return Find(Packed(), name, value) ? value : std::string_view();
}

bool XMLAttributes::Has(std::string_view name) const {
    std::string_view value;
    return Find(Packed(), name, value);
}

std::size_t XMLAttributes::size() const {
    return static_cast<std::size_t>(std::distance(begin(), end()));
}

XMLAttributes::Map XMLAttributes::GetAttributeList() const {
    Map entries;
    for (auto [name, value] : *this) entries.emplace(name, value);
    return entries;
}

// An element has a few attributes, which an insertion sort puts in order without the buffer a
// stable sort takes; a great many are sorted the way that scales.
void XMLAttributes::Pack(std::span<Entry> pairs, std::string& packed) {
    auto byName = [](Entry const& a, Entry const& b) { return a.first < b.first; };
    if (pairs.size() > 16) {
        std::stable_sort(pairs.begin(), pairs.end(), byName);
    } else {
        for (size_t i = 1; i < pairs.size(); ++i)
            for (size_t j = i; j > 0 && byName(pairs[j], pairs[j - 1]); --j)
                std::swap(pairs[j], pairs[j - 1]);
    }
    // Every element read comes through here, so the run grows once for all its entries.
    auto kept = [pairs](std::size_t i) {
        return i + 1 == pairs.size() || pairs[i + 1].first != pairs[i].first;
    };
    std::size_t size = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (kept(i)) size += EntrySize(pairs[i]);
    if (size == 0) return;
    std::size_t at = packed.size();
    packed.resize(at + size);
    char* out = packed.data() + at;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (kept(i)) out = WriteEntry(out, pairs[i]);
}

// The new entry is made first: name and value may be views of the run itself.
void XMLAttributes::Put(std::string& packed, std::string_view name, std::string_view value) {
    Entry const put(name, value);
    std::string entry(EntrySize(put), '\0');
    WriteEntry(entry.data(), put);
    char const* at = packed.data();
    char const* end = at + packed.size();
    while (at != end) {
        char const* start = at;
        std::string_view existing = ReadEntry(at).first;
        if (existing < name) continue;
        auto offset = static_cast<std::size_t>(start - packed.data());
        packed.replace(offset, existing == name ? static_cast<std::size_t>(at - start) : 0, entry);
        return;
    }
    packed += entry;
}

}  // namespace weft
