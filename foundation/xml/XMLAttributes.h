#pragma once

#include <cstddef>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace weft {

// The attributes of one XML element, by name in byte order; a name set again keeps its last value.
// They are packed in one run of bytes, each entry the lengths of its name and value (see
// PackedLength.h), then the two texts. An item's attributes are a view of its own run, valid until the item
// changes; a set made on its own keeps its run itself.
class XMLAttributes {
public:
    using Map = std::map<std::string, std::string>;
    using Entry = std::pair<std::string_view, std::string_view>;

    // Reads the entries of a packed run in order.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Entry;

        Iterator() = default;
        explicit Iterator(char const* at) : at_(at) {}
        Entry operator*() const;
        Iterator& operator++();
        Iterator operator++(int) {
            Iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(Iterator const&) const = default;

    private:
        char const* at_ = nullptr;
    };

    XMLAttributes() = default;
    // A view of a packed run kept elsewhere.
    static XMLAttributes Viewing(std::string_view packed);

    // Sets the pairs in order; lists of different lengths set nothing.
    void Add(std::vector<std::string> const& names, std::vector<std::string> const& values);
    void Add(std::string_view name, std::string_view value);
    void Add(Map const& entries);
    // The value, or the empty text when the name is absent.
    std::string_view Get(std::string_view name) const;
    bool Has(std::string_view name) const;
    Iterator begin() const { return Iterator(Packed().data()); }
    Iterator end() const { return Iterator(Packed().data() + Packed().size()); }
    std::size_t size() const;
    bool empty() const { return Packed().empty(); }
    // The entries as a map, in name order.
    Map GetAttributeList() const;
    std::string_view Packed() const { return viewing_ ? view_ : own_; }

    // Whether a packed run has an entry of that name, and its value.
    static bool Find(std::string_view packed, std::string_view name, std::string_view& value);
    // Appends the pairs to packed as one element's run: in name order, the last of equal names kept.
    static void Pack(std::span<Entry> pairs, std::string& packed);
    // Sets one entry of a packed run, in its place by name.
    static void Put(std::string& packed, std::string_view name, std::string_view value);

private:
    std::string own_;
    std::string_view view_;
    bool viewing_ = false;
};

}  // namespace weft
