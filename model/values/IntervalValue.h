/*
 * Wraps a duration that stays fixed after construction and answers it as text, as exact seconds or
 * as rounded whole seconds, with the same text serving as XML.
 */
#pragma once

#include "foundation/time/STimeInterval.h"
#include "model/values/Value.h"

namespace weft {

// A signed duration in seconds.
class IntervalValue : public Value {
public:
    explicit IntervalValue(STimeInterval const& interval) : interval_(interval) {}

    // Makes a new object instead of retaining this one.
    Value const* Clone() const override;
    std::string AsString() const override { return interval_.ToString(); }
    long AsLong() const override;
    double AsDouble() const override { return interval_.Seconds(); }
    std::string AsXML() const override { return AsString(); }
    using Value::compare;
    int compare(Value const* other) const override;

private:
    STimeInterval const interval_;
};

}  // namespace weft
