#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>

#include "model/values/Value.h"

namespace weft {

class AAValue;

// A text value. It compiles its text as an action on first use and parses it as an
// expression on first evaluation; a clone shares the compiled action. The text follows the
// value in the same block, so a note's texts take no block of their own.
class StringValue : public Value {
public:
    static StringValue* Make(std::string_view text) { return MakeWith<StringValue>(text); }
    // Frees the value with the text that follows it.
    static void operator delete(StringValue* value, std::destroying_delete_t) noexcept;

    // The shared empty value for the empty text, otherwise a new value.
    static ValueRef CreateFor(std::string const& text);

    Value const* Clone() const override;
    std::string AsString() const override { return std::string(Text()); }
    // Escaped straight from the text, without a copy of it.
    void AppendEscapedXML(std::string& out) const override;
    long AsLong() const override;
    unsigned long AsUnsignedLong() const override;
    bool AsBoolean() const override;
    double AsDouble() const override;
    std::shared_ptr<Action> AsAgentAction(Hypertext* document) const override;
    std::string EvaluateFor(Node const* note) const override;
    using Value::compare;
    int compare(Value const* other, Transformer const* transformer) const override;
    // The text itself, as AsString and AsXML answer it, without a copy; it lives as long as the value.
    std::string_view Text() const { return {reinterpret_cast<char const*>(this + 1), size_}; }

protected:
    explicit StringValue(std::string_view text) noexcept;
    ~StringValue() override;

    template <typename Kind>
    static Kind* MakeWith(std::string_view text) {
        static_assert(sizeof(Kind) == sizeof(StringValue), "the text must follow the value");
        return ::new (SmallBlocks::Allocate(sizeof(Kind) + text.size())) Kind(text);
    }

private:
    // What the text compiles to, made on first need: few values are ever run.
    struct Compiled {
        // Shared with the clones; the action goes with its last holder.
        std::shared_ptr<Action> action;
        // Lent to one evaluation at a time; see EvaluateFor.
        std::unique_ptr<AAValue> expression;
    };
    // One of a few locks shared by all string values, so a value does not carry a mutex; it
    // is never held while compiling or evaluating, so two values sharing one cannot deadlock.
    std::mutex& CacheLock() const;
    Compiled& Cache() const;

    // The size comes first so it fills the room the base leaves after its count: a value then
    // takes 24 bytes before its text, not 32.
    std::uint32_t const size_;
    mutable std::unique_ptr<Compiled> compiled_;
};

// A string value shared by reference: Clone answers the same object.
class CountedStringValue : public StringValue {
public:
    static CountedStringValue* Make(std::string_view text) { return MakeWith<CountedStringValue>(text); }
    Value const* Clone() const override { return Retain(); }

private:
    friend class StringValue;
    explicit CountedStringValue(std::string_view text) noexcept : StringValue(text) {}
};

}  // namespace weft
