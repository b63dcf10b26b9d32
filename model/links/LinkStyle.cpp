#include "model/links/LinkStyle.h"

namespace weft {

void LinkStyle::Set(bool on, unsigned bit) {
    if (on)
        bits_ |= static_cast<int>(bit);
    else
        bits_ &= ~static_cast<int>(bit);
}

// Legacy documents stored one code per style; later styles are bits.
void LinkStyle::Initialize() {
    switch (bits_) {
        case 1:
            bits_ = kLinear;
            break;
        case 2:
            bits_ = kCurved;
            break;
        case 3:
            bits_ = kBold | kLinear;
            break;
        case 4:
            bits_ = kBold | kCurved;
            break;
        default:
            break;
    }
}

}  // namespace weft
