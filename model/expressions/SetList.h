#pragma once

#include <string>
#include <vector>

namespace weft {

// A set of distinct, non-empty texts kept in insertion order; the in-memory form of a set value.
class SetList {
public:
    using Items = std::vector<std::string>;

    SetList() = default;
    SetList(std::string const& text, char separator);
    virtual ~SetList() = default;
    SetList(SetList const&) = default;
    SetList& operator=(SetList const&) = default;

    void Set(std::string const& text, char separator);
    void Add(std::string const& text, char separator);
    void Remove(std::string const& text, char separator);
    void Toggle(std::string const& text, char separator);
    void Clear() { items_.clear(); }
    bool Has(std::string const& value) const;
    SetList Intersection(SetList const& other) const;

    virtual std::size_t size() const { return items_.size(); }
    virtual bool empty() const { return items_.empty(); }
    // Joins the items; an item holding the separator is written between double quotes.
    virtual std::string ToString(std::string const& separator) const;
    virtual std::string ToJson() const;
    virtual Items const& GetList() const { return items_; }
    virtual void do_insert(std::string const& value);
    virtual void do_remove(std::string const& value);
    virtual void do_toggle(std::string const& value);

    Items::iterator begin() { return items_.begin(); }
    Items::iterator end() { return items_.end(); }
    Items::const_iterator begin() const { return items_.begin(); }
    Items::const_iterator end() const { return items_.end(); }

private:
    Items items_;
};

}  // namespace weft
