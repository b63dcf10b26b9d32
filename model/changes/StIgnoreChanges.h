#pragma once

namespace weft {

class ChangeHolder;
class Node;

// Drops the change reports of a document for the length of a scope.
class StIgnoreChanges {
public:
    explicit StIgnoreChanges(ChangeHolder* holder);
    explicit StIgnoreChanges(Node const* note);
    ~StIgnoreChanges();
    StIgnoreChanges(StIgnoreChanges const&) = delete;
    StIgnoreChanges& operator=(StIgnoreChanges const&) = delete;

private:
    void Begin();

    ChangeHolder* holder_;
};

}  // namespace weft
