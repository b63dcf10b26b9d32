#pragma once

#include <cstddef>

#include "model/expressions/AAValue.h"

namespace weft {

// A match group, a dollar sign and its index: the group recorded by this evaluation's pattern
// tests, or its own text while there is no such group.
class AAMatchValue : public AAValue {
public:
    explicit AAMatchValue(std::string text);

    std::string Value(Node const* note, MatchList& matches) override;

private:
    std::size_t const index_;
};

}  // namespace weft
