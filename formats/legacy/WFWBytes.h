#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace weft {

// Big-endian reads from the bytes of a legacy document, each checked against their end. A read
// that does not fit answers 0 (or nothing) and marks the reader failed with a message naming
// what was being read; later reads keep the first message.
class WFWBytes {
public:
    explicit WFWBytes(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }
    bool Failed() const { return !error_.empty(); }
    std::string const& ErrorMessage() const { return error_; }
    // Records a failure found by the caller; the first one stays.
    void Fail(std::string const& message);

    // Whether length bytes from offset lie within the bytes; offsets are 64-bit, so sums of
    // stored 32-bit fields never wrap.
    bool Has(std::uint64_t offset, std::uint64_t length) const;
    // As Has, and marks the reader failed when they do not, naming what.
    bool Need(std::uint64_t offset, std::uint64_t length, char const* what);

    std::uint8_t Byte(std::uint64_t offset, char const* what);
    std::uint16_t Short(std::uint64_t offset, char const* what);
    std::uint32_t Long(std::uint64_t offset, char const* what);
    // A 16.16 fixed-point number, at single precision as the format's positions are.
    float Fixed(std::uint64_t offset, char const* what);
    std::string_view Span(std::uint64_t offset, std::uint64_t length, char const* what);

private:
    std::string_view bytes_;
    std::string error_;
};

}  // namespace weft
