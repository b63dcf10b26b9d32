/*
 * Finds, stores and defaults the values of stored attributes. A read asks the note, then its
 * prototypes, then the default, while writes go straight to the note. The default is held twice:
 * default_ under a lock, and a published pointer that readers take without it, which is null while
 * the attribute is sequential. SetDefault keeps the two in step. NewlyCreated gives a new note its
 * first value where the attribute is a date or a sequential number.
 */
#include "model/attributes/BasicAttribute.h"

#include <typeinfo>

#include "foundation/time/STime.h"
#include "foundation/time/STimeInterval.h"
#include "model/nodes/Node.h"
#include "model/nodes/NoteHold.h"

namespace weft {

namespace {

ValueRef InitialDefault(AttributeType::Type type) {
    switch (type) {
        case AttributeType::kNumber:
            return Value::ForInt(0);
        case AttributeType::kBoolean:
            return Value::ForBoolean(false);
        case AttributeType::kDate:
            // A clone gives each date attribute a "never" of its own rather than the shared one.
            return ValueRef::Adopt(Value::Never()->Clone());
        case AttributeType::kInterval:
            return Value::ForInterval(STimeInterval());
        default:
            return Value::Create(std::string());
    }
}

bool IsDated(ValueRef const& value) {
    return value && !value->AsTime().IsNever();
}

}  // namespace

BasicAttribute::BasicAttribute(std::string const& name, Attribute* parent, bool editable, Type type)
    : Attribute(name, parent, type), default_(InitialDefault(type)), datedDefault_(IsDated(default_)) {
    SetEditable(editable);
    kept_.push_back(default_);
    published_.store(default_.get(), std::memory_order_release);
}

ValueRef BasicAttribute::ValueFor(Node const* note) const {
    // Returned by name, so the note's own value is handed over rather than counted once more.
    if (ValueRef value = ImmediateValue(note)) return value;
    return GetDefaultValue(note);
}

ValueRef BasicAttribute::ImmediateValue(Node const* note) const {
    if (note == nullptr) return nullptr;
    if (ValueRef own = note->DoGetImmediate(this)) return own;
    // An invalid or non-inheriting attribute still answers with the note's own value, but not with
    // a prototype's.
    if (!IsValid() || !CanInherit()) return nullptr;
    ValueRef inherited;
    note->AnyPrototype([&](Node const* prototype) {
        inherited = prototype->DoGetImmediate(this);
        return static_cast<bool>(inherited);
    });
    return inherited;
}

// Null means that this quick path has no answer, not that the note has no value; ValueFor does the
// full search.
Value const* BasicAttribute::Look(NoteHold const& hold) const {
    // An alias reads through its original.
    if (typeid(*this) != typeid(BasicAttribute) || hold.Note()->IsAlias()) return nullptr;
    if (Value const* own = hold.Own(this)) return own;
    // A prototype may hold the value and is not searched here, so the default would be a premature
    // answer.
    if (CanInherit() && hold.Note()->GetPrototype() != nullptr) return nullptr;
    // Null while the default moves with every note made.
    return published_.load(std::memory_order_acquire);
}

void BasicAttribute::Set(Node* note, ValueRef value) const {
    if (note != nullptr) note->DoSet(this, std::move(value));
}

void BasicAttribute::Remove(Node* note) const {
    if (note != nullptr) note->DoRemove(this);
}

// Swaps the default while other threads may be reading it. A sequential attribute publishes null,
// which sends readers to the lock in GetTheDefaultValue.
void BasicAttribute::SetDefault(ValueRef value) {
    bool dated = IsDated(value);
    bool was = false;
    {
        std::lock_guard guard(defaultLock_);
        was = datedDefault_.exchange(dated, std::memory_order_acq_rel);
        if (IsSequential()) {
            published_.store(nullptr, std::memory_order_release);
        } else {
            // The value is kept before its pointer is published, and both happen before the move
            // below empties it.
            kept_.push_back(value);
            published_.store(value.get(), std::memory_order_release);
        }
        default_ = std::move(value);
    }
    // Announced only when the default turns from "never" to a date or back; one date replacing
    // another is not. The lock is released by now, so a reader of a sequential default called from
    // here would not block on it.
    if (dated != was) DefinitionsChanged();
}

ValueRef BasicAttribute::GetTheDefaultValue() const {
    if (Value const* published = published_.load(std::memory_order_acquire)) return ValueRef::Share(published);
    std::lock_guard guard(defaultLock_);
    return default_;
}

void BasicAttribute::NewlyCreated(Node* note) {
    if (note == nullptr || note->IsAlias()) return;
    if (IsDate()) {
        // Cheap test first: with a default of "never" no value is fetched or searched for.
        if (!MayDateNewNotes()) return;
        ValueRef fallback = GetTheDefaultValue();
        // A date the note already has, its own or inherited, is left alone.
        if (!IsDated(fallback) || ImmediateValue(note)) return;
        // Storing the default as the note's own value fixes it, so a later SetDefault does not
        // move this note's date.
        Set(note, fallback);
    } else if (IsSequential() && IsNumber()) {
        InitializeSequentialValue(note);
    }
}

// BasicAttribute::ValueFor ends here when neither the note nor a prototype has a value, so an
// adornment can still hold true explicitly.
ValueRef ShadowAttribute::GetDefaultValue(Node const* note) const {
    if (note == nullptr || note->IsAdornment()) return Value::ForBoolean(false);
    return GetTheDefaultValue();
}

// Must answer null wherever GetDefaultValue departs from the stored default, or a reader of the
// published pointer would get the wrong value for an adornment.
Value const* ShadowAttribute::LastingDefault(Node const* note) const {
    return note == nullptr || note->IsAdornment() ? nullptr : BasicAttribute::LastingDefault(note);
}

// The target is not owned and is called without a null test, so it must exist and outlive this
// attribute. The default made by the base constructor is not what readers get, as they are passed
// on to the target.
RenamedAndDeprecatedAttribute::RenamedAndDeprecatedAttribute(std::string const& name, Attribute* parent,
                                                             bool editable, Type type, Attribute* target)
    : BasicAttribute(name, parent, editable, type), target_(target) {}

}  // namespace weft
