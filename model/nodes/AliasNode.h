#pragma once

#include <atomic>

#include "model/nodes/Node.h"

namespace weft {

// A note that stands for another, its original, somewhere else in the tree: it has its own
// place, size and identity and shows the original's name, text, prototype and other values.
class AliasNode : public Node {
public:
    // An alias of the note's original next to the note; none for a hidden note, the root or a
    // note that cannot be aliased.
    static AliasNode* CreateFor(Node* note);
    // The same in parent after neighbour at (x, y).
    static AliasNode* CreateFor(Node* note, Node* parent, Node* neighbour, double x, double y,
                                bool initialize);
    ~AliasNode() override;

    std::string Name() const override;
    // Hidden aliases and aliases of hidden notes hold nothing; times are the original's; any
    // other value is the alias's own, else the original's.
    ValueRef DoGetImmediate(Attribute const* attribute) const override;
    // Inheritable values go to the original; the alias reports the change unless its own
    // value already shows it.
    void DoSet(Attribute const* attribute, ValueRef value) override;
    // The original's text.
    Content* GetContent() override { return CanForward() ? original_->GetContent() : Node::GetContent(); }
    Content const* GetContent() const override;
    Node* GetPrototype() const override;
    void SetPrototype(Node* prototype) override;
    bool IsAlias() const override { return true; }
    bool CanBeAliased() const override { return true; }
    bool CanReceiveChildren() const override { return false; }
    bool AcceptsDrop(Node const*) const override { return false; }
    // The original, except while the alias is built or stores its own identity.
    Node* GetOriginal() override { return CanForward() ? original_ : this; }
    Node const* GetOriginal() const override { return CanForward() ? original_ : this; }
    virtual bool CanForward() const { return forwarding_; }
    virtual void CanForward(bool flag) { forwarding_ = flag; }

private:
    explicit AliasNode(Node* original);

    Node* original_;
    std::atomic<bool> forwarding_{false};
};

}  // namespace weft
