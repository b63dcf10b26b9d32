#pragma once

#include <cstdint>

#include "language/nodes/AAStringValue.h"

namespace weft {

// A number written in the expression; its whole-number reading is taken once.
class AANumber : public AAStringValue {
public:
    explicit AANumber(std::string text);

    int ResultType(Node const* note, MatchList& matches) const override;
    bool SettlesType() const override { return true; }
    // The text as a whole number: hexadecimal after a "#", else its leading decimal integer.
    std::int32_t GetNum(Node const* note, MatchList& matches) override { return number_; }

private:
    // Read when the node is made, so evaluations on several threads share it without a lock.
    std::int32_t const number_;
};

}  // namespace weft
