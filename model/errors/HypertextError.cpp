/*
 * Carries error records and scan requests to the document's error list, and starts the checks.
 * Each change to the list goes through WithErrorList, which makes it at once when there is no
 * document object and otherwise hands it to the main thread. A check that finds a fault comes back
 * through Add, so its record follows the recheck that was handed over before it.
 */
#include "model/errors/HypertextError.h"

#include "model/errors/KlxError.h"
#include "model/errors/KlxErrorChecks.h"
#include "model/document/ErrorList.h"
#include "model/document/Hypertext.h"
#include "platform/MainQueue.h"

namespace weft {

void HypertextError::Add(std::shared_ptr<KlxError> error) const {
    if (Invalid() || !error) return;
    WithErrorList([error = std::move(error)](ErrorList& list) { list.Add(error); });
}

void HypertextError::StartupScan() const {
    if (Invalid()) return;
    WithErrorList([](ErrorList& list) { list.Reset(); });
}

// The recheck goes first, so that a record whose problem has gone is out of the list before the
// checks post theirs. In the other order, a new record could be refused as a duplicate of one
// about to be dropped.
void HypertextError::PeriodicScan() const {
    if (Invalid()) return;
    WithErrorList([](ErrorList& list) { list.Recheck(); });
    AgentsWithoutQueries();
    UnparseableQueries();
    UnparseableAgentActions();
    UnparseableOnAddActions();
    UnparseableDisplayExpressions();
    MissingTemplates();
}

bool HypertextError::IsTesting() const {
    return GetDocument() == nullptr;
}

void HypertextError::AgentsWithoutQueries() const {
    KlxErrorCheck::Run<KlxErrorCheckAgentsWithoutQueries>(GetHypertext());
}

void HypertextError::UnparseableQueries() const {
    KlxErrorCheck::Run<KlxErrorCheckUnparseableQueries>(GetHypertext());
}

void HypertextError::UnparseableAgentActions() const {
    KlxErrorCheck::Run<KlxErrorCheckUnparseableAgentActions>(GetHypertext());
}

void HypertextError::UnparseableOnAddActions() const {
    KlxErrorCheck::Run<KlxErrorCheckUnparseableOnAddActions>(GetHypertext());
}

void HypertextError::UnparseableDisplayExpressions() const {
    KlxErrorCheck::Run<KlxErrorCheckUnparseableDisplayExpression>(GetHypertext());
}

void HypertextError::MissingTemplates() const {
    KlxErrorCheck::Run<KlxErrorCheckMissingTemplates>(GetHypertext());
}

// The change has to own what it uses, as Add's does by capturing the shared record: it may run
// after this call has returned and the object on the stack has gone.
void HypertextError::WithErrorList(std::function<void(ErrorList&)> change) const {
    if (IsTesting()) {
        if (ErrorList* list = GetHypertext()->GetErrorList()) change(*list);
        return;
    }
    // The list is fetched again on the main thread: the document may have gone meanwhile.
    platform::RunOnMain(GetHypertext()->Token(), [change = std::move(change)](Hypertext*& document) {
        if (ErrorList* list = document->GetErrorList()) change(*list);
    });
}

}  // namespace weft
