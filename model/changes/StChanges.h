#pragma once

namespace weft {

class ChangeHolder;
class Hypertext;
class Node;
class NodeFacade;

// A change batch for the length of a scope: the changes reported meanwhile reach the views
// once, when the outermost batch ends. Without a holder it does nothing.
class StChanges {
public:
    explicit StChanges(Hypertext const* document);
    explicit StChanges(ChangeHolder* holder);
    explicit StChanges(Node const* note);
    explicit StChanges(NodeFacade const& facade);
    virtual ~StChanges();
    StChanges(StChanges const&) = delete;
    StChanges& operator=(StChanges const&) = delete;

    // Detaches the batch, so that its end changes nothing.
    virtual void Forget() { holder_ = nullptr; }

private:
    void Begin();

    ChangeHolder* holder_;
};

}  // namespace weft
