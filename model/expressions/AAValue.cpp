/*
 * Reads an expression's text value as a number or a date, caches a date for a short time and keeps
 * the last error message. The number and date getters each call Value and convert the text it
 * gives. The cache and the message have locks of their own, so threads sharing an expression can
 * use them at once. A user of the cache asks IsCached before Get, and calls Set when it has read
 * the date afresh.
 */
#include "model/expressions/AAValue.h"

#include <cctype>
#include <cstring>
#include <limits>

#include "model/expressions/MatchList.h"
#include "model/values/NumberText.h"

namespace weft {

namespace {

// How long a date read from a literal text is kept.
constexpr char kDateLifetime[] = "5 minutes";

// Stops at the ends where a plain cast would wrap: 3000000000 gives 2147483647, not a negative
// number.
std::int32_t ClampToInt32(std::int64_t number) {
    if (number > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (number < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(number);
}

// The hexadecimal digits at the start of the text, as an unsigned 32-bit number whose bits are
// answered as a signed one; too many digits give all bits set, as a stream read would.
std::int32_t LeadingHex(std::string_view text) {
    std::uint64_t number = 0;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) break;
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        number = number * 16 + static_cast<std::uint64_t>(digit);
        // Testing after each digit keeps the 64-bit sum from overflowing, since it is at most 32
        // bits wide before the next multiplication.
        if (number > std::numeric_limits<std::uint32_t>::max()) {
            number = std::numeric_limits<std::uint32_t>::max();
            break;
        }
    }
    // "FF" gives 255 and "FFFFFFFF" gives -1. "100000000" passes the limit and gives -1 as well; a
    // text without leading hexadecimal digits gives 0.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
}

}  // namespace

// Only the other cache needs locking, as no other thread can reach the one being made. The lock
// itself is not copied: each cache has its own.
AAValue::DateCache::DateCache(DateCache const& other) {
    std::lock_guard guard(other.lock_);
    valid_ = other.valid_;
    expiry_ = other.expiry_;
    value_ = other.value_;
}

AAValue::DateCache& AAValue::DateCache::operator=(DateCache const& other) {
    if (this == &other) return *this;
    // Both locks are taken together, so two threads assigning a pair of caches to each other
    // cannot deadlock. Self-assignment has to return before this, or the same lock would be taken
    // twice.
    std::scoped_lock guard(lock_, other.lock_);
    valid_ = other.valid_;
    expiry_ = other.expiry_;
    value_ = other.value_;
    return *this;
}

// Expiry clears only the flag and leaves the date. If the time runs out between this call and Get,
// the caller still receives the date last set.
bool AAValue::DateCache::IsCached() {
    std::lock_guard guard(lock_);
    if (!valid_) return false;
    if (STime::Now() > expiry_) {
        valid_ = false;
        return false;
    }
    return true;
}

STime AAValue::DateCache::Get() const {
    std::lock_guard guard(lock_);
    return value_;
}

void AAValue::DateCache::Set(STime const& date) {
    std::lock_guard guard(lock_);
    valid_ = true;
    expiry_ = STime::Now().Add(kDateLifetime);
    value_ = date;
}

double AAValue::GetDouble(Node const* note, MatchList& matches) {
    std::string text = Value(note, matches);
    if (text.empty()) return 0;
    if (text == kTrue) return 1;
    return NumberText::LeadingDouble(text);
}

std::int32_t AAValue::GetNum(Node const* note, MatchList& matches) {
    return NumberFor(Value(note, matches));
}

// A leading "#" chooses hexadecimal: "#10" gives 16 and "10" gives 10. A "#" alone gives 0.
std::int32_t AAValue::NumberFor(std::string const& text) const {
    if (text.empty()) return 0;
    if (text[0] == '#') return LeadingHex(std::string_view(text).substr(1));
    return ClampToInt32(NumberText::LeadingLong(text));
}

STime AAValue::GetDate(Node const* note, MatchList& matches) {
    return STime::For(Value(note, matches), const_cast<Node*>(note));
}

bool AAValue::SingleArgument() const {
    AAValue* argument = GetArgument();
    return argument != nullptr && argument->GetNextArgument() == nullptr;
}

// Tests only which characters stand where: digits, one point, and a minus at the very start.
// "-1.5" passes, "1-5" and "1.2.3" do not. Empty text, "-" and "." pass too, so a caller that
// needs a digit has to ask for it separately.
bool AAValue::IsNumeric(std::string const& text) const {
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c == '-' && i == 0) continue;
        return false;
    }
    return true;
}

// Answers a copy made under the lock, so a message set later by another thread does not change
// what the caller holds.
std::string AAValue::Error() const {
    std::lock_guard guard(errorLock_);
    return error_;
}

void AAValue::SetError(std::string message) const {
    std::lock_guard guard(errorLock_);
    error_ = std::move(message);
}

}  // namespace weft
