#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "model/attributes/Attribute.h"

namespace weft {

// A stored attribute: a note's own value, else the nearest prototype's, else the default.
class BasicAttribute : public Attribute {
public:
    BasicAttribute(std::string const& name, Attribute* parent, bool editable, Type type);

    ValueRef ValueFor(Node const* note) const override;
    ValueRef ImmediateValue(Node const* note) const override;
    // Only a plain stored attribute answers: a kind of its own finds its values otherwise.
    using Attribute::Look;
    Value const* Look(NoteHold const& hold) const override;
    void Set(Node* note, ValueRef value) const override;
    void Remove(Node* note) const override;
    using Attribute::SetDefault;
    void SetDefault(ValueRef value) override;
    ValueRef GetDefaultValue(Node const* note) const override { return GetTheDefaultValue(); }
    ValueRef GetTheDefaultValue() const override;
    Value const* LastingDefault(Node const* note) const override {
        return published_.load(std::memory_order_acquire);
    }
    void NewlyCreated(Node* note) override;

protected:
    // False while the stored default is "never"; a subclass whose default is kept elsewhere
    // answers true, and its default is looked at itself.
    bool MayDateNewNotes() const override { return datedDefault_.load(std::memory_order_acquire); }

private:
    // Sequential numbering changes the default while other threads read it.
    mutable std::mutex defaultLock_;
    ValueRef default_;
    // The default as readers take it without the lock, for every note of every agent pass;
    // null while the attribute numbers notes in sequence, whose default moves with every note
    // made. Every default published here is kept until the attribute goes, so no reader's copy
    // is taken of a freed value.
    std::atomic<Value const*> published_{nullptr};
    std::vector<ValueRef> kept_;
    // Whether default_ reads as a date other than "never"; written under the lock.
    std::atomic<bool> datedDefault_{false};
};

// A stored attribute that notes cannot write.
class ReadOnlyAttribute : public BasicAttribute {
public:
    using BasicAttribute::BasicAttribute;
    void Set(Node* note, ValueRef value) const override {}
    void Remove(Node* note) const override {}
};

// The placeholder that stands for every unknown name: not valid, not editable, a string.
class NullAttribute : public ReadOnlyAttribute {
public:
    NullAttribute(std::string const& name, Attribute* parent)
        : ReadOnlyAttribute(name, parent, false, kString) {}
    bool IsValid() const override { return false; }
};

// Defaults to false for adornments and to its stored default for every other note.
class ShadowAttribute : public BasicAttribute {
public:
    using BasicAttribute::BasicAttribute;
    ValueRef GetDefaultValue(Node const* note) const override;
    Value const* LastingDefault(Node const* note) const override;
};

// An old name that reads and writes the values and default of the attribute it stands for.
class RenamedAndDeprecatedAttribute : public BasicAttribute {
public:
    RenamedAndDeprecatedAttribute(std::string const& name, Attribute* parent, bool editable, Type type,
                                  Attribute* target);

    ValueRef ValueFor(Node const* note) const override { return target_->ValueFor(note); }
    ValueRef ImmediateValue(Node const* note) const override { return target_->ImmediateValue(note); }
    void Set(Node* note, ValueRef value) const override { target_->Set(note, std::move(value)); }
    void Remove(Node* note) const override { target_->Remove(note); }
    using Attribute::SetDefault;
    void SetDefault(ValueRef value) override { target_->SetDefault(std::move(value)); }
    ValueRef GetDefaultValue(Node const* note) const override { return target_->GetDefaultValue(note); }
    ValueRef GetTheDefaultValue() const override { return target_->GetTheDefaultValue(); }
    Value const* LastingDefault(Node const* note) const override { return target_->LastingDefault(note); }

protected:
    bool MayDateNewNotes() const override { return true; }

private:
    Attribute* target_;
};

}  // namespace weft
