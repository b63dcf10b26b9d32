#pragma once

#include <string>

namespace weft {

class Hypertext;
class Node;

// Finds a ready-made prototype in the document's "/Prototypes" container or, when it is
// missing, makes it there with fixed values, making the container first when needed. A
// prototype found is never changed, so the user's edits survive. Made on the stack.
class BuiltInPrototypes {
public:
    explicit BuiltInPrototypes(Hypertext* document) : hypertext_(document) {}
    virtual ~BuiltInPrototypes() = default;

    // The prototype for a name of the prototype menu; null for any other name.
    static Node* Create(Hypertext* document, std::string const& name);

    // These look and never make anything.
    virtual Node* HasPersonPrototype() const;
    virtual Node* HasReferencePrototype() const;
    virtual Node* HasEventPrototype() const;
    virtual Node* HasContainer() const;

    virtual Node* ForPerson();
    virtual Node* ForEvent();
    virtual Node* ForTemplate();
    virtual Node* ForTask();
    virtual Node* ForCode();
    virtual Node* ForDashboard();
    virtual Node* ForReference();
    virtual Node* ForExplodedNotes();
    virtual Node* Container();
    virtual Node* Inbox();
    virtual bool CanEdit() const;
    // Tidies the container's children into a grid.
    virtual void Cleanup(Node* container) const;
    virtual void BePrototype(Node* note) const;
    virtual Node* Root() const;

private:
    // The prototype at the path below the container, made with fill when missing.
    template <typename Fill>
    Node* Prototype(std::string const& name, Fill fill);
    Node* Has(std::string const& path) const;
    // The top-level container at the path, made with fill when missing.
    template <typename Fill>
    Node* TopLevel(std::string const& path, Fill fill);

    Hypertext* hypertext_;
};

}  // namespace weft
