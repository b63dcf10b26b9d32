#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/agents/Stamp.h"

namespace weft {

class XMLItem;
class XMLWriter;

// A document's stamps, in the order the user arranged them. Stamps go in and come out as
// copies. Edited on the main thread.
class StampList {
public:
    using Stamps = std::vector<Stamp>;

    StampList() = default;
    StampList(StampList const&) = default;
    StampList& operator=(StampList const&) = default;
    virtual ~StampList() = default;

    virtual int size() const { return static_cast<int>(stamps_.size()); }
    virtual void clear() { stamps_.clear(); }
    // The first stamp of that exact name; an empty stamp when there is none.
    virtual Stamp Get(std::string const& name) const;
    // An empty stamp for an index outside the list.
    virtual Stamp Get(int index) const;
    // The stamps section of a document.
    virtual void ToXML(XMLWriter& writer) const;
    // Reads one stamp element of the stamps section and adds it.
    virtual void AddStamp(XMLItem const* item);
    virtual void Add(Stamp const& stamp) { stamps_.push_back(stamp); }
    // An index outside the list changes nothing.
    virtual void Replace(int index, Stamp const& stamp);
    virtual void Remove(int index);
    // Moves the stamp at from so that it stands before the stamp that was at row to (last
    // when to is the size); anything out of range changes nothing.
    virtual void Move(int from, int to);
    virtual void Apply(std::function<void(Stamp const&)> const& block) const;

    Stamps::const_iterator begin() const { return stamps_.begin(); }
    Stamps::const_iterator end() const { return stamps_.end(); }

    // The shared empty list, for callers without a document.
    static StampList& NoStamps();

private:
    Stamps stamps_;
};

// The empty list that ignores every change.
class NullStampList : public StampList {
public:
    void Add(Stamp const&) override {}
    void Replace(int, Stamp const&) override {}
    void Move(int, int) override {}
};

}  // namespace weft
