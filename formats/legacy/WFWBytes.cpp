/*
 * Gives bounds-checked big-endian reads over a borrowed view of bytes. The typed reads go through
 * Need, which tests the range with Has and records a failure with Fail, so a caller can read
 * several fields and ask Failed once afterwards.
 */
#include "formats/legacy/WFWBytes.h"

namespace weft {

void WFWBytes::Fail(std::string const& message) {
    if (error_.empty()) error_ = message;
}

bool WFWBytes::Has(std::uint64_t offset, std::uint64_t length) const {
    // The offset is tested first so that the subtraction cannot wrap. With 100 bytes, offset 90
    // and length 20, the test is 20 <= 10 and fails.
    return offset <= bytes_.size() && length <= bytes_.size() - offset;
}

bool WFWBytes::Need(std::uint64_t offset, std::uint64_t length, char const* what) {
    if (Has(offset, length)) return true;
    Fail(std::string("The document is damaged: the file ends inside ") + what + ".");
    return false;
}

std::uint8_t WFWBytes::Byte(std::uint64_t offset, char const* what) {
    if (!Need(offset, 1, what)) return 0;
    return static_cast<std::uint8_t>(bytes_[offset]);
}

std::uint16_t WFWBytes::Short(std::uint64_t offset, char const* what) {
    if (!Need(offset, 2, what)) return 0;
    auto const* p = reinterpret_cast<unsigned char const*>(bytes_.data() + offset);
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

std::uint32_t WFWBytes::Long(std::uint64_t offset, char const* what) {
    if (!Need(offset, 4, what)) return 0;
    // Unsigned bytes keep values from 0x80 up from being sign-extended, and each is widened before
    // its shift so that a high first byte does not land in an int's sign bit.
    auto const* p = reinterpret_cast<unsigned char const*>(bytes_.data() + offset);
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

float WFWBytes::Fixed(std::uint64_t offset, char const* what) {
    // The signed cast makes the upper half negative: 0xFFFF8000 is -32768, which gives -0.5.
    return static_cast<float>(static_cast<std::int32_t>(Long(offset, what))) / 65536.0f;
}

std::string_view WFWBytes::Span(std::uint64_t offset, std::uint64_t length, char const* what) {
    if (!Need(offset, length, what)) return {};
    return bytes_.substr(offset, length);
}

}  // namespace weft
