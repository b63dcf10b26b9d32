/*
 * Clones a value for one scope; the destructor moves it to the note's DeleteValue, or, without a
 * note, leaves the ValueRef member to drop the reference.
 */
#include "model/values/StValue.h"

#include "model/nodes/Node.h"

namespace weft {

StValue::StValue(Value const* value, Node const* note)
    : value_(value ? ValueRef::Adopt(value->Clone()) : ValueRef()), note_(note) {}

StValue::~StValue() {
    if (value_ && note_) note_->DeleteValue(std::move(value_));
}

int StValue::compare(Value const* other) const {
    return value_ && other ? value_->compare(other) : 0;
}

int StValue::compare(Value const* other, Transformer const* transformer) const {
    return value_ && other ? value_->compare(other, transformer) : 0;
}

}  // namespace weft
