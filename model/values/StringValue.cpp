/*
 * Builds a text value with its characters right behind the object in one block, and answers
 * number, truth, action and expression requests from that text. What the text compiles to is
 * cached on demand. Once a value can be shared, its cache is reached under CacheLock, which is let
 * go before anything is compiled, parsed or evaluated.
 */
#include "model/values/StringValue.h"

#include <cstdint>
#include <cstring>

#include "foundation/transformers/Transformer.h"
#include "foundation/xml/XMLWriter.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/values/NumberText.h"

namespace weft {

namespace {

int Sign(int c) {
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace

// Must be constructed in a block with room for the text after the object, as MakeWith allocates.
StringValue::StringValue(std::string_view text) noexcept : size_(static_cast<std::uint32_t>(text.size())) {
    if (!text.empty()) std::memcpy(reinterpret_cast<char*>(this + 1), text.data(), text.size());
}

StringValue::~StringValue() = default;

void StringValue::operator delete(StringValue* value, std::destroying_delete_t) noexcept {
    // The size is read before the destructor ends the object: a 5-byte text gives
    // sizeof(StringValue) + 5, the figure MakeWith asked for.
    std::size_t const bytes = sizeof(StringValue) + value->size_;
    value->~StringValue();
    SmallBlocks::Free(value, bytes);
}

ValueRef StringValue::CreateFor(std::string const& text) {
    if (text.empty()) return ValueRef::Adopt(NullStringValue()->Clone());
    return ValueRef::Adopt(Make(text));
}

Value const* StringValue::Clone() const {
    StringValue* copy = Make(Text());
    std::lock_guard guard(CacheLock());
    // The copy is still unknown to other threads, so its cache is filled without its own lock.
    // Taking that lock too could hang, as both values may map to the same one.
    if (compiled_ && compiled_->action) copy->Cache().action = compiled_->action;
    return copy;
}

std::mutex& StringValue::CacheLock() const {
    static std::mutex locks[64];
    // With an alignment of 8, addresses 0x1000 and 0x1200 both pick lock 0.
    return locks[(reinterpret_cast<std::uintptr_t>(this) / alignof(StringValue)) % 64];
}

StringValue::Compiled& StringValue::Cache() const {
    if (!compiled_) compiled_ = std::make_unique<Compiled>();
    return *compiled_;
}

void StringValue::AppendEscapedXML(std::string& out) const {
    XMLWriter::AppendText(out, Text());
}

long StringValue::AsLong() const {
    return NumberText::LeadingLong(Text());
}

unsigned long StringValue::AsUnsignedLong() const {
    std::int64_t number = NumberText::LeadingLong(Text());
    return number < 0 ? 0 : static_cast<unsigned long>(number);
}

bool StringValue::AsBoolean() const {
    // Only these exact texts are false; "False" and "0.0" are true.
    return !(Text().empty() || Text() == "false" || Text() == "0");
}

double StringValue::AsDouble() const {
    return NumberText::LeadingDouble(Text());
}

std::shared_ptr<Action> StringValue::AsAgentAction(Hypertext*) const {
    {
        std::lock_guard guard(CacheLock());
        if (compiled_ && compiled_->action) return compiled_->action;
    }
    std::shared_ptr<Action> action = Action::Create(AsString());
    std::lock_guard guard(CacheLock());
    std::shared_ptr<Action>& kept = Cache().action;
    if (!kept) kept = std::move(action);  // another thread may have compiled it meanwhile
    return kept;
}

// The evaluation may read other notes and their values, so it runs without this value's lock:
// the parsed tree is taken out while it is used (another thread meanwhile parses its own) and
// put back afterwards.
std::string StringValue::EvaluateFor(Node const* note) const {
    std::unique_ptr<AAValue> expression;
    {
        std::lock_guard guard(CacheLock());
        if (compiled_) expression = std::move(compiled_->expression);
    }
    if (!expression) {
        try {
            expression = Action::Parse(AsString(), false);
        } catch (...) {
            // A failed parse answers the empty text and caches nothing, so the next call parses
            // again.
            expression.reset();
        }
        if (!expression) return {};
    }
    std::string result;
    try {
        MatchList matches;
        result = expression->Value(note, matches);
    } catch (...) {
        result = "syntax error";
    }
    std::lock_guard guard(CacheLock());
    std::unique_ptr<AAValue>& kept = Cache().expression;
    // If another thread has put its tree back first, this one is dropped on return, after the lock
    // is released.
    if (!kept) kept = std::move(expression);
    return result;
}

int StringValue::compare(Value const* other, Transformer const* transformer) const {
    if (transformer == nullptr) return compare(other);
    std::string a = AsXML();
    std::string b = other->AsXML();
    std::string da = (*transformer)(a);
    std::string db = (*transformer)(b);
    if (da != db) {
        // A text whose transformed form is empty sorts last; equal forms fall back to the
        // untransformed texts.
        if (da.empty()) return 1;
        if (db.empty()) return -1;
        int c = da.compare(db);
        if (c != 0) return Sign(c);
    }
    return Sign(a.compare(b));
}

}  // namespace weft
