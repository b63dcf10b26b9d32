#pragma once

#include "model/nodes/Node.h"

namespace weft {

// The shared null note: not valid, in no document, named "not a node", identity 0. It ignores
// every change and every write and answers neutral values, so callers need not test for null.
class NotANode : public Node {
public:
    static NotANode* Get();

    bool IsValid() const override { return false; }
    Node* Root() const override { return const_cast<NotANode*>(this); }
    bool IsDestinationOfWebLink() const override { return false; }
    std::string Creator() const override { return {}; }
    std::uint32_t GetWeftwanderID() const override { return 0; }
    std::string Name() const override { return "not a node"; }
    // A flag of its own, so hiding touches no document.
    bool IsHidden() const override { return ownHidden_; }
    void Hide(bool hiding) override { ownHidden_ = hiding; }
    bool IsSelected() const override { return false; }
    void Changed(std::uint64_t) override {}
    void Changed(Attribute const&) override {}
    bool CanEdit() const override { return true; }
    bool ReadOnly() const override { return true; }

    // A value handed over is let go unstored.
    void Set(Attribute const*, ValueRef) override {}
    void Set(Attribute const*, std::string const&) override {}
    void Set(std::string const&, ValueRef) override {}
    void Set(std::string const&, std::string const&) override {}
    void SetLong(std::string const&, std::int64_t) override {}
    void SetDouble(std::string const&, double) override {}
    void SetBoolean(std::string const&, bool) override {}
    void SetTime(std::string const&, STime const&) override {}
    void SetUnsigned(std::string const&, std::uint32_t) override {}
    void SetSet(std::string const&, std::string const&) override {}
    void SetColor(std::string const&, PColor const&) override {}
    void ToggleBoolean(std::string const&) override {}
    void SetPrototype(Node*) override {}
    // A new action that does nothing.
    std::shared_ptr<Action> GetAction(std::string const& name) const override;
    Node* GetOriginal() override { return this; }
    Node const* GetOriginal() const override { return this; }

    virtual void ToggleSelection() {}
    virtual NodeVector GetSelectedCells() const { return {}; }
    virtual void UpdateAgentsNow() {}

private:
    NotANode() : Node(nullptr) {}

    bool ownHidden_ = false;
};

}  // namespace weft
