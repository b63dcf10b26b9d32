#pragma once

#include <atomic>
#include <exception>
#include <memory>

namespace weft {

class MatchList;
class Node;

// Raised by a statement that finds itself deleted while it ran; it ends the run quietly.
class ActionDeletedException : public std::exception {
public:
    char const* what() const noexcept override { return "action deleted while it ran"; }
};

// One statement of an action. Its deleted mark is a shared flag, so whoever holds a copy of
// it can still read it after the statement is gone.
class AAToken {
public:
    using DeletedMark = std::shared_ptr<std::atomic<bool>>;

    AAToken() = default;
    virtual ~AAToken() { deleted_->store(true); }
    AAToken(AAToken const&) = delete;
    AAToken& operator=(AAToken const&) = delete;

    virtual void Apply(Node* note, MatchList& matches) = 0;
    virtual bool IsValid(Node const* note) const = 0;

    DeletedMark Deleted() const { return deleted_; }

private:
    DeletedMark deleted_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace weft
