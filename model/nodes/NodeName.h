#pragma once

#include <string>

#include "model/nodes/NodeFacade.h"

namespace weft {

// The facet of a note's name: renaming, names made from the text or for copies, whether the
// note is still untitled, its hover title and its children by name.
class NodeName : public NodeFacade {
public:
    explicit NodeName(Node const* note) : NodeFacade(note) {}

    // Asked of the note itself, so that the null note answers with its own name.
    std::string Name() const override;
    std::string DisplayName() const override;
    // The name of the document's root note.
    virtual std::string DocumentName() const;
    virtual void SetName(std::string const& name) const;
    // The note's first line or sentence, cut at whole words when it is too long for a name.
    virtual std::string MakeName() const;
    // "Notes" gives "Notes copy", "Notes copy" gives "Notes copy 1", "Notes copy 1" gives
    // "Notes copy 2". A separator keeps its name.
    virtual std::string MakeNameForCopy(std::string const& name) const;
    virtual bool IsUntitled() const;
    virtual std::string HoverTitle() const;
    // The first child whose name is exactly name, or none.
    virtual Node* FindChildNamed(std::string const& name) const;

    // The name MakeName gives a note with this text.
    static std::string NameFromText(std::string const& text);
};

}  // namespace weft
