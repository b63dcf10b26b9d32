/*
 * Keeps a text range as start and length, deriving the end, and merges ranges that overlap or
 * touch.
 */
#include "model/links/TextSpan.h"

#include <algorithm>

namespace weft {

void TextSpan::Set(int start, unsigned length, bool flag) {
    start_ = start;
    length_ = length;
    flag_ = flag;
}

void TextSpan::SetEnd(int end) {
    length_ = end > start_ ? static_cast<unsigned>(end - start_) : 0;
}

bool TextSpan::Overlaps(TextSpan const& other) const {
    // Both tests include equality, so 0 to 5 and 5 to 8 overlap and Add makes them 0 to 8.
    return other.End() >= Start() && End() >= other.Start();
}

bool TextSpan::Add(TextSpan const& other) {
    if (!Overlaps(other)) return false;
    int start = std::min(Start(), other.Start());
    int end = std::max(End(), other.End());
    Set(start, static_cast<unsigned>(end - start), flag_ || other.GetFlag());
    return true;
}

}  // namespace weft
