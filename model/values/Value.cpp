/*
 * Supplies the reference count, the fallback conversions and the process-wide shared values that
 * the value kinds build on. The fallbacks lean on one another: the formatted, XML, short and
 * export texts lead back to AsString, truth comes from AsDouble, and comparison goes by the XML
 * text. Overriding one of these therefore also changes the fallbacks that call it.
 */
#include "model/values/Value.h"

#include <glib.h>

#include "foundation/files/SFile.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"
#include "foundation/time/STime.h"
#include "foundation/xml/XMLWriter.h"
#include "model/expressions/Action.h"
#include "model/values/DateValue.h"
#include "model/values/NumberValues.h"
#include "model/values/StringValue.h"

namespace weft {

std::atomic<int> Value::sCount{0};

Value::Value() {
    ++sCount;
}

Value::~Value() {
    --sCount;
}

Value const* Value::Retain() const {
    // Relaxed order is enough, because the caller already reaches the value through a live
    // reference.
    references_.fetch_add(1, std::memory_order_relaxed);
    return this;
}

void Value::Delete() const {
    // fetch_sub answers the count before the subtraction, so 1 means this was the last reference.
    // The acquire-release order makes other threads' earlier uses finish before the destruction.
    if (references_.fetch_sub(1, std::memory_order_acq_rel) <= 1) delete this;
}

Value const* Value::Clone() const {
    // Release hands the new reference to the caller; otherwise the temporary ValueRef would give
    // it back at once.
    return Create(AsString()).Release();
}

std::string Value::AsString() const {
    g_warning("Value::AsString() called for a subtype that cant be a string?");
    return {};
}

std::string Value::AsFormattedString(std::string const&) const {
    return AsString();
}
SRect Value::AsRect() const {
    return SRect(0, 0, 0, 0);
}
long Value::AsLong() const {
    return 0;
}
unsigned long Value::AsUnsignedLong() const {
    return 0;
}
bool Value::AsBoolean() const {
    return AsDouble() != 0;
}
PColor Value::AsColor() const {
    return PColor(0, 0, 0);
}
double Value::AsDouble() const {
    return 0;
}
STime Value::AsTime() const {
    return STime::Never();
}
std::string Value::AsXML() const {
    return AsString();
}
void Value::AppendEscapedXML(std::string& out) const {
    if (XMLIsPlain())
        AppendXML(out);
    else
        XMLWriter::AppendText(out, AsXML());
}
std::string Value::AsShortString() const {
    return AsXML();
}
std::string Value::AsExportString(std::string const&, Colorful const*) const {
    return AsXML();
}
bool Value::AsFile(SFile&) const {
    return false;
}
SFile Value::AsFile() const {
    return SFile::NoFile();
}
std::shared_ptr<Action> Value::AsAgentAction(Hypertext*) const {
    return nullptr;
}
std::string Value::EvaluateFor(Node const*) const {
    return {};
}

int Value::compare(Value const* other) const {
    // Bytes are compared, not numbers, so a text "10" sorts before "9". The other value must not
    // be null.
    int c = AsXML().compare(other->AsXML());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int Value::compare(Value const* other, Transformer const*) const {
    return compare(other);
}

// The shared values start with one reference that is never given back.
Value const* Value::True() {
    // The pointer brings no reference for the caller: ValueRef::Share takes one, while Adopt would
    // later give back the value's own.
    static Value const* const value = new CountedBooleanValue(true);
    return value;
}

Value const* Value::False() {
    static Value const* const value = new CountedBooleanValue(false);
    return value;
}

Value const* Value::One() {
    static Value const* const value = new CountedLongValue(1);
    return value;
}

Value const* Value::Zero() {
    static Value const* const value = new CountedLongValue(0);
    return value;
}

Value const* Value::Never() {
    static Value const* const value = new DateValue(STime::Never());
    return value;
}

Value const* Value::NullStringValue() {
    static Value const* const value = CountedStringValue::Make({});
    return value;
}

}  // namespace weft
