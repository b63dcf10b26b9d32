#pragma once

#include <atomic>
#include <optional>
#include <string_view>

#include "foundation/time/STime.h"
#include "model/values/Value.h"

namespace weft {

// A date, shared by reference. A date made from quoted or parenthesised text keeps the text
// and is read by the date translator once, on first use.
class DateValue : public Value {
public:
    explicit DateValue(STime const& time);
    // A deferred date of the text.
    static DateValue* Deferred(std::string text);
    // What a quoted or parenthesised date text is read from later: the text between its first
    // and last quote, or inside its parentheses; none for a text read at once.
    static std::optional<std::string_view> DeferredPart(std::string_view text);

    Value const* Clone() const override { return Retain(); }
    std::string AsString() const override;
    std::string AsFormattedString(std::string const& format) const override;
    long AsLong() const override;
    double AsDouble() const override;
    STime AsTime() const override;
    std::string AsXML() const override;
    void AppendXML(std::string& out) const override;
    bool XMLIsPlain() const override { return true; }
    std::string AsShortString() const override;
    std::string AsExportString(std::string const& format, Colorful const* colours) const override;
    using Value::compare;
    int compare(Value const* other) const override;
    using Value::equal;
    bool equal(Value const* other) const override;

protected:
    // A deferred date, whose text the subclass keeps.
    DateValue();

private:
    // The text a deferred date is read from; none for a date made from a time, which is most
    // of them, so they do not carry an empty text.
    virtual std::string const* DeferredText() const { return nullptr; }
    // Reads the deferred text once.
    void Resolve() const;
    // The deferred text when there is one to show.
    std::string const* ShownText() const;

    // Set once the time is known; a date made from a time is known from the start.
    mutable std::atomic<bool> resolved_;
    mutable STime time_;
};

}  // namespace weft
