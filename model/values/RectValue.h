/*
 * Wraps a rectangle, fixed after construction, as a value with a text form and an order taken from
 * its four sides.
 */
#pragma once

#include "foundation/graphics/SRect.h"
#include "model/values/Value.h"

namespace weft {

class RectValue : public Value {
public:
    explicit RectValue(SRect const& rect) : rect_(rect) {}

    std::string AsString() const override;
    SRect AsRect() const override { return rect_; }
    using Value::compare;
    int compare(Value const* other) const override;

private:
    SRect const rect_;
};

}  // namespace weft
