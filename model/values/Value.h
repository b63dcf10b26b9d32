#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "model/values/SmallBlocks.h"

namespace weft {

class Action;
class Colorful;
class Hypertext;
class Node;
class PColor;
class SFile;
class SRect;
class STime;
class STimeInterval;
class Transformer;
class UnicodeString;
class ValueRef;

// One attribute value. Values never change after they are made and are reference-counted:
// Clone hands out another reference (the counted kinds) or a fresh copy (the others), and
// Delete gives one reference back; the last one frees the value. Callers usually hold values
// through ValueRef, which does the counting for them.
class Value {
public:
    // Tags of the older stored forms, compared with the first word of a text.
    static constexpr char kRectangleTag[] = "Rect[";
    static constexpr char kDateTag[] = "Date[";
    static constexpr char kColorTag[] = "Color[";
    static constexpr char kDoubleTag[] = "Double[";
    static constexpr char kIntegerTag[] = "Long[";

    Value(Value const&) = delete;
    Value& operator=(Value const&) = delete;
    // Kept in the model's small blocks; the virtual destructor passes the real size back.
    static void* operator new(std::size_t bytes) { return SmallBlocks::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { SmallBlocks::Free(block, bytes); }

    virtual Value const* Clone() const;
    virtual void Delete() const;
    virtual std::string AsString() const;
    virtual std::string AsFormattedString(std::string const& format) const;
    virtual SRect AsRect() const;
    virtual long AsLong() const;
    virtual unsigned long AsUnsignedLong() const;
    virtual bool AsBoolean() const;
    virtual PColor AsColor() const;
    virtual double AsDouble() const;
    virtual STime AsTime() const;
    virtual std::string AsXML() const;
    // The XML text, added to the end of out.
    virtual void AppendXML(std::string& out) const { out += AsXML(); }
    // Whether the XML text never holds a byte that needs escaping, so it can be written as it is.
    virtual bool XMLIsPlain() const { return false; }
    // The XML text escaped as an element's text, added to the end of out.
    virtual void AppendEscapedXML(std::string& out) const;
    virtual std::string AsShortString() const;
    virtual std::string AsExportString(std::string const& format, Colorful const* colours) const;
    virtual bool AsFile(SFile& out) const;
    virtual SFile AsFile() const;
    // The compiled action of the text; shared with the value's clones.
    virtual std::shared_ptr<Action> AsAgentAction(Hypertext* document) const;
    virtual std::string EvaluateFor(Node const* note) const;
    // Negative, zero or positive as this value sorts before, with or after the other.
    virtual int compare(Value const* other) const;
    virtual int compare(Value const* other, Transformer const* transformer) const;
    int compare(Value const& other) const { return compare(&other); }
    virtual bool equal(Value const& other) const { return equal(&other); }
    virtual bool equal(Value const* other) const { return compare(other) == 0; }

    // The shared values; each lives for the whole process.
    static Value const* True();
    static Value const* False();
    static Value const* One();
    static Value const* Zero();
    static Value const* Never();
    static Value const* NullStringValue();

    // Number of values alive.
    static int Count() { return sCount.load(); }

    // Typed reader: a value of the attribute type code from its stored text.
    static ValueRef Create(int type, std::string const& text);
    static ValueRef Create(int type, UnicodeString const& text);
    // Untyped reader: recognises the tagged forms by their first word.
    static ValueRef Create(std::string const& text);
    static ValueRef ForString(std::string const& text);
    static ValueRef ForAction(std::string const& text);
    static ValueRef ForBoolean(bool flag);
    static ValueRef ForInt(std::int64_t number);
    static ValueRef ForInt(std::string const& text);
    static ValueRef ForUnsigned(std::uint32_t number);
    static ValueRef ForUnsigned(std::string const& text);
    static ValueRef ForDouble(double number);
    static ValueRef ForDouble(std::string const& text);
    static ValueRef ForColor(std::string const& text);
    static ValueRef ForColor(PColor const& colour);
    static ValueRef ForDate(std::string const& text);
    static ValueRef ForDate(STime const& time);
    static ValueRef ForDate(std::uint32_t secondsSince1970);
    static ValueRef ForToday();
    static ValueRef ForRectangle(SRect const& rect);
    static ValueRef ForFile(std::string const& text);
    static ValueRef ForFile(UnicodeString const& text);
    static ValueRef ForFile(SFile const& file);
    static ValueRef ForInterval(std::string const& text);
    static ValueRef ForInterval(STimeInterval const& interval);
    static STime AddTime(STime const& time, std::string const& text);
    // The type code an older tagged text implies: 5 date, 1 colour, 2 number, 0 otherwise.
    static int OldTypeTag(std::string const& text);

protected:
    Value();
    virtual ~Value();

    // Raises the count; the counted kinds answer themselves from Clone this way.
    Value const* Retain() const;

private:
    friend class ValueRef;

    mutable std::atomic<int> references_{1};
    static std::atomic<int> sCount;
};

// A counted handle on a value: copying takes a reference, destruction gives it back.
class ValueRef {
public:
    ValueRef() = default;
    ValueRef(std::nullptr_t) {}
    // Takes over one reference the caller holds (from Clone or a constructor).
    static ValueRef Adopt(Value const* value) {
        ValueRef ref;
        ref.value_ = value;
        return ref;
    }
    // Takes a new reference on a value someone else holds.
    static ValueRef Share(Value const* value) { return Adopt(value ? value->Retain() : nullptr); }

    ValueRef(ValueRef const& other) : value_(other.value_ ? other.value_->Retain() : nullptr) {}
    ValueRef(ValueRef&& other) noexcept : value_(other.value_) { other.value_ = nullptr; }
    ValueRef& operator=(ValueRef other) noexcept {
        std::swap(value_, other.value_);
        return *this;
    }
    ~ValueRef() {
        if (value_) value_->Delete();
    }

    Value const* get() const { return value_; }
    Value const* operator->() const { return value_; }
    Value const& operator*() const { return *value_; }
    explicit operator bool() const { return value_ != nullptr; }
    bool operator==(ValueRef const& other) const { return value_ == other.value_; }
    // Hands the reference over to the caller, who gives it back with Delete.
    Value const* Release() {
        Value const* value = value_;
        value_ = nullptr;
        return value;
    }

private:
    Value const* value_ = nullptr;
};

}  // namespace weft
