#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actions/notes/KlxActor.h"
#include "model/edits/NodeAction.h"
#include "model/collections/NodeVector.h"

namespace weft {

// Makes a named note in a container. The note is made once, at construction, given the
// container's OnAdd action and hidden again; each redo puts that same note in its place and
// shows it, each undo hides it.
class NodeCreateAction : public NodeAction {
public:
    // After elder (first without one), at a place chosen at the first redo.
    NodeCreateAction(std::string const& name, Node* parent, Node* elder, std::shared_ptr<KlxActor> actor);
    // At (x, y), after the child whose centre is nearest.
    NodeCreateAction(std::string const& name, Node* parent, double x, double y,
                     std::shared_ptr<KlxActor> actor);
    // After elder, at (x, y) moved clear of the container's notes.
    NodeCreateAction(std::string const& name, Node* parent, Node* elder, double x, double y,
                     std::shared_ptr<KlxActor> actor);

    std::unique_ptr<LAction> Clone() const override;
    virtual Node* CreatedNode() const { return GetNode(); }
    virtual void CreatedNode(Node* note);
    // Notes the caller filled before registering: shown and placed in a row together.
    virtual void CreatedNodes(NodeVector const& notes);
    // The child, adornments and separators aside, whose centre is strictly nearest the point.
    virtual Node* FindNodeNear(Node const* container, double x, double y) const;

protected:
    NodeCreateAction(NodeCreateAction const&) = default;
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Make();
    std::vector<Node*> Created();

    NoteHandle parent_;
    NoteHandle elder_;
    std::vector<NoteHandle> created_;
    bool placed_ = false;
    double x_ = 0;
    double y_ = 0;
    std::string name_;
    bool editName_ = true;
    std::shared_ptr<KlxActor> actor_;
};

}  // namespace weft
