/*
 * Holds a date either as a time known from construction or as a text turned into a time on first
 * need. Conversions that need the time go through AsTime, which calls Resolve first; AsString and
 * AsFormattedString give a kept, non-empty text back in quotes without resolving it. The time and
 * its flag are shared between threads, and the flag is set last, so a reader that sees it set also
 * sees the finished time.
 */
#include "model/values/DateValue.h"

#include <mutex>

#include "model/values/WholeNumber.h"

namespace weft {

DateValue::DateValue(STime const& time) : resolved_(true), time_(time) {}

DateValue::DateValue() : resolved_(false), time_(STime::Never()) {}

namespace {
class DeferredDateValue final : public DateValue {
public:
    explicit DeferredDateValue(std::string text) : text_(std::move(text)) {}

private:
    std::string const* DeferredText() const override { return &text_; }

    std::string const text_;
};
}  // namespace

DateValue* DateValue::Deferred(std::string text) {
    return new DeferredDateValue(std::move(text));
}

// Quotes win over parentheses, and whatever stands outside them is dropped: a text of on "May 1"
// gives May 1.
std::optional<std::string_view> DateValue::DeferredPart(std::string_view text) {
    auto const firstQuote = text.find('"');
    if (firstQuote != std::string_view::npos) {
        auto const lastQuote = text.rfind('"');
        // A lone quote gives an empty text rather than none, so the date still counts as deferred.
        if (lastQuote == firstQuote) return std::string_view();
        return text.substr(firstQuote + 1, lastQuote - firstQuote - 1);
    }
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') return text.substr(1, text.size() - 2);
    return std::nullopt;
}

// A quoted date may hold another (""""): the quotes are peeled here rather than by resolving
// one deferred date inside another, and the text is read before the lock is taken, so the lock
// is never held while anything else runs. Deferred dates are rare, so one lock serves them all.
void DateValue::Resolve() const {
    if (resolved_.load(std::memory_order_acquire)) return;
    // Only a deferred date gets this far, since the constructor from a time sets the flag, so the
    // pointer is not null here.
    std::string_view text = *DeferredText();
    while (auto inner = DeferredPart(text)) text = *inner;
    STime const time = Value::ForDate(std::string(text))->AsTime();
    static std::mutex lock;
    std::lock_guard guard(lock);
    // Two threads may both have read the text; the second to get the lock leaves the stored time
    // alone, because others may already be reading it without the lock.
    if (resolved_.load(std::memory_order_relaxed)) return;
    time_ = time;
    resolved_.store(true, std::memory_order_release);
}

std::string const* DateValue::ShownText() const {
    std::string const* text = DeferredText();
    // An empty text counts as nothing to show, so the callers fall back to the time.
    return text != nullptr && !text->empty() ? text : nullptr;
}

std::string DateValue::AsString() const {
    if (std::string const* text = ShownText()) return '"' + *text + '"';
    return AsTime().AsString();
}

std::string DateValue::AsFormattedString(std::string const& format) const {
    if (std::string const* text = ShownText()) return '"' + *text + '"';
    return AsTime().AsExportString(format);
}

long DateValue::AsLong() const {
    return WholeNumber<long>(AsTime().SecondsSince1970());
}

double DateValue::AsDouble() const {
    return AsTime().SecondsSince1970();
}

STime DateValue::AsTime() const {
    Resolve();
    return time_;
}

std::string DateValue::AsXML() const {
    std::string text;
    AppendXML(text);
    return text;
}

void DateValue::AppendXML(std::string& out) const {
    STime time = AsTime();
    if (time.IsNever())
        out += STime::never;
    else
        time.AppendISO8601DateString(out);
}

std::string DateValue::AsShortString() const {
    return AsTime().AsShortString();
}

std::string DateValue::AsExportString(std::string const& format, Colorful const*) const {
    return AsTime().AsExportString(format);
}

int DateValue::compare(Value const* other) const {
    STime t = AsTime();
    STime u = other->AsTime();
    if (t == u) return 0;
    // A date that is never sorts after a real one.
    if (u.IsNever()) return -1;
    if (t.IsNever()) return 1;
    return t > u ? 1 : -1;
}

bool DateValue::equal(Value const* other) const {
    // Uses SameDayAs where compare uses ==, so do not take a nonzero compare to mean unequal.
    return AsTime().SameDayAs(other->AsTime());
}

}  // namespace weft
