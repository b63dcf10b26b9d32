// Reads arbitrary bytes as stored value text of every type and through the untyped reader,
// then asks each value for all its text forms and conversions. The first byte picks the type.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/files/SFile.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"
#include "foundation/time/STime.h"
#include "model/values/Value.h"

namespace {

void Exercise(weft::Value const* value) {
    (void)value->AsString();
    (void)value->AsXML();
    (void)value->AsShortString();
    (void)value->AsFormattedString("%Y");
    (void)value->AsExportString("%d", nullptr);
    (void)value->AsLong();
    (void)value->AsUnsignedLong();
    (void)value->AsDouble();
    (void)value->AsBoolean();
    (void)value->AsRect();
    (void)value->AsColor();
    (void)value->AsTime();
    (void)value->compare(value);
    weft::ValueRef clone = weft::ValueRef::Adopt(value->Clone());
    (void)clone->compare(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    int type = data[0] % 14;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (type == 3) return 0;  // file values would touch the file system
    weft::ValueRef typed = weft::Value::Create(type, text);
    Exercise(typed.get());
    // A stored form reads back to the same value (sets, dates and untyped text have quirks
    // of their own and are left out).
    std::string stored = typed->AsXML();
    weft::ValueRef back = weft::Value::Create(type, stored);
    if (type == 2) {
        double x = typed->AsDouble();
        if (std::isfinite(x) && back->AsXML() != stored && back->AsDouble() != x) std::abort();
    } else if (type != 5 && type != 8 && type < 13 && back->AsXML() != stored) {
        std::abort();
    }
    Exercise(weft::Value::Create(text).get());
    return 0;
}
