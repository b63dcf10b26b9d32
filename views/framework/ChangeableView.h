#pragma once

#include <memory>
#include <string>

#include "model/changes/Changeable.h"

namespace weft {

class TChangeable;

// Connects a window-side object to the document's change delivery. The target is held
// weakly: once it has gone, questions answer false and notices do nothing.
class ChangeableView : public Changeable {
public:
    explicit ChangeableView(std::weak_ptr<TChangeable> target) : target_(std::move(target)) {}

    bool IgnoringChanges() const override { return ignoring_; }
    std::string Kind() const override;
    void RefreshText() override;
    void RefreshLayout() override;
    void Update() override;
    void WillDelete(Node const* note) override;
    void DocumentHasChanged() override;
    bool IsUpdateNeeded(Node const* note, std::uint64_t bits) override;
    bool IsLayoutNeeded(Node const* note, std::uint64_t bits) override;
    bool IsTextUpdateNeeded(Node const* note, std::uint64_t bits) override;

private:
    std::weak_ptr<TChangeable> target_;
    bool ignoring_ = false;
};

}  // namespace weft
