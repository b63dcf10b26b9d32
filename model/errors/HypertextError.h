#pragma once

#include <functional>
#include <memory>

#include "model/document/HypertextFacade.h"

namespace weft {

class ErrorList;
class KlxError;

// Reports a document's errors and runs its error checks. The error list is changed on the
// main thread only: additions, rechecks and resets are handed there in the order they are
// made, except for a document without a document object, whose list changes at once.
// Made on the stack for one operation.
class HypertextError : public HypertextFacade {
public:
    explicit HypertextError(Hypertext* document) : HypertextFacade(document) {}
    explicit HypertextError(Node const* note) : HypertextFacade(note) {}

    // Nothing happens for a null record or a document that is not valid.
    virtual void Add(std::shared_ptr<KlxError> error) const;
    // After a document is read: the list is emptied of all but what reading reported, and the
    // first periodic scan fills it again.
    virtual void StartupScan() const;
    // Every few seconds on the work queue: drops what has been fixed, then runs the checks.
    virtual void PeriodicScan() const;
    // The document has no document object, so its list is used where it is called.
    virtual bool IsTesting() const;

    virtual void AgentsWithoutQueries() const;
    virtual void UnparseableQueries() const;
    virtual void UnparseableAgentActions() const;
    virtual void UnparseableOnAddActions() const;
    virtual void UnparseableDisplayExpressions() const;
    virtual void MissingTemplates() const;

private:
    void WithErrorList(std::function<void(ErrorList&)> change) const;
};

}  // namespace weft
