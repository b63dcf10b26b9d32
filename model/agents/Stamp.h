#pragma once

#include <string>

namespace weft {

class Node;
class NodeVector;

// Where applying a stamp to many notes shows how far it has got; the window side draws it.
class StampProgress {
public:
    virtual ~StampProgress() = default;
    virtual void SetMax(int max) = 0;
    virtual void Update(std::string const& label, int value) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// A named action text that the user applies to notes in one step. A value: lists hand out
// and keep copies.
class Stamp {
public:
    // The name a newly added stamp has until the user names it.
    static constexpr char kPlaceholderName[] = "stamp name";

    Stamp() = default;
    Stamp(std::string name, std::string action) : name_(std::move(name)), action_(std::move(action)) {}
    virtual ~Stamp() = default;
    Stamp(Stamp const&) = default;
    Stamp& operator=(Stamp const&) = default;

    // Unnamed, still the placeholder, or without an action.
    virtual bool Invalid() const;
    virtual std::string GetName() const { return name_; }
    virtual void SetName(std::string const& name) { name_ = name; }
    virtual std::string GetAction() const { return action_; }
    virtual void SetAction(std::string const& action) { action_ = action; }

    virtual void ApplyTo(Node* note) const;
    // In one change batch.
    virtual void ApplyTo(NodeVector const& notes) const;
    // The same, counting each note on the progress bar, which an empty list never shows.
    virtual void ApplyTo(NodeVector const& notes, StampProgress& progress) const;
    // Runs the action on the note and reports it changed, even when the action did nothing.
    virtual void DoApply(Node* note) const;

private:
    std::string name_;
    std::string action_;
};

}  // namespace weft
