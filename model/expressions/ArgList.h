#pragma once

#include <functional>
#include <string>
#include <vector>

namespace weft {

class ArgListParser;

// An ordered list of argument texts split at one separator; quoted texts and parenthesised
// groups stay whole, each item is trimmed, empty items are kept only when asked for.
class ArgList {
public:
    using Items = std::vector<std::string>;

    explicit ArgList(bool keepEmpty = false) : keepEmpty_(keepEmpty) {}
    ArgList(std::string const& text, char separator, bool keepEmpty = false);
    virtual ~ArgList() = default;
    ArgList(ArgList const&) = default;
    ArgList& operator=(ArgList const&) = default;

    void AllowEmpty(bool keepEmpty) { keepEmpty_ = keepEmpty; }
    void Set(std::string const& text, char separator);
    void Add(std::string const& text, char separator);
    void Clear() { items_.clear(); }
    // Removes every item equal to the text.
    void Remove(std::string const& text);
    // Removes the first item equal to the text; false when there is none.
    bool RemoveOne(std::string const& text);
    // Removes the first item equal to the text, or else adds the text split at ';'.
    void Toggle(std::string const& text);
    // The index must lie within the list (Insert: up to its end).
    void Insert(std::size_t index, std::string const& text);
    void Set(std::size_t index, std::string const& text);
    void Remove(std::size_t index);
    void insert(Items::const_iterator position, std::string const& text) { items_.insert(position, text); }
    void erase(Items::const_iterator position) { items_.erase(position); }

    bool Has(std::string const& text) const;
    Items::const_iterator Find(std::string const& text) const;
    int IndexOf(std::string const& text) const;
    bool HasCaseInsensitive(std::string const& text) const;
    int IndexOfCaseInsensitive(std::string const& text) const;

    virtual void Apply(std::function<void(std::string const&)> const& block) const;
    virtual std::size_t size() const { return items_.size(); }
    virtual bool empty() const { return items_.empty(); }
    // The item, or the empty text for an index out of range.
    virtual std::string at(long index) const;
    virtual void push_back(std::string const& text) { items_.push_back(text); }
    virtual std::string& operator[](std::size_t index) { return items_[index]; }
    virtual std::string ToString(std::string const& separator) const;
    virtual Items const& GetList() const { return items_; }

    Items::const_iterator begin() const { return items_.begin(); }
    Items::const_iterator end() const { return items_.end(); }

protected:
    void AddFrom(ArgListParser& parser);

private:
    Items items_;
    bool keepEmpty_;
};

}  // namespace weft
