#include "model/document/Hypertext.h"

#include "model/agents/AgentManager.h"
#include "model/agents/RuleManager.h"
#include "model/agents/StampList.h"
#include "model/attributes/Colors.h"
#include "model/attributes/DocumentSettings.h"
#include "model/attributes/Props.h"
#include "model/changes/Change.h"
#include "model/changes/ChangeBits.h"
#include "model/changes/StChanges.h"
#include "model/collections/NodeSet.h"
#include "model/collections/NodeVector.h"
#include "model/document/ActionContext.h"
#include "model/document/DocumentObject.h"
#include "model/document/HypertextConstructionHelp.h"
#include "model/document/HypertextFacade.h"
#include "model/document/NodeIndex.h"
#include "model/document/NoteList.h"
#include "model/edits/LAction.h"
#include "model/links/LinkHandle.h"
#include "model/links/LinkManager.h"
#include "model/nodes/Node.h"
#include "model/nodes/NoteAttributes.h"
#include "model/nodes/NoteHandle.h"
#include "model/nodes/NotePass.h"
#include "model/reading/History.h"
#include "model/reading/Lynx.h"
#include "model/web/NoteService.h"
#include "platform/MainQueue.h"
#include "platform/OperationQueue.h"

namespace weft {

Hypertext::Hypertext() : Hypertext(false) {}

Hypertext::Hypertext(bool deferProperties)
    : services_(DocumentServices::Installed()),
      allNodes_(std::make_unique<NoteList>()),
      changes_(std::make_shared<Change>()),
      links_(services_->MakeLinkManager(this)),
      history_(std::make_shared<History>(this)),
      macros_(services_->MakeMacroList(this)),
      rules_(services_->MakeRuleManager(this)),
      agents_(services_->MakeAgentManager()),
      attributes_(std::make_shared<Props>()),
      colors_(std::make_shared<Colors>()),
      linkTypes_(services_->MakeLinkTypes()),
      stamps_(services_->MakeStampList()),
      context_(services_->MakeActionContext()),
      constructionHelp_(services_->MakeConstructionHelp(this)),
      lynx_(std::make_shared<Lynx>()),
      index_(std::make_shared<NodeIndex>()),
      selection_(services_->MakeSelectionPolicy(this)),
      noteService_(services_->MakeNoteService(this)),
      hidden_(std::make_unique<NodeSet>()),
      noteTokens_(std::make_unique<NoteLives>()),
      passes_(std::make_unique<NotePasses>()),
      linkTokens_(std::make_unique<LinkLives>()),
      alive_(std::make_shared<Hypertext*>(this)),
      networkQueue_(std::make_unique<platform::OperationQueue>(5, "org.weftwander.network")),
      indexQueue_(std::make_unique<platform::OperationQueue>(1, "org.weftwander.index")) {
    NoteAttributes::Install();
    root_.reset(Node::Create(this));
    if (!deferProperties) InitializeProperties();
}

// Queued work stops first, so nothing reaches a note while the notes go; then the hidden
// notes that no hidden father owns, then the tree.
Hypertext::~Hypertext() {
    closing_ = true;
    alive_.reset();
    indexQueue_->Suspend();
    indexQueue_->CancelAll();
    StopTransfers();
    index_->Cancel();
    networkQueue_.reset();
    indexQueue_.reset();
    for (auto const& delivery : ListedDeliveries()) delivery->Clear();
    IgnoreChanges(1);
    links_->Clear();
    NodeVector doomed;
    {
        std::lock_guard guard(membersLock_);
        for (Node* note : *hidden_)
            if (!hidden_->contains(note->Father())) doomed.Add(note);
        hidden_->clear();
        allNodes_->clear();
    }
    for (Node* note : doomed) delete note;
    pool_.Drain();
    root_.reset();
}

void Hypertext::StopTransfers() {
    fetchAbort_.Abort();
    networkQueue_->Suspend();
    networkQueue_->CancelAll();
}

Node* Hypertext::FirstNode() const {
    return root_ ? root_->Son() : nullptr;
}

Attribute const* Hypertext::GetAttribute(std::string const& name) const {
    return attributes_->GetAttribute(name);
}

CommonAttributes const& Hypertext::Common() const {
    return attributes_->Common();
}

PColor Hypertext::TranslateColor(std::string const& text) const {
    return colors_->Get(text);
}

void Hypertext::SetDefaultValue(std::string const& name, std::string const& text) {
    attributes_->SetDefault(name, text);
}

void Hypertext::InitializeProperties() {
    constructionHelp_->InitializeProperties(*attributes_);
}

Node* Hypertext::MakeNode(std::string const& name, Node* parent, Node* elder, double x, double y) {
    Node* note = Node::Create(name, parent, elder, x, y, true);
    if (note != nullptr && parent != nullptr) parent->Changed(ChangedChildren | ChangedShape);
    return note;
}

Node* Hypertext::MakeNode() {
    return Node::Create(this);
}

void Hypertext::NewlyCreated(Node* note) {
    attributes_->NewlyCreated(note);
}

void Hypertext::AddNode(Node* note) {
    if (note->IsAdornment()) NoteAdornment();
    rules_->FileOwnActions(note);
    {
        std::lock_guard guard(membersLock_);
        allNodes_->Add(note);
    }
    index_->Add(note);
}

void Hypertext::AddUnfiledNode(Node* note) {
    if (note->IsAdornment()) NoteAdornment();
    std::lock_guard guard(membersLock_);
    allNodes_->Add(note);
}

void Hypertext::FileNode(Node* note) {
    index_->Add(note);
}

void Hypertext::SetStamps(StampList const& stamps) {
    if (stamps_ && stamps_.get() != &stamps) *stamps_ = stamps;
}

void Hypertext::RemoveNode(Node* note) {
    if (closing_) return;
    {
        std::lock_guard guard(membersLock_);
        allNodes_->Remove(note);
    }
    index_->Remove(note);
    history_->Remove(note);
    changes_->Remove(note);
    rules_->Remove(note);
    agents_->Deleting(note);
    if (!note->IsHidden()) rules_->Forget(note);
}

void Hypertext::Renamed(Node* note) {
    index_->Renamed(note);
}

void Hypertext::IsBeingHidden(Node* note, bool hiding) {
    history_->Remove(note);
    {
        std::lock_guard guard(membersLock_);
        if (hiding)
            hidden_->Add(note);
        else
            hidden_->erase(note);
    }
    if (hiding)
        if (auto document = GetDocument()) document->WillDelete(note);
}

// Only a note deleted for good leaves the note service: hiding can be undone, and a note
// that is re-identified or moves to another document lives on. The service is called on
// the network queue, never on the caller's thread.
void Hypertext::WillDestroy(Node const* note) {
    noteTokens_->Forget(note);
    rules_->Forget(note);
    changes_->Remove(note);
    for (auto const& delivery : ListedDeliveries()) delivery->Remove(note);
}

void Hypertext::DidDelete(Node* note) {
    noteTokens_->Forget(note);
    rules_->Forget(note);
    DeleteLinks(note);
    changes_->Remove(note);
    for (auto const& delivery : ListedDeliveries()) delivery->Remove(note);
    {
        std::lock_guard guard(membersLock_);
        hidden_->erase(note);
    }
    if (IsClosing() || preferences_ == nullptr || !preferences_->GetBoolean("CheckSimplenote")) return;
    if (!noteService_->Imports(note)) return;
    NetworkTask([service = noteService_, key = note->GetString("SimplenoteKey")] { service->Delete(key); });
}

void Hypertext::PostAction(std::unique_ptr<LAction> action) {
    if (action) action->Redo();
}

NodeVector Hypertext::GetAllNodes() const {
    std::lock_guard guard(membersLock_);
    return allNodes_->Notes();
}

void Hypertext::ExpectNotes(std::size_t count) {
    {
        std::lock_guard guard(membersLock_);
        count += allNodes_->size();
        allNodes_->Reserve(count);
    }
    index_->Reserve(count);
}

int Hypertext::CellCount() const {
    std::lock_guard guard(membersLock_);
    return allNodes_->size();
}

bool Hypertext::IsHiddenNode(Node const* note) const {
    std::lock_guard guard(membersLock_);
    return hidden_->contains(note);
}

NodeVector Hypertext::GetHiddenNodes() const {
    std::lock_guard guard(membersLock_);
    return NodeVector(*hidden_);
}

Node* Hypertext::RandomChildOf(Node const* note) const {
    if (note == nullptr) return nullptr;
    NodeVector children;
    std::shared_lock structure(structure_);
    for (Node* child = note->GetOriginal()->Son(); child != nullptr; child = child->Brother())
        if (!child->IsAdornment()) children.Add(child);
    return children.Random();
}

void Hypertext::Apply(std::function<void(Node*)> const& function) const {
    std::shared_lock structure(structure_);
    for (Node* note = root_.get(); note != nullptr; note = note->Next()) function(note);
}

bool Hypertext::HasRead(std::string const& name) const {
    return history_->HasRead(name);
}

bool Hypertext::InhibitActions(bool flag) {
    bool was = context_->Inhibited();
    context_->Inhibited(flag);
    return was;
}

void Hypertext::SetDocument(std::weak_ptr<DocumentObject> document) {
    std::lock_guard guard(documentLock_);
    document_ = std::move(document);
}

std::shared_ptr<DocumentObject> Hypertext::GetDocument() const {
    std::lock_guard guard(documentLock_);
    return document_.lock();
}

void Hypertext::SetModified(bool) {
    if (auto document = GetDocument()) document->SetModified(true);
}

Node* Hypertext::FromScrap(std::string const&, Node*, Node*, NodeVector& made) {
    made.clear();
    return nullptr;
}

ErrorList* Hypertext::GetErrorList() const {
    if (auto document = GetDocument()) return document->Errors();
    return errors_.get();
}

void Hypertext::UpdateAgent(Node* note) {
    if (auto document = GetDocument()) document->UpdateAgent(note);
}

void Hypertext::UpdateRule(Node* note) {
    if (auto document = GetDocument()) document->UpdateRule(note);
}

void Hypertext::WillWrite() {
    StChanges batch(this);
    HypertextFacade facade(this);
    if (facade.AgentQueue() == nullptr) return;
    facade.WithAgentsSuspended([this] {
        if (auto document = GetDocument()) document->WillWrite();
    });
}

void Hypertext::DidWrite() {
    if (auto document = GetDocument()) document->DidWrite();
}

void Hypertext::NetworkTask(std::function<void()> operation) {
    networkQueue_->Add(std::move(operation));
}

void Hypertext::IndexTask(std::function<void()> operation) {
    indexQueue_->CancelAll();
    indexQueue_->Add(std::move(operation));
}

void Hypertext::WillUpdateEdicts() {
    std::lock_guard guard(membersLock_);
    lastEdictUpdate_ = STime::Now();
}

STime Hypertext::LastEdictUpdate() const {
    std::lock_guard guard(membersLock_);
    return lastEdictUpdate_;
}

void Hypertext::PrepareLynx() {
    lynxOwed_ = false;
    lynx_->Merge(this);
}

// A reader racing the one that rebuilds the table reads the table as it stood, as it would
// while a rebuild asked for outright runs.
std::shared_ptr<Lynx> Hypertext::GetLynx() const {
    if (lynxOwed_.exchange(false)) lynx_->Merge(const_cast<Hypertext*>(this));
    return lynx_;
}

void Hypertext::StopIndexQueue() {
    closing_ = true;
    indexQueue_->Suspend();
    indexQueue_->CancelAll();
    indexQueue_->WaitUntilAllFinished();
}

// A slice of notes at a time, so that a change of the tree waits for one slice rather than the
// whole walk. When the note to go on from is gone, the walk starts again from the root, past
// the notes whose words are taken already; a note the walk misses takes its own when asked.
void Hypertext::TakeOwedWords() {
    constexpr int kSlice = 1024;
    indexQueue_->Add([this] {
        NoteHandle next;
        for (;;) {
            std::shared_lock hold(Structure());
            if (closing_) return;
            Node* note = next.Get();
            if (note == nullptr) note = root_.get();
            for (int walked = 0; note != nullptr && walked < kSlice; note = note->Next(), ++walked)
                if (note->OwesWords()) note->GetLynx();
            if (note == nullptr) return;
            next = NoteHandle(note);
        }
    });
}

std::string Hypertext::GetDefaultPathname() const {
    std::lock_guard guard(membersLock_);
    return defaultPathname_;
}

void Hypertext::SetDefaultPathname(std::string const& path) {
    std::lock_guard guard(membersLock_);
    defaultPathname_ = path;
}

int Hypertext::AccumulatingChanges() const {
    return changes_->Holding();
}

void Hypertext::AccumulateChanges(int depth) {
    if (!root_) return;
    changes_->Hold(depth);
    if (depth == 0) DoChanges();
}

void Hypertext::HoldChanges(int depth) {
    changes_->Hold(depth);
}

int Hypertext::IgnoringChanges() const {
    return changes_->GetEnabled();
}

void Hypertext::IgnoreChanges(int depth) {
    changes_->Enable(depth);
}

void Hypertext::Reported(std::uint64_t bits) {
    if ((bits & ~ChangedSelection) != 0) reported_.fetch_add(1, std::memory_order_relaxed);
}

// The document is edited from the moment a change is recorded, on whichever thread: an open
// batch holds back only the delivery to the views, never the edited state.
void Hypertext::AddChange(Node const* note, std::uint64_t bits) {
    Reported(bits);
    if (!changes_->Enabled()) return;
    changes_->Add(note, bits);
    if ((bits & ~ChangedSelection) != 0) SetModified(true);
}

// While changes are ignored nothing is recorded, sorted or delivered, so the report ends here;
// reading a document reports a change for every value it sets. The level is read without the
// change lock: a report that races a change of level is taken or dropped by Change::Add.
void Hypertext::Changed(Node* note, std::uint64_t bits) {
    if (IgnoringChanges() != 0) {
        Reported(bits);
        return;
    }
    AddChange(note, bits);
    DoChanges();
}

void Hypertext::Changed(Change const& change) {
    if (change.IsModified()) reported_.fetch_add(1, std::memory_order_relaxed);
    if (!changes_->Enabled()) return;
    changes_->Add(change);
    if (change.IsModified()) SetModified(true);
    DoChanges();
}

bool Hypertext::CanChange() {
    if (!root_) {
        changes_->Clear();
        return false;
    }
    return changes_->Enabled() && changes_->Holding() == 0;
}

bool Hypertext::IsClosing() const {
    if (closing_) return true;
    auto document = GetDocument();
    return document && document->Closing();
}

void Hypertext::DoClose() {
    DoChanges();
    IgnoreChanges(1);
}

// The gathered changes are taken out under the change lock and delivered after it is let go,
// so no view is called while a model lock is held. Reports made while the views are told
// stay pending for the next delivery. Without a document object there is no one to tell and
// the changes are done with, so a document object set later never hears of changes made
// before it came.
void Hypertext::DoChanges() {
    // Sorting may add changes of its own, which go out with this delivery.
    UpdateSorting();
    std::shared_ptr<Change> delivery;
    {
        std::lock_guard guard(changeLock_);
        if (!CanChange() || changes_->empty() || Change::IsDelivering()) return;
        delivery = std::make_shared<Change>(*changes_);
        delivery->GuardNotesWith(&structure_);
        changes_->Clear();
    }
    Deliver(std::move(delivery));
}

// A delivery is listed while it runs or waits, so that a note destroyed meanwhile, on any
// thread, leaves it before the views can be handed the note.
void Hypertext::Deliver(std::shared_ptr<Change> delivery) {
    std::shared_ptr<DocumentObject> document = GetDocument();
    if (!document) return;
    auto views = document->Changeables();
    {
        std::lock_guard guard(deliveriesLock_);
        std::erase_if(deliveries_, [](auto const& weak) { return weak.expired(); });
        deliveries_.push_back(delivery);
    }
    if (platform::IsMainThread()) {
        delivery->ExecuteFor(views);
        return;
    }
    // Off the main thread every view call, the text refresh included, is queued to the main
    // thread. Views that are gone by then are skipped.
    std::vector<std::weak_ptr<Changeable>> weakViews(views.begin(), views.end());
    platform::RunOnMain([delivery = std::move(delivery), weakViews = std::move(weakViews)] {
        std::vector<std::shared_ptr<Changeable>> alive;
        for (auto const& weak : weakViews)
            if (auto view = weak.lock()) alive.push_back(std::move(view));
        delivery->ExecuteFor(alive);
    });
}

std::vector<std::shared_ptr<Change>> Hypertext::ListedDeliveries() {
    std::vector<std::shared_ptr<Change>> listed;
    std::lock_guard guard(deliveriesLock_);
    for (auto const& weak : deliveries_)
        if (auto delivery = weak.lock()) listed.push_back(std::move(delivery));
    return listed;
}

std::uint64_t Hypertext::PendingChanges(Node const* note) const {
    auto entries = changes_->Docket().Snapshot();
    auto found = entries.find(note);
    return found == entries.end() ? 0 : found->second;
}

void Hypertext::TakeChanges() {
    changes_->Clear();
}

}  // namespace weft
