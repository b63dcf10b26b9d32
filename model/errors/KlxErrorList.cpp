/*
 * Keeps the current and the dismissed records, and tells the controller when one is added or when
 * a recheck or reset removes some. A record is refused when either list holds the same one, so the
 * checks can post a lasting problem at every scan without adding rows. A note can be destroyed
 * between two calls, so orphans may still lie in the lists; rows are therefore counted past them
 * and are not vector positions.
 */
#include "model/errors/KlxErrorList.h"

#include <algorithm>

#include "model/errors/KlxError.h"

namespace weft {

void KlxErrorList::AddAutofetchError(std::string const& error, Node* note, std::string const& url) {
    std::shared_ptr<KlxError> record = KlxError::AutoFetchError(error);
    record->SetNode(note);
    record->SetArgument(url);
    Add(std::move(record));
}

void KlxErrorList::AddReadError(std::string const& message) {
    Add(KlxError::ReadProblem(message));
}

void KlxErrorList::Add(std::shared_ptr<KlxError> error) {
    if (!error || error->Orphaned()) return;
    DropOrphans();
    // The dismissed records are asked too, or the next scan would bring back what the user has
    // just put away.
    if (Holds(dismissed_, *error) || Holds(errors_, *error)) return;
    errors_.push_back(std::move(error));
    Tell();
}

void KlxErrorList::Recheck() {
    std::size_t const before = errors_.size();
    // Orphans must go before the tests run: a test gets the record's note, and those set by the
    // checks use it without asking for null.
    DropOrphans();
    std::erase_if(errors_, [](auto const& error) { return error->NoLongerValid() || error->HasBeenFixed(); });
    if (errors_.size() != before) Tell();
}

// What reading skipped is told nowhere else, so it stays until the user dismisses it.
void KlxErrorList::Reset() {
    std::size_t const before = errors_.size();
    // Only the current records are cleared. The dismissed ones stay, so the scans after a reset do
    // not show them again.
    std::erase_if(errors_, [](auto const& error) { return error->Kind() != KlxError::kReadProblem; });
    DropOrphans();
    if (errors_.size() != before) Tell();
}

void KlxErrorList::Dismiss(int row) {
    KlxError const* shown = Error(row);
    if (shown == nullptr) return;
    // The search cannot fail, since Error took the pointer from this same vector. The record is
    // copied to the dismissed ones before it is erased, which keeps it alive throughout.
    auto found = std::ranges::find_if(errors_, [shown](auto const& error) { return error.get() == shown; });
    dismissed_.push_back(*found);
    errors_.erase(found);
    DropOrphans();
}

int KlxErrorList::Count() const {
    return static_cast<int>(
        std::ranges::count_if(errors_, [](auto const& error) { return !error->Orphaned(); }));
}

// With a record A, an orphan and a record B, row 1 is B: A lowers the row to 0, the orphan leaves
// it alone, and B meets 0. Count skips the same orphans, so valid rows run from 0 to Count() - 1.
// The list owns the result, which may not outlast the list's next change.
KlxError const* KlxErrorList::Error(int row) const {
    if (row < 0) return nullptr;
    for (auto const& error : errors_) {
        if (error->Orphaned()) continue;
        if (row-- == 0) return error.get();
    }
    return nullptr;
}

std::string KlxErrorList::Message(int row) const {
    KlxError const* error = Error(row);
    return error != nullptr ? error->Text() : std::string();
}

Node* KlxErrorList::GetNode(int row) const {
    KlxError const* error = Error(row);
    return error != nullptr ? error->GetNode() : nullptr;
}

bool KlxErrorList::Holds(Records const& records, KlxError const& error) {
    return std::ranges::any_of(records, [&error](auto const& held) { return held->SameAs(error); });
}

void KlxErrorList::DropOrphans() {
    for (Records* records : {&errors_, &dismissed_})
        std::erase_if(*records, [](auto const& error) { return error->Orphaned(); });
}

void KlxErrorList::Tell() const {
    if (controller_ != nullptr) controller_->Update();
}

}  // namespace weft
