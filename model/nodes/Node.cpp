#include "model/nodes/Node.h"

#include <absl/container/inlined_vector.h>
#include <absl/hash/hash.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>
#include <utility>

#include "foundation/text/UnicodeString.h"
#include "foundation/time/STime.h"
#include "model/agents/RuleManager.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/BasicAttribute.h"
#include "model/attributes/CommonAttributes.h"
#include "model/attributes/PreferenceAttribute.h"
#include "model/document/Hypertext.h"
#include "model/document/NodeIndex.h"
#include "model/nodes/NodeActions.h"
#include "model/nodes/NodeIndexing.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeSpec.h"
#include "model/nodes/NotePass.h"
#include "model/nodes/WfwCellStruct.h"
#include "model/reading/Lynx.h"
#include "model/text/Content.h"

namespace weft {

namespace {

// The kinds of definition whose setting stores the value and reports the change, and no more.
bool StoresPlainly(Attribute const& attribute) {
    return typeid(attribute) == typeid(BasicAttribute) || typeid(attribute) == typeid(PreferenceAttribute);
}

// Gives a note entering its document, which has none of them yet, its times and identity values
// at once; false, and nothing set, when a definition does more than store its value or the note
// has one of them already. Set one by one, the four would take the note's lock six times, which
// a note being read would pay for every note of the file.
bool StampFresh(Node& note, ValueRef const& now) {
    CommonAttributes const& common = note.GetHypertext()->Common();
    std::array<Attribute const*, 4> const stamped{common.created, common.modified, common.identity,
                                                  common.creator};
    for (Attribute const* attribute : stamped)
        if (attribute == nullptr || !attribute->IsValid() || !StoresPlainly(*attribute)) return false;
    // A number the definition already gives every note is left as it is, as SetID leaves it.
    ValueRef const given = common.identity->GetDefaultValue(&note);
    if (given && given->AsLong() != 0) return false;
    NodeID const identity = note.GetID();
    std::array<ValueRef, 4> stamps{now, now, Value::ForUnsigned(identity.GetID()),
                                   identity.CreatorValue(common.creator->GetType())};
    {
        std::lock_guard guard(note.Lock());
        PropertyList& values = note.Properties();
        for (Attribute const* attribute : stamped)
            if (values.Has(attribute)) return false;
        for (std::size_t i = 0; i < stamped.size(); ++i) values.Put(stamped[i], std::move(stamps[i]));
    }
    std::uint64_t bits = 0;
    bool words = false;
    for (Attribute const* attribute : stamped) {
        bits |= attribute->GetChangeFacets();
        words = words || (attribute->IsString() && attribute->IsUserAttribute());
    }
    note.Changed(bits);
    if (words) NodeIndexing(&note).Index();
    return true;
}

}  // namespace

// A lock of its own would cost every note 40 bytes. Notes share a pool instead: no note's lock
// is held while another's is taken, nor while a lock taken before it in the document's order
// is, and nothing below a note's lock takes one, so two notes sharing a lock only wait for each
// other now and then, never for ever.
std::recursive_mutex& Node::Lock() const {
    struct alignas(64) Padded {
        std::recursive_mutex lock;
    };
    static std::array<Padded, 1024> pool;
    return pool[absl::Hash<Node const*>()(this) % pool.size()].lock;
}

void Node::Prefetch() const {
    // Every line the note spreads over, as it need not start one.
    auto const start = reinterpret_cast<std::uintptr_t>(this);
    for (std::uintptr_t line = start & ~std::uintptr_t{63}; line < start + sizeof(Node); line += 64)
        __builtin_prefetch(reinterpret_cast<void const*>(line));
    // The lock is one of a pool the walk's own reads push out of the cache.
    __builtin_prefetch(&Lock(), 1);
}

Node* Node::Create(Hypertext* document) {
    auto* note = new Node(document);
    if (document != nullptr) {
        note->SetTime("Created", STime::Now());
        note->SetTime("Modified", STime::Now());
        note->SetDouble("Xpos", 0);
        note->SetDouble("Ypos", 0);
        document->AddNode(note);
        note->SetID(note->GetID());
    }
    note->Initialize();
    return note;
}

Node* Node::Create(std::string const& name, Node* parent, Node* elder, double x, double y, bool initialize) {
    if (parent == nullptr || parent->GetHypertext() == nullptr) return nullptr;
    Node* note = Join(new Node(parent->GetHypertext()), name, parent, elder, x, y, initialize);
    if (initialize) {
        NodeActions actions(note);
        actions.OnAdd(parent);
        actions.OnAdornments();
    }
    return note;
}

Node* Node::Restore(std::string const& name, Node* parent, Node* elder, double x, double y) {
    if (parent == nullptr || parent->GetHypertext() == nullptr) return nullptr;
    return Join(new Node(parent->GetHypertext()), name, parent, elder, x, y, true);
}

Node* Node::Restore(NodeID const& identity, Node* parent, Node* elder) {
    if (parent == nullptr || parent->GetHypertext() == nullptr) return nullptr;
    return Join(new Node(parent->GetHypertext(), identity), "", parent, elder, 0, 0, true);
}

Node* Node::BeginRestore(NodeID const& identity, Node* parent, Node* elder, ValueRef const& now) {
    if (parent == nullptr || parent->GetHypertext() == nullptr) return nullptr;
    auto* note = new Node(parent->GetHypertext(), identity);
    note->Place(parent, elder);
    note->Enter(true, true, now);
    return note;
}

// What is missing is found under one hold of the lock. The note is filed last, under the name
// it ends with; filed already, it keeps its filing.
void Node::FinishRestore() {
    std::array<Attribute const*, 3> missing{Common(&CommonAttributes::name), Common(&CommonAttributes::xpos),
                                            Common(&CommonAttributes::ypos)};
    {
        std::lock_guard guard(Lock());
        for (Attribute const*& attribute : missing)
            if (attribute == nullptr || !attribute->IsValid() || properties_.Has(attribute))
                attribute = nullptr;
    }
    auto [name, x, y] = missing;
    if (name != nullptr) SetName("");
    ValueRef origin;
    for (Attribute const* coordinate : {x, y}) {
        if (coordinate == nullptr) continue;
        if (!origin) origin = Value::ForDouble(0);
        Set(coordinate, origin);
    }
    if (document_ != nullptr) document_->FileNode(this);
}

Node* Node::Create(NodeSpec const& spec, Node* parent, Node* elder, double x, double y) {
    if (parent == nullptr || parent->GetHypertext() == nullptr) return nullptr;
    Node* note = Join(new Node(parent->GetHypertext()), spec.name, parent, elder, x, y, true);
    spec.Set(note);
    NodeActions actions(note);
    actions.OnAdd(parent);
    actions.OnAdornments();
    return note;
}

Node* Node::Join(Node* note, std::string const& name, Node* parent, Node* elder, double x, double y,
                 bool initialize) {
    note->SetName(name);
    note->Place(parent, elder);
    // Values are immutable, so equal ones are made once and held twice.
    ValueRef place = Value::ForDouble(x);
    note->SetCommon(&CommonAttributes::xpos, place);
    note->SetCommon(&CommonAttributes::ypos, y == x ? place : Value::ForDouble(y));
    note->Enter(initialize);
    return note;
}

void Node::Place(Node* parent, Node* elder) {
    if (elder != nullptr && elder->Father() == parent)
        elder->AddBrother(this);
    else
        parent->AddFirstSon(this);
}

void Node::Enter(bool initialize, bool filedLater, ValueRef now) {
    if (!now) now = Value::ForDate(STime::Now());
    if (filedLater)
        document_->AddUnfiledNode(this);
    else
        document_->AddNode(this);
    if (!StampFresh(*this, now)) {
        SetCommon(&CommonAttributes::created, now);
        SetCommon(&CommonAttributes::modified, now);
        SetID(GetID());
    }
    if (initialize) Initialize();
}

Node* Node::Create(Hypertext* document, WfwCellStruct const& record, bool initialize) {
    auto macRoman = [](PString const& text) { return UnicodeStringFromMacRoman(text.c_str()).UTF8(); };
    auto* note = new Node(document);
    if (record.number != 0) {
        std::lock_guard guard(note->Lock());
        note->identity_ = NodeID(record.number, macRoman(record.creator));
    }
    note->SetName(macRoman(record.name));
    if (!record.entryScript.empty()) note->Set(kEntryScript, Value::Create(macRoman(record.entryScript)));
    if (!record.exitScript.empty()) note->Set(kExitScript, Value::Create(macRoman(record.exitScript)));
    ValueRef now = Value::ForDate(STime::Now());
    note->Set("Created", now);
    note->Set("Modified", now);
    NodePosition(note).SetPosition(record.x / 65536.0, record.y / 65536.0);
    if (record.flags & WfwCellStruct::kCentered)
        note->GetContent()->SetJustification(Content::kCenter);
    else if (record.flags & WfwCellStruct::kRightAligned)
        note->GetContent()->SetJustification(Content::kRight);
    note->SetID(note->GetID());
    if (initialize) note->Initialize();
    return note;
}

Node::Node(Hypertext* document) : document_(document) {}

Node::Node(Hypertext* document, NodeID const& identity) : document_(document), identity_(identity) {}

Content* Node::GetContent() {
    std::lock_guard guard(Lock());
    if (!content_) content_ = std::make_unique<Content>();
    return content_.get();
}

Content const* Node::GetContent() const {
    std::lock_guard guard(Lock());
    return content_.get();
}

// Final deletion. A closing document skips the hiding: nothing is left to undo or tell. The
// tree is unlinked under the structure lock and the descendants are destroyed after it, each
// on its own, so no view is told anything while the lock is held. Each is unlinked from its
// children before it goes, so no destructor reaches below the one it runs in, however deep the
// subtree.
Node::~Node() {
    if (document_ != nullptr && !document_->IsClosing()) Hide(true);
    if (document_ != nullptr) {
        document_->DidDelete(this);
        document_->RemoveNode(this);
        if (!document_->IsClosing() && !IsAlias()) DestroyAliases();
    }
    std::vector<Node*> doomed;
    {
        std::unique_lock structure = ChangeStructure();
        TakeSons(doomed);
        Tree::Unhook();
        ForgetPrototypes();
    }
    DestroyTaken(std::move(doomed));
}

void Node::Destroy(Node* note) {
    note->Hide(true);
    DestroyTaken({note});
}

void Node::DestroyTaken(std::vector<Node*> doomed) {
    while (!doomed.empty()) {
        Node* note = doomed.back();
        doomed.pop_back();
        {
            std::unique_lock structure = note->ChangeStructure();
            if (note->MakeUnreachable()) continue;
            note->TakeSons(doomed);
        }
        delete note;
    }
}

bool Node::MakeUnreachable() {
    Tree::Unhook();
    ForgetPrototypes();
    if (document_ == nullptr) return false;
    document_->WillDestroy(this);
    return !document_->IsClosing() && document_->Passes().DeferDestruction(this);
}

void Node::TakeSons(std::vector<Node*>& into) {
    while (Node* son = YoungestSon()) {
        son->Tree::Unhook();
        into.push_back(son);
    }
}

std::shared_lock<StructureLock> Node::ReadStructure() const {
    return document_ != nullptr ? std::shared_lock(document_->Structure())
                                : std::shared_lock<StructureLock>();
}

// Every change of the tree takes the lock here first, so the name index hears of each one.
std::unique_lock<StructureLock> Node::ChangeStructure() const {
    if (document_ == nullptr) return std::unique_lock<StructureLock>();
    std::unique_lock structure(document_->Structure());
    if (std::shared_ptr<NodeIndex> index = document_->GetIndex()) index->TreeChanging();
    return structure;
}

DocumentSettings const* Node::GetPreferences() const {
    return document_ != nullptr ? document_->GetPreferences() : nullptr;
}

Node* Node::Root() const {
    return document_ != nullptr ? document_->Root() : nullptr;
}

void Node::Initialize() {
    if (document_ != nullptr) document_->NewlyCreated(this);
}

// A name that is not UTF-8 reads as the empty text, as it always has in the views.
std::string Node::Name() const {
    Node const* original = GetOriginal();
    if (original != this) return original->Name();
    Attribute const* attribute = Common(&CommonAttributes::name);
    std::string name;
    if (attribute != nullptr && attribute->IsValid()) {
        name = GetString(attribute);
    } else {
        std::lock_guard guard(Lock());
        if (rare_) name = rare_->name;
    }
    return IsUTF8(name) ? name : std::string();
}

// The name attribute holds the name; the note keeps the text itself only when there is none.
void Node::SetName(std::string const& text) {
    Attribute const* attribute = Common(&CommonAttributes::name);
    GetOriginal()->Set(attribute, text);
    {
        std::lock_guard guard(Lock());
        if (attribute == nullptr || !attribute->IsValid())
            MakeRare().name = text;
        else if (rare_)
            rare_->name.clear();
    }
    if (document_ != nullptr) document_->Renamed(this);
    Changed(ChangedNode);
}

Attribute const* Node::GetAttribute(std::string const& name) const {
    if (document_ == nullptr) return nullptr;
    return document_->GetAttribute(!name.empty() && name[0] == '$' ? name.substr(1) : name);
}

// Not under the note's lock: the attribute takes it for the own value, and a lookup that goes
// on to a prototype takes that note's lock after letting go of this one's.
ValueRef Node::Get(Attribute const* attribute) const {
    if (attribute == nullptr) return nullptr;
    return attribute->ValueFor(this);
}

Attribute const* Node::Common(Attribute* CommonAttributes::*which) const {
    return document_ != nullptr ? document_->Common().*which : nullptr;
}

void Node::SetCommon(Attribute* CommonAttributes::*which, ValueRef value) {
    Attribute const* attribute = Common(which);
    if (attribute != nullptr && attribute->IsValid()) Set(attribute, std::move(value));
}

ValueRef Node::Get(std::string const& name) const {
    return Get(GetAttribute(name));
}

ValueRef Node::CreateClonedValue(Attribute const* attribute) const {
    if (attribute == nullptr) return Attribute::EmptyString();
    ValueRef value = Get(attribute);
    return value ? ValueRef::Adopt(value->Clone()) : ValueRef();
}

ValueRef Node::CreateClonedValue(std::string const& name) const {
    return CreateClonedValue(GetAttribute(name));
}

// Values are immutable, so conversions read the counted value directly, outside the lock.
std::string Node::GetString(Attribute const* attribute) const {
    ValueRef value = Get(attribute);
    return value ? value->AsString() : std::string();
}

std::string Node::GetString(std::string const& name) const {
    return GetString(GetAttribute(name));
}

double Node::GetDouble(std::string const& name) const {
    ValueRef value = Get(name);
    return value ? value->AsDouble() : 0;
}

long Node::GetLong(std::string const& name) const {
    ValueRef value = Get(name);
    return value ? value->AsLong() : 0;
}

bool Node::GetBoolean(std::string const& name) const {
    ValueRef value = Get(name);
    return value && value->AsBoolean();
}

STime Node::GetDate(std::string const& name) const {
    ValueRef value = Get(name);
    return value ? value->AsTime() : STime::Never();
}

void Node::Set(Attribute const* attribute, ValueRef value) {
    if (attribute != nullptr) attribute->Set(this, std::move(value));
}

void Node::Set(Attribute const* attribute, std::string const& text) {
    if (attribute == nullptr || !attribute->IsValid()) return;
    Set(attribute, Value::Create(attribute->GetType(), text));
}

void Node::Set(std::string const& name, ValueRef value) {
    Attribute const* attribute = GetAttribute(name);
    if (attribute != nullptr && attribute->IsValid()) Set(attribute, std::move(value));
}

void Node::Set(std::string const& name, std::string const& text) {
    Set(GetAttribute(name), text);
}

void Node::SetLong(std::string const& name, std::int64_t number) {
    Set(name, Value::ForInt(number));
}

void Node::SetDouble(std::string const& name, double number) {
    Set(name, Value::ForDouble(number));
}

void Node::SetBoolean(std::string const& name, bool flag) {
    Set(name, Value::ForBoolean(flag));
}

void Node::SetTime(std::string const& name, STime const& time) {
    Set(name, Value::ForDate(time));
}

void Node::Remove(Attribute const* attribute) {
    if (attribute != nullptr && attribute->IsValid()) attribute->Remove(GetOriginal());
}

void Node::Remove(std::string const& name) {
    Remove(GetAttribute(name));
}

ValueRef Node::DoGet(Attribute const* attribute) const {
    return attribute->ImmediateValue(this);
}

ValueRef Node::DoGetImmediate(Attribute const* attribute) const {
    std::lock_guard guard(Lock());
    return properties_.Get(attribute);
}

void Node::DoSet(Attribute const* attribute, ValueRef value) {
    std::unique_lock guard(Lock());
    Value const* given = value.get();
    ValueRef current = properties_.Exchange(attribute, std::move(value));
    if (current.get() == given) return;
    bool changed = !current || given == nullptr || current->compare(given) != 0;
    // Under the note's lock, so that the rules hear of a value coming and going in that order.
    if ((!current || given == nullptr) && attribute->IsAction() && document_ != nullptr)
        document_->Rules()->OwnValueChanged(this, attribute, given != nullptr);
    DeleteValue(std::move(current));
    // Reported after the lock is let go: the report may reach the views at once.
    guard.unlock();
    if (!changed) return;
    Changed(*attribute);
    // A user's text value is among the note's words.
    if (attribute->IsString() && attribute->IsUserAttribute()) NodeIndexing(this).Index();
}

void Node::DoRemove(Attribute const* attribute) {
    std::unique_lock guard(Lock());
    ValueRef current = properties_.Get(attribute);
    properties_.Remove(attribute);
    if (current && attribute->IsAction() && document_ != nullptr)
        document_->Rules()->OwnValueChanged(this, attribute, false);
    guard.unlock();
    if (current) {
        DeleteValue(std::move(current));
        Changed(*attribute);
    }
}

void Node::DeleteValue(ValueRef value) const {
    if (document_ != nullptr) document_->DeleteValue(std::move(value));
}

Node* Node::GetPrototype() const {
    return prototype_.load(std::memory_order_acquire);
}

// The document's prototype lock keeps each note's prototype and the prototype's list of
// instances in step, and lets only one change test the chain at a time, so two changes cannot
// each close half of a loop.
void Node::SetPrototype(Node* prototype) {
    if (prototype == this) return;
    if (document_ == nullptr) {
        prototype_.store(prototype, std::memory_order_release);
        return;
    }
    std::shared_lock structure(document_->Structure());
    std::lock_guard relations(document_->PrototypeLock());
    Node* previous = GetPrototype();
    if (prototype == previous) return;
    std::vector<Node const*> chain;
    for (Node const* step = prototype; step != nullptr; step = step->GetPrototype()) {
        if (step == this || std::find(chain.begin(), chain.end(), step) != chain.end()) return;
        chain.push_back(step);
    }
    prototype_.store(prototype, std::memory_order_release);
    if (previous != nullptr) previous->ForgetInstance(this);
    if (prototype != nullptr) {
        if (!prototype->instances_) prototype->instances_ = std::make_unique<std::vector<Node*>>();
        prototype->instances_->push_back(this);
    }
}

NodeVector Node::Instances() const {
    if (document_ == nullptr) return NodeVector();
    std::lock_guard relations(document_->PrototypeLock());
    return instances_ ? NodeVector(*instances_) : NodeVector();
}

// Most notes have no prototype: they answer without the structure lock. The notes met are few,
// so they are kept without the heap.
bool Node::AnyPrototype(std::function<bool(Node const*)> const& visit) const {
    if (GetPrototype() == nullptr) return false;
    std::shared_lock structure = ReadStructure();
    absl::InlinedVector<Node const*, 8> seen{this};
    for (Node const* prototype = GetPrototype(); prototype != nullptr;
         prototype = prototype->GetPrototype()) {
        if (std::find(seen.begin(), seen.end(), prototype) != seen.end()) return false;
        seen.push_back(prototype);
        if (visit(prototype)) return true;
    }
    return false;
}

// Called with the structure lock held exclusively, so no reader is on the way to this note.
void Node::ForgetPrototypes() {
    if (document_ == nullptr) return;
    std::lock_guard relations(document_->PrototypeLock());
    if (instances_) {
        for (Node* instance : *instances_) instance->prototype_.store(nullptr, std::memory_order_release);
        instances_.reset();
    }
    Node* prototype = prototype_.exchange(nullptr, std::memory_order_acq_rel);
    if (prototype != nullptr) prototype->ForgetInstance(this);
}

void Node::RequestPrototype(std::string const& name) {
    std::lock_guard guard(Lock());
    if (rare_ || !name.empty()) MakeRare().prototypeRequest = name;
}

std::string Node::GetPrototypeRequest() const {
    std::lock_guard guard(Lock());
    return rare_ ? rare_->prototypeRequest : std::string();
}

void Node::ForgetInstance(Node* instance) {
    if (instances_) std::erase(*instances_, instance);
}

// The words are taken outside the note's lock, which reading its values takes in turn, and kept
// only if no change of them was counted meanwhile; otherwise they are taken again.
std::shared_ptr<Lynx> Node::GetLynx() const {
    auto* original = const_cast<Node*>(GetOriginal());
    for (;;) {
        std::uint16_t owed = original->wordsOwed_.load(std::memory_order_acquire);
        if (owed == 0) {
            std::lock_guard guard(original->Lock());
            return original->lynx_;
        }
        std::shared_ptr<Lynx> taken = Lynx::Of(original);
        std::lock_guard guard(original->Lock());
        if (!original->wordsOwed_.compare_exchange_strong(owed, 0, std::memory_order_acq_rel)) continue;
        original->lynx_ = taken;
        return taken;
    }
}

void Node::OweWords() {
    std::uint16_t none = 0;
    wordsOwed_.compare_exchange_strong(none, 1, std::memory_order_acq_rel);
}

bool Node::StillOwesWords() {
    std::uint16_t owed = wordsOwed_.load(std::memory_order_acquire);
    while (owed != 0)
        if (wordsOwed_.compare_exchange_weak(owed, owed == UINT16_MAX ? 1 : owed + 1,
                                             std::memory_order_acq_rel))
            return true;
    return false;
}

std::shared_ptr<Lynx> Node::MakeLynx() {
    Node* original = GetOriginal();
    std::lock_guard guard(original->Lock());
    if (!original->lynx_) original->lynx_ = std::make_shared<Lynx>();
    return original->lynx_;
}

Node::Rare& Node::MakeRare() {
    if (!rare_) rare_ = std::make_unique<Rare>();
    return *rare_;
}

void Node::Changed(std::uint64_t bits) {
    if (bits != 0 && !hidden_ && document_ != nullptr) document_->Changed(this, bits);
}

void Node::Changed(Attribute const& attribute) {
    Changed(attribute.GetChangeFacets());
}

}  // namespace weft
