#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/document/ErrorList.h"

namespace weft {

class KlxError;
class Node;

// What the error list tells when its records change: the error view, which refreshes its
// button and rows later on the main thread.
class ErrorListController {
public:
    virtual ~ErrorListController() = default;
    virtual void Update() = 0;
};

// The document's errors: at most one record per kind and note, shown in the order they were
// added, with the records the user dismissed kept out for the life of the document. A record
// whose note is destroyed goes with it. Used on the main thread only.
class KlxErrorList : public ErrorList {
public:
    // The controller, when there is one, outlives the list.
    explicit KlxErrorList(ErrorListController* controller = nullptr) : controller_(controller) {}

    void AddAutofetchError(std::string const& error, Node* note, std::string const& url) override;
    void AddReadError(std::string const& message) override;
    void Add(std::shared_ptr<KlxError> error) override;
    void Recheck() override;
    void Reset() override;

    // Moves the row's record to the dismissed ones; a row without a record does nothing.
    void Dismiss(int row);
    bool HasErrors() const { return Count() > 0; }
    int Count() const;
    // The row's record; none for a row out of range.
    KlxError const* Error(int row) const;
    // The row's text; empty for a row out of range.
    std::string Message(int row) const;
    // The row's note, or none.
    Node* GetNode(int row) const;

private:
    using Records = std::vector<std::shared_ptr<KlxError>>;

    static bool Holds(Records const& records, KlxError const& error);
    void DropOrphans();
    void Tell() const;

    ErrorListController* controller_;
    Records errors_;
    Records dismissed_;
};

}  // namespace weft
