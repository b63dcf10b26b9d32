#pragma once

#include <memory>

namespace weft {

// An edit that performs itself and takes itself back, keeping from its construction on all
// that both steps need. It is performed through an undo record, posted to its document once,
// or run locally by its maker. The kinds live with the edit actions; the model knows only
// this much, to perform posted ones.
class LAction {
public:
    explicit LAction(bool done = false) : done_(done) {}
    virtual ~LAction() = default;

    virtual void Finalize() {}
    // A copy carrying the done flag, or none for a kind that undo records cannot carry.
    virtual std::unique_ptr<LAction> Clone() const { return nullptr; }
    // Performs the action unless it is done; it is done afterwards either way.
    virtual void Redo();
    // Takes the action back when it is done; it is not done afterwards either way.
    virtual void Undo();
    virtual bool IsPostable() const { return true; }
    virtual bool CanRedo() const { return !done_; }
    virtual bool CanUndo() const { return done_; }
    bool IsDone() const { return done_; }

protected:
    LAction(LAction const&) = default;
    LAction& operator=(LAction const&) = default;
    virtual void RedoSelf() = 0;
    virtual void UndoSelf() = 0;
    void SetDone(bool done) { done_ = done; }

private:
    bool done_;
};

}  // namespace weft
