/*
 * Keeps attribute definitions in a tree, names them and decides which note values are written out.
 * The overridden tree edits call Tree first and then move the definitions epoch on, so that a list
 * rebuilt on seeing the new epoch finds the edited tree. For writing, WriteRule settles what it
 * can from the definition; NeedToWriteAlone and NeedToWrite ask it first and then compare the
 * value with what the note would show without it. Sequential attributes use their default as a
 * counter, which Initialize moves on from note to note.
 */
#include "model/attributes/Attribute.h"

#include <algorithm>
#include <string_view>

#include "model/attributes/AttributeNameComparator.h"
#include "model/attributes/AttributeNumbers.h"
#include "model/expressions/SetList.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NoteHold.h"

namespace weft {

namespace {

bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsAsciiLetterOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

Attribute::Attribute(std::string const& name, Attribute* parent, Type type)
    : number_(AttributeNumbers::Enter(this)), type_(type) {
    if (parent != nullptr) parent->AddSon(this);
    SetName(name);
}

void Attribute::AddSon(Tree* t) {
    Tree::AddSon(t);
    DefinitionsChanged();
}

void Attribute::AddFirstSon(Tree* t) {
    Tree::AddFirstSon(t);
    DefinitionsChanged();
}

void Attribute::AddYoungestSon(Tree* t) {
    Tree::AddYoungestSon(t);
    DefinitionsChanged();
}

void Attribute::AddBrother(Tree* t) {
    Tree::AddBrother(t);
    DefinitionsChanged();
}

void Attribute::AddElderBrother(Tree* t) {
    Tree::AddElderBrother(t);
    DefinitionsChanged();
}

void Attribute::Unhook() {
    Tree::Unhook();
    DefinitionsChanged();
}

Attribute::~Attribute() {
    DefinitionsChanged();
    // Each son is unhooked before it is deleted, so that Son() moves on to the next one and does
    // not return a deleted one.
    while (Attribute* son = Son()) {
        son->Unhook();
        delete son;
    }
}

std::string Attribute::CleanName(std::string const& text) {
    std::string cleaned;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // White space is dropped before the letter test, or it would turn into underscores: "Due
        // Date!" becomes "DueDate_". A letter that takes two bytes in UTF-8 becomes two
        // underscores.
        if (IsBlank(byte)) continue;
        cleaned += IsAsciiLetterOrDigit(byte) ? c : '_';
    }
    return cleaned;
}

void Attribute::SetName(std::string const& text) {
    std::string cleaned = CleanName(text);
    // Guards the search and the growth of names_ against another rename. Readers do not take it:
    // they follow name_, which is stored last and with release order, so the text and prefix are
    // complete before anyone can reach them.
    std::lock_guard guard(namesLock_);
    auto known =
        std::find_if(names_.begin(), names_.end(), [&](auto const& name) { return name->text == cleaned; });
    if (known == names_.end()) {
        // Big-endian, so that comparing numbers compares bytes in order.
        std::uint64_t prefix = 0;
        // Short names are filled up with zero bytes: "ID" gives 0x4944000000000000, which sorts
        // before "IDs".
        for (std::size_t i = 0; i < 8; ++i)
            prefix = prefix << 8 | (i < cleaned.size() ? static_cast<unsigned char>(cleaned[i]) : 0);
        names_.push_back(std::make_unique<Named const>(Named{std::move(cleaned), prefix}));
        known = std::prev(names_.end());
    }
    name_.store(known->get(), std::memory_order_release);
}

void Attribute::Sort() {
    Sort(TreeComparator(std::make_unique<AttributeNameComparator>()));
}

// The order of the tests is their precedence: a hidden date is not written, though other dates
// are. The value is read only for HTMLExportChildren on an agent.
std::optional<bool> Attribute::WriteRule(Node const* note, Value const* value) const {
    if (IsHidden()) return false;
    if (type_ == kDate) return true;
    if (IsSequential()) return true;
    std::string_view const name = Name();
    if (name == "ID" || name == "Creator") return false;
    if (!CanInherit()) return true;
    if (name == "HTMLExportChildren" && note->IsAgent() && value->AsBoolean()) return true;
    return std::nullopt;
}

Value const* Attribute::Look(NoteHold const& hold, ValueRef& own) const {
    Value const* const shown = Look(hold);
    // A default lasts with the definition; only the note's own value may go with the hold.
    if (shown != nullptr && hold.Keeps(this)) own = ValueRef::Share(shown);
    return shown;
}

std::optional<bool> Attribute::NeedToWriteAlone(Node const* note, Value const* value) const {
    if (std::optional<bool> ruled = WriteRule(note, value)) return ruled;
    if (Value const* lasting = LastingDefault(note)) return !value->equal(lasting);
    return std::nullopt;
}

bool Attribute::NeedToWrite(Node const* note, Attribute const* attribute, Value const* value) const {
    if (std::optional<bool> ruled = WriteRule(note, value)) return *ruled;
    // Taken only when the definition leaves the question open, and held to the return, so that the
    // prototype is found and compared under one lock.
    std::shared_lock structure = note->ReadStructure();
    // With a prototype, the inherited value alone decides and the defaults are not asked: red over
    // an inherited red is left out, red over an inherited blue is written, and so is a value for
    // which the prototype has none.
    if (Node* prototype = note->GetPrototype()) {
        ValueRef inherited = prototype->Get(attribute);
        return !inherited || !inherited->equal(value);
    }
    if (Value const* lasting = LastingDefault(note)) return !value->equal(lasting);
    ValueRef fallback = GetDefaultValue(note);
    return !fallback || !value->equal(fallback.get());
}

void Attribute::SetDefault(std::string const& text) {
    SetDefault(Value::Create(type_, text));
}

void Attribute::SetDefaultBoolean(bool flag) {
    SetDefault(Value::ForBoolean(flag));
}

std::string Attribute::GetDefaultValueAsString(Node const* note) const {
    ValueRef value = GetDefaultValue(note);
    return value ? value->AsString() : std::string();
}

std::string Attribute::GetDefaultValueAsString() const {
    ValueRef value = GetTheDefaultValue();
    return value ? value->AsString() : std::string();
}

std::string Attribute::GetDefaultValueAsXML(Hypertext const*) const {
    ValueRef value = GetTheDefaultValue();
    return value ? value->AsXML() : std::string();
}

void Attribute::Normalize(Node* note) const {
    // A set holding b;a is stored back as a;b. Set is called even when the members were already in
    // order.
    if (type_ != kSet) return;
    SetList members(note->GetString(this), ';');
    std::sort(members.begin(), members.end());
    note->Set(this, members.ToString(";"));
}

bool Attribute::IsUserAttribute() const {
    // The climb starts at the attribute itself, so the User category counts as a user attribute
    // too. The root is ruled out before its name is looked at.
    for (Attribute const* a = this; a != nullptr; a = a->Father()) {
        if (a->IsRoot()) return false;
        if (a->Name() == "User") return true;
        if (!a->IsValid()) return false;
    }
    return false;
}

void Attribute::Initialize(Hypertext* document) {
    if (!IsSequential() || type_ != kNumber || document == nullptr) return;
    Node* root = document->Root();
    document->Apply([this, root](Node* note) {
        if (note != root) InitializeSequentialValue(note);
    });
}

std::string Attribute::Category() const {
    return Father() ? Father()->Name() : std::string();
}

std::string Attribute::SuggestedValues() const {
    return suggestedValues_.ToString(";");
}

void Attribute::SuggestedValues(std::string const& text) {
    suggestedValues_.Set(text, ';');
}

void Attribute::InitializeSequentialValue(Node* note) {
    if (note->IsAlias()) return;
    // With a default of 4, a note without a value gets 5 and the default becomes 5, so the next
    // such note gets 6. This needs a class whose SetDefault keeps the value; with the base class's
    // empty one, the count would start from 0 each time.
    ValueRef counter = GetDefaultValue(note);
    long n = counter ? counter->AsLong() : 0;
    ValueRef current = ImmediateValue(note);
    if (current && current->AsLong() > n) return;
    SetDefault(Value::ForInt(n + 1));
    Set(note, Value::ForInt(n + 1));
}

ValueRef Attribute::EmptyString() {
    return Value::Create(std::string());
}

}  // namespace weft
