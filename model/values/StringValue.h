#pragma once

#include <memory>
#include <mutex>

#include "model/values/Value.h"

namespace weft {

class AAValue;

// A text value. It compiles its text as an action on first use and parses it as an
// expression on first evaluation; a clone shares the compiled action.
class StringValue : public Value {
public:
    explicit StringValue(std::string text);

    // The shared empty value for the empty text, otherwise a new value.
    static ValueRef CreateFor(std::string const& text);

    Value const* Clone() const override;
    std::string AsString() const override { return text_; }
    long AsLong() const override;
    unsigned long AsUnsignedLong() const override;
    bool AsBoolean() const override;
    double AsDouble() const override;
    std::shared_ptr<Action> AsAgentAction(Hypertext* document) const override;
    std::string EvaluateFor(Node const* note) const override;
    using Value::compare;
    int compare(Value const* other, Transformer const* transformer) const override;

protected:
    ~StringValue() override;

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

    std::string const text_;
    mutable std::unique_ptr<Compiled> compiled_;
};

// A string value shared by reference: Clone answers the same object.
class CountedStringValue : public StringValue {
public:
    explicit CountedStringValue(std::string text) : StringValue(std::move(text)) {}
    Value const* Clone() const override { return Retain(); }
};

}  // namespace weft
