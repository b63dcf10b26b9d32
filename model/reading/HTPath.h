#pragma once

#include <string>

#include "model/expressions/MatchList.h"
#include "model/collections/NodeVector.h"

namespace weft {

class Node;

// A designator: a short text naming one note or a set of notes relative to a given note. It
// may be a relation word ("parent", "child[2]", "nextSibling"), a slash path of names, a
// plain name, a context word ("agent", "current"), an expression of the action language, or
// a ";"-separated list of these. Resolution never fails loudly: what names nothing gives null
// or an empty list. Made on the stack for one resolution.
class HTPath {
public:
    explicit HTPath(std::string const& text) : HTPath(text, false) {}
    HTPath(std::string const& text, bool exportPath);
    virtual ~HTPath() = default;
    HTPath(HTPath const&) = default;
    HTPath& operator=(HTPath const&) = default;

    static Node* Get(Node const* from, std::string const& text);
    static Node* Get(Node* from, std::string const& text);
    static NodeVector All(Node const* from, std::string const& text);
    static NodeVector AllWithMatchList(Node const* from, std::string const& text, MatchList& bindings);
    // Whether the text is one of the designator words export templates recognise.
    static bool IsDesignator(std::string const& text);

    // The single note named, or null.
    virtual Node* Get(Node* from) const { return Get(from, MatchList()); }
    virtual Node* Get(Node* from, MatchList const& bindings) const;
    virtual Node* Get(Node const* from) const { return Get(from, MatchList()); }
    virtual Node* Get(Node const* from, MatchList const& bindings) const;
    virtual NodeVector All(Node const* from) const { return All(from, MatchList()); }
    virtual NodeVector All(Node const* from, MatchList const& bindings) const;
    // The note named, after making the missing notes of a slash path.
    virtual Node* Create(Node* from) const;

    virtual Node* Next(Node const* n) const;
    virtual Node* Previous(Node const* n) const;
    virtual Node* Child(Node const* n) const;
    // Counted from 0 at the front and from -1 at the back.
    virtual Node* Child(Node const* n, long index) const;
    virtual Node* NextSibling(Node const* n) const;
    virtual Node* PrevSibling(Node const* n) const;
    virtual Node* FindChildNamed(Node const* n, std::string const& name) const;
    virtual Node* ParsePath(Node const* n, std::string const& text) const;
    virtual bool IsExpression(std::string const& text) const;
    virtual std::string Evaluate(Node const* n, std::string const& text) const;
    // Puts the notes named into the list; answers whether it named any.
    virtual bool Choose(Node const* from, NodeVector& list) const { return Choose(from, list, MatchList()); }
    virtual bool Choose(Node const* from, NodeVector& list, MatchList const& bindings) const;
    virtual NodeVector ChooseChildren(Node const* n) const;
    virtual NodeVector ChooseDescendants(Node const* n) const;
    virtual NodeVector ChooseAncestors(Node const* n) const;
    virtual NodeVector ChooseSiblings(Node const* n) const;
    virtual NodeVector ChooseAll(Node const* n) const;
    virtual bool IsIndexedChild(std::string const& text) const { return !ChildIndex(text).empty(); }
    virtual std::string ChildIndex(std::string const& text) const;

    std::string const& Text() const { return text_; }
    std::string const& Argument() const { return argument_; }

private:
    void Parse(std::string const& text);
    // n resolved through the argument designator, when it names a note.
    Node const* Subject(Node const* from) const;
    Node* Word(Node const* n, std::string const& t) const;
    Node* RandomChild(Node const* n) const;
    bool AppendItems(Node const* n, std::string const& t, NodeVector& list) const;
    // On an export path, a note that may be exported; on a plain one, any note.
    bool Passes(Node const* n) const;

    std::string text_;
    std::string argument_;
    bool export_ = false;
};

// The designator of export templates: its outline and sibling steps pass over notes that are
// not exported.
class HTExportPath : public HTPath {
public:
    explicit HTExportPath(std::string const& text) : HTPath(text, true) {}
};

}  // namespace weft
