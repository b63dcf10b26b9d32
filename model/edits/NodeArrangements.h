#pragma once

#include <memory>

#include "model/edits/NodeCleanupAction.h"

namespace weft {

// The other arrangements of a container's notes: each only plans differently.

// One row from where the first note stands, each note its width and the spacing after the last.
class NodeCleanupRowAction : public NodeCleanupAction {
public:
    NodeCleanupRowAction(Node* container, double spacing) : NodeCleanupAction(container, spacing, false) {}
    std::unique_ptr<LAction> Clone() const override;

protected:
    void Prepare() override;
};

// One column from where the first note stands.
class NodeCleanupColumnAction : public NodeCleanupAction {
public:
    NodeCleanupColumnAction(Node* container, double spacing) : NodeCleanupAction(container, spacing, false) {}
    std::unique_ptr<LAction> Clone() const override;

protected:
    void Prepare() override;
};

// Clockwise round the four edges of a rectangle from (0, 0); needs two notes at least.
class NodeCleanupBoxAction : public NodeCleanupAction {
public:
    NodeCleanupBoxAction(Node* container, double spacing) : NodeCleanupAction(container, spacing, false) {}
    std::unique_ptr<LAction> Clone() const override;

protected:
    void Prepare() override;
};

// Scales the notes' positions by a factor.
class NodeNudgeAction : public NodeCleanupAction {
public:
    NodeNudgeAction(Node* container, double factor)
        : NodeCleanupAction(container, 0.5, false), factor_(factor) {}
    std::unique_ptr<LAction> Clone() const override;

protected:
    void Prepare() override;

private:
    double factor_;
};

}  // namespace weft
