#pragma once

#include "model/values/Value.h"

namespace weft {

class Node;

// A private copy of a value for a note, given back through the note's document at the end
// of the scope.
class StValue {
public:
    StValue(Value const* value, Node const* note);
    virtual ~StValue();
    StValue(StValue const&) = delete;
    StValue& operator=(StValue const&) = delete;

    virtual Value const* Get() const { return value_.get(); }
    // The held value's comparison; 0 when nothing is held.
    virtual int compare(Value const* other) const;
    virtual int compare(Value const* other, Transformer const* transformer) const;

private:
    ValueRef value_;
    Node const* note_;
};

}  // namespace weft
