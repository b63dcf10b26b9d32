#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/graphics/PColor.h"

namespace weft {

class XMLItem;

// One label of a project: its number, colour and title.
struct ScrivLabel {
    int id = 0;
    PColor color;
    std::string title;
};

// A project's label list, read from its settings element.
class ScrivLabels {
public:
    ScrivLabels() = default;
    virtual ~ScrivLabels() = default;
    ScrivLabels(ScrivLabels const&) = default;
    ScrivLabels& operator=(ScrivLabels const&) = default;

    virtual std::size_t GetCount() const { return labels_.size(); }
    virtual void FromXML(XMLItem const* settings);
    virtual std::string const& Title() const { return title_; }
    // The default identifier read as a number; 0 when it does not read.
    virtual int DefaultLabelID() const;
    // The label of an identifier; an empty black one, kept from now on, when none is listed.
    virtual ScrivLabel const& Get(int id);
    virtual void ImportLabels(XMLItem const* list);
    virtual void ImportLabel(XMLItem const* element);
    void clear() { labels_.clear(); }

protected:
    ScrivLabels(std::string defaultName, std::string listName)
        : defaultName_(std::move(defaultName)), listName_(std::move(listName)) {}

private:
    std::string title_;
    std::string defaultIDText_;
    std::map<int, ScrivLabel> labels_;
    std::string defaultName_ = "DefaultLabelID";
    std::string listName_ = "Labels";
};

// A project's status list: labels under other element names, whose colour goes unused.
class ScrivStatuses : public ScrivLabels {
public:
    ScrivStatuses() : ScrivLabels("DefaultStatusID", "StatusItems") {}
};

class ScrivKeywords;

// One keyword of a project's keyword tree.
class ScrivKeyword {
public:
    ScrivKeyword() = default;
    virtual ~ScrivKeyword() = default;
    ScrivKeyword(ScrivKeyword const&) = default;
    ScrivKeyword& operator=(ScrivKeyword const&) = default;

    // Reads the keyword and its children; each is registered with keywords, children first.
    virtual void FromXML(XMLItem const* element, ScrivKeywords* keywords);
    std::size_t ChildCount() const { return children.size(); }

    int id = 0;
    std::string title;
    std::vector<ScrivKeyword> children;

private:
    void FromXML(XMLItem const* element, ScrivKeywords* keywords, int depth);
};

// Every keyword of a project's tree, by identifier.
class ScrivKeywords {
public:
    ScrivKeywords() = default;
    virtual ~ScrivKeywords() = default;
    ScrivKeywords(ScrivKeywords const&) = default;
    ScrivKeywords& operator=(ScrivKeywords const&) = default;

    virtual std::size_t GetCount() const { return keywords_.size(); }
    virtual void clear() { keywords_.clear(); }
    virtual void FromXML(XMLItem const* settings);
    virtual void Add(ScrivKeyword const* keyword);
    // The keyword of an identifier; an empty one, kept from now on, when none is listed.
    virtual ScrivKeyword const& Get(int id);

private:
    std::map<int, ScrivKeyword> keywords_;
};

}  // namespace weft
