#pragma once

#include <string>

namespace weft {

// The truth of a text as every test of the action language reads it.
class LogicalResult {
public:
    LogicalResult() = default;
    explicit LogicalResult(bool value) : value_(value) {}
    explicit LogicalResult(std::string const& text);
    // Without this a literal text would be taken as a pointer, and so as true.
    explicit LogicalResult(char const* text) : LogicalResult(std::string(text)) {}
    virtual ~LogicalResult() = default;

    virtual bool IsTrue() const { return value_; }
    virtual bool IsFalse() const { return !value_; }
    // "true" or "false", for display.
    virtual std::string ToKeyword() const { return value_ ? "true" : "false"; }
    // The language's own truth texts: "true" and the empty text.
    virtual std::string ToString() const { return value_ ? "true" : ""; }

private:
    bool value_ = false;
};

}  // namespace weft
