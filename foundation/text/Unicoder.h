#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct UConverter;

namespace weft {

// Converts between Unicode text (UTF-16 in the processor's byte order, or UTF-8) and an 8-bit
// encoding. A character the 8-bit side cannot hold makes the whole conversion fail.
class Unicoder {
public:
    enum class Form { UTF16 = 0, UTF8 = 2 };
    enum class Encoding { MacRoman = 0, ISOLatin1 = 513 };

    Unicoder(Form form, Encoding encoding);
    ~Unicoder();
    Unicoder(Unicoder const&) = delete;
    Unicoder& operator=(Unicoder const&) = delete;

    // Unicode text in this converter's form to the 8-bit encoding; empty on any failure.
    std::string FromUnicode(std::string const& text);
    // 8-bit text to Unicode in this converter's form; empty on any failure. Bytes holding more
    // than three zero bytes are taken for little-endian UTF-16 and read through ISO Latin 1.
    std::string ToUnicode(std::string const& bytes);
    void CleanupFromUnicode();
    void CleanupToUnicode();

    static bool SeemsToBeUTF16(std::string const& bytes);
    // The conversion buffer of this thread, at least size bytes, grown with headroom, never shrunk.
    static char* Buffer(std::size_t size);

private:
    struct CloseConverter {
        void operator()(UConverter* converter) const;
    };
    using Converter = std::unique_ptr<UConverter, CloseConverter>;

    Form form_;
    Converter fromUnicode_;
    Converter toUnicode_;
};

}  // namespace weft
