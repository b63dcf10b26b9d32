/*
 * Forwards calls to one document through a raw, non-owning pointer, the only state held here. Many
 * methods test that pointer or Valid first and answer null, false or empty without a document;
 * others dereference it directly and leave the check to the caller. Nodes, Collect, Count and
 * NamesBeginningWith walk the notes through Apply, under the document's shared structure lock,
 * while First has its own walk. Blocks for the work queue reach it through GetDocument and
 * AgentQueue, and the waiting methods bound their wait and log a timeout.
 */
#include "model/document/HypertextFacade.h"

#include <algorithm>
#include <chrono>

#include "foundation/text/UnicodeString.h"
#include "model/document/ActionContext.h"
#include "model/document/DocumentExporter.h"
#include "model/document/DocumentObject.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextSelection.h"
#include "model/document/NoHypertext.h"
#include "model/nodes/Node.h"
#include "model/collections/SelectionPolicy.h"
#include "model/changes/StChanges.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/WorkQueue.h"

namespace weft {

namespace {
// Negative waits become 0 and fractions of a millisecond are cut off: 0.25 gives 250, 0.0015 gives
// 1.
std::chrono::milliseconds Milliseconds(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(std::max(0.0, seconds) * 1000));
}

// Suspends a work queue for the length of a scope.
class StSuspended {
public:
    explicit StSuspended(platform::WorkQueue& queue) : queue_(queue) { queue_.Suspend(); }
    // Runs on an exception from the block too, so the queue is not left suspended.
    ~StSuspended() { queue_.Resume(); }
    StSuspended(StSuspended const&) = delete;
    StSuspended& operator=(StSuspended const&) = delete;

private:
    platform::WorkQueue& queue_;
};
}  // namespace

HypertextFacade::HypertextFacade(Node const* note)
    : document_(note != nullptr ? note->GetHypertext() : nullptr) {}

Hypertext* HypertextFacade::NoHypertext() {
    // The qualification is needed: inside this class the bare name means this method, not the
    // class.
    return weft::NoHypertext::Get();
}

bool HypertextFacade::Valid() const {
    return document_ != nullptr && document_->IsValid();
}

ChangeHolder* HypertextFacade::GetChangeHolder() const {
    return Valid() ? document_ : nullptr;
}

Configuration const* HypertextFacade::GetConfiguration() const {
    return Valid() ? document_->GetConfiguration() : nullptr;
}

Node* HypertextFacade::Root() const {
    return document_->Root();
}

Node* HypertextFacade::FirstNode() const {
    return document_ != nullptr ? document_->FirstNode() : nullptr;
}

NodeVector HypertextFacade::Nodes() const {
    return Collect([](Node*) { return true; });
}

NodeVector HypertextFacade::SelectedNodes() const {
    // HypertextSelection overrides SelectedNodes and SelectedNode to ask the selection policy;
    // without those overrides these two calls would come back here and recurse without end.
    return HypertextSelection(document_).SelectedNodes();
}

Node* HypertextFacade::SelectedNode() const {
    return HypertextSelection(document_).SelectedNode();
}

DocumentSettings const* HypertextFacade::GetPreferences() const {
    return document_->GetPreferences();
}

std::shared_ptr<MacroList> HypertextFacade::GetMacros() const {
    return document_->GetMacros();
}

std::shared_ptr<Lynx> HypertextFacade::GetLynx() const {
    return Valid() ? document_->GetLynx() : nullptr;
}

std::string HypertextFacade::DocumentName() const {
    return document_ != nullptr && document_->Root() != nullptr ? document_->Root()->Name() : std::string();
}

void HypertextFacade::DocumentHasChanged() const {
    if (Invalid() || FirstNode() == nullptr) return;
    if (auto document = GetDocument()) document->UpdateChangeCount();
}

std::shared_ptr<DocumentObject> HypertextFacade::GetDocument() const {
    return document_ != nullptr ? document_->GetDocument() : nullptr;
}

bool HypertextFacade::IsClosing() const {
    return document_ != nullptr && document_->IsClosing();
}

platform::WorkQueue* HypertextFacade::AgentQueue() const {
    auto document = GetDocument();
    return document ? document->WorkQueue() : nullptr;
}

// An invalid document drops the block. With a queue the call returns without waiting, so anything
// the block captures by reference must outlive the call.
void HypertextFacade::OnAgentQueue(std::function<void()> block) const {
    if (Invalid()) return;
    if (platform::WorkQueue* queue = AgentQueue())
        queue->Async(std::move(block));
    else
        block();
}

void HypertextFacade::OnAgentQueueSync(std::function<void()> block) const {
    // Declared first so that it is destroyed last: the batch is still open when the block runs, on
    // whichever thread that is.
    StChanges batch(document_);
    if (Invalid()) return;
    platform::WorkQueue* queue = AgentQueue();
    if (queue == nullptr) {
        block();
        return;
    }
    if (!queue->SyncWithTimeout(Milliseconds(kAgentQueueWait), std::move(block)))
        platform::Log(platform::LogLevel::Warning, "OnAgentQueueSync timed out");
}

bool HypertextFacade::OnMainQueueWithTimeout(double seconds, std::function<void()> block) const {
    // The main thread cannot wait for itself: a queued block could not start until this call gave
    // up.
    if (platform::IsMainThread()) {
        block();
        return true;
    }
    if (platform::RunOnMainWithTimeout(Milliseconds(seconds), std::move(block))) return true;
    platform::Log(platform::LogLevel::Warning, "OnMainQueueWithTimeout timed out");
    return false;
}

// Makes no Valid test: with no document AgentQueue answers null and the block runs at once, where
// OnAgentQueueSync would drop it.
void HypertextFacade::OnAgentQueueWithTimeout(double seconds, std::function<void()> block) const {
    platform::WorkQueue* queue = AgentQueue();
    if (queue == nullptr) {
        block();
        return;
    }
    if (!queue->SyncWithTimeout(Milliseconds(seconds), std::move(block)))
        platform::Log(platform::LogLevel::Warning, "OnAgentQueueWithTimeout timed out");
}

void HypertextFacade::WithAgentsSuspended(std::function<void()> const& block) const {
    platform::WorkQueue* queue = Valid() ? AgentQueue() : nullptr;
    // Work already on the queue runs the block directly, since draining would wait for the very
    // item that is waiting.
    if (queue == nullptr || queue->IsCurrent()) {
        block();
        return;
    }
    // Drain comes before suspending, as a suspended queue starts nothing and its backlog could not
    // finish. The limit is 2000 ms; a timeout is only logged and the block still runs.
    if (!queue->Drain(Milliseconds(2.0)))
        platform::Log(platform::LogLevel::Warning, "OnAgentQueueWithTimeout timed out");
    StSuspended suspended(*queue);
    block();
}

STime HypertextFacade::LastEdictUpdate() const {
    return Valid() ? document_->LastEdictUpdate() : STime::Never();
}

bool HypertextFacade::CanEdit() const {
    return document_->CanEdit();
}

std::shared_ptr<ActionContext> HypertextFacade::CurrentContext() const {
    return Valid() ? document_->CurrentContext() : nullptr;
}

// The shared lock is held for the whole walk, callbacks included, so a callback must not wait for
// exclusive access to the same structure. Closing is tested before each note, so Collect and Count
// can return partial results when the document closes midway.
void HypertextFacade::Apply(std::function<void(Node*)> const& callback) const {
    if (document_ == nullptr) return;
    std::shared_lock structure(document_->Structure());
    for (Node* note = document_->Root(); note != nullptr; note = note->Next()) {
        if (IsClosing()) return;
        callback(note);
    }
}

NodeVector HypertextFacade::Collect(std::function<bool(Node*)> const& predicate) const {
    NodeVector found;
    Apply([&](Node* note) {
        if (predicate(note)) found.Add(note);
    });
    return found;
}

int HypertextFacade::Count(std::function<bool(Node*)> const& predicate) const {
    int count = 0;
    Apply([&](Node* note) { count += predicate(note) ? 1 : 0; });
    return count;
}

// Repeats Apply's walk because a callback there cannot end it. Null means no match, no document,
// or one that began closing before a match was found.
Node* HypertextFacade::First(std::function<bool(Node*)> const& predicate) const {
    if (document_ == nullptr) return nullptr;
    std::shared_lock structure(document_->Structure());
    for (Node* note = document_->Root(); note != nullptr; note = note->Next()) {
        if (IsClosing()) return nullptr;
        if (predicate(note)) return note;
    }
    return nullptr;
}

// Has no null check, and neither do CellCount, GetAllNodes and DeleteValue: the caller must have a
// document.
void HypertextFacade::DidSetParent() const {
    document_->DidSetParent();
}

int HypertextFacade::CellCount() const {
    return document_->CellCount();
}

NodeVector HypertextFacade::GetAllNodes() const {
    return document_->GetAllNodes();
}

void HypertextFacade::AddView(std::shared_ptr<Changeable> view) const {
    if (auto document = GetDocument()) document->AddView(std::move(view));
}

void HypertextFacade::RemoveView(Changeable* view) const {
    if (auto document = GetDocument()) document->RemoveView(view);
}

void HypertextFacade::ExportWith(std::shared_ptr<DocumentExporter> exporter) const {
    if (auto document = GetDocument()) document->ExportWith(std::move(exporter));
}

void HypertextFacade::Export(bool askForOptions) const {
    auto document = GetDocument();
    if (auto exporter = document ? document->exporter() : nullptr) exporter->Export(askForOptions);
}

void HypertextFacade::Exporting(Node const* note) const {
    auto document = GetDocument();
    if (auto exporter = document ? document->exporter() : nullptr) exporter->IsExporting(note);
}

// Without a document object there is no exporter either, so the answer is true.
bool HypertextFacade::CanExport() const {
    auto document = GetDocument();
    auto exporter = document ? document->exporter() : nullptr;
    return exporter == nullptr || exporter->HasBeenStopped();
}

void HypertextFacade::WillExport(Node const* note) const {
    if (auto context = CurrentContext()) context->CurrentExport(const_cast<Node*>(note));
}

void HypertextFacade::DoNode(Node* note) const {
    if (note == nullptr || !note->IsValid()) return;
    if (auto document = GetDocument()) document->DoNode(note);
}

std::vector<std::string> HypertextFacade::NamesBeginningWith(std::string const& text) const {
    std::vector<std::string> names;
    names.reserve(10);
    // Both sides are lowercased and matched anywhere in the name: "AR" becomes "ar" and finds
    // "Garden".
    std::string wanted = UnicodeString(text).Lowercase().UTF8();
    Apply([&](Node* note) {
        if (note->IsRoot() || note->IsAdornment() || note->IsAlias()) return;
        std::string name = note->Name();
        if (UnicodeString(name).Lowercase().UTF8().find(wanted) != std::string::npos) names.push_back(name);
    });
    // Stable, so names that differ only in case, such as "Plan" and "plan", keep document order.
    // Repeated names stay repeated.
    std::stable_sort(names.begin(), names.end(), [](std::string const& a, std::string const& b) {
        return UnicodeString(a).LessCaseInsensitive(UnicodeString(b));
    });
    return names;
}

void HypertextFacade::DeleteValue(ValueRef value) const {
    document_->DeleteValue(std::move(value));
}

bool HypertextFacade::IsMainQueue() const {
    return platform::IsMainThread();
}

}  // namespace weft
