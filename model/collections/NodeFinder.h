#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/document/HypertextFacade.h"
#include "model/nodes/NodeFacade.h"
#include "model/collections/NodeVector.h"

namespace weft {

class NodeIndex;

// Finds notes of a document by identity, name and prototype name, and tests membership.
class NodeFinder : public HypertextFacade, public NodeFacade {
public:
    // Stands on the document's root.
    explicit NodeFinder(Hypertext* document);
    // Stands on the note, in its document.
    explicit NodeFinder(Node const* note);

    using HypertextFacade::GetChangeHolder;
    using HypertextFacade::Root;

    // The first note filed under the number; needs a document.
    virtual Node* Find(std::uint32_t id) const;
    virtual Node* Find(std::uint32_t id, std::string const& creator) const;
    // None when the finder's note is not valid.
    virtual Node* FindNodeNamed(std::string const& name) const;
    virtual Node* FindPrototypeNamed(std::string const& name) const;
    virtual bool HasNode(Node const* note) const;
    virtual std::string DefaultPathname() const;
    virtual void NewlyCreated(Node* note) const;
    virtual std::shared_ptr<NodeIndex> Index() const;
    // Reads copied notes (a clip's text) into parent, the first after elder and each next one
    // after the one before; fills made with the notes made at the top and answers the first,
    // or none.
    virtual Node* FromScrap(std::string const& clip, Node* parent, Node* elder, NodeVector& made) const;
};

}  // namespace weft
