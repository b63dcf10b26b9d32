/*
 * Decodes text in numbered Windows and Mac code pages to UTF-8 through iconv. Decode asks
 * ConverterFor for the page's converter, which is opened on first use and stays in the map as long
 * as the decoder, so switching back and forth between pages does not reopen it. CodePageOfCharset
 * is a separate lookup that touches no converter; its result may be 0, which a caller has to
 * replace by a real page before decoding.
 */
#include "foundation/richtext/CodePages.h"

#include <iconv.h>

#include <cerrno>

namespace weft::platform {

namespace {

// The Mac pages and UTF-8 need iconv's own names; other numbers are spelled out, so 1252 becomes
// "CP1252".
std::string IconvName(int codePage) {
    switch (codePage) {
        case 10000:
            return "MACINTOSH";
        case 10001:
            return "CP932";
        case 10006:
            return "MACGREEK";
        case 10007:
            return "MACCYRILLIC";
        case 10029:
            return "MACCENTRALEUROPE";
        case 10081:
            return "MACTURKISH";
        case 65001:
            return "UTF-8";
        default:
            return "CP" + std::to_string(codePage);
    }
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

struct CodePageDecoder::Converter {
    iconv_t handle = reinterpret_cast<iconv_t>(-1);

    explicit Converter(int codePage) {
        handle = iconv_open("UTF-8", IconvName(codePage).c_str());
        // A page iconv does not know is read as CP1252. If that fails too, the handle keeps
        // iconv_open's error value, which Usable tests and the destructor must not close.
        if (!Usable()) handle = iconv_open("UTF-8", "CP1252");
    }
    ~Converter() {
        if (Usable()) iconv_close(handle);
    }
    bool Usable() const { return handle != reinterpret_cast<iconv_t>(-1); }
};

CodePageDecoder::CodePageDecoder() = default;
CodePageDecoder::~CodePageDecoder() = default;

CodePageDecoder::Converter& CodePageDecoder::ConverterFor(int codePage) {
    auto& converter = converters_[codePage];
    if (!converter) converter = std::make_unique<Converter>(codePage);
    return *converter;
}

std::string CodePageDecoder::Decode(int codePage, std::string_view bytes) {
    std::string out;
    Converter& converter = ConverterFor(codePage);
    if (!converter.Usable()) {
        // Without a converter only ASCII survives; each other byte becomes one U+FFFD.
        for (const char c : bytes) static_cast<unsigned char>(c) < 0x80 ? out += c : out += kReplacement;
        return out;
    }
    // The converter is shared by successive calls, so shift state left by an earlier text has to
    // be cleared first.
    iconv(converter.handle, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* outPointer = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(converter.handle, &in, &inLeft, &outPointer, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPointer - buffer));
        // E2BIG only says the buffer is full: iconv has already moved in and inLeft past what it
        // converted, so the loop simply goes on.
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // Unreadable or cut short: mark it and go on after the byte.
            out += kReplacement;
            ++in;
            --inLeft;
            // Back to the initial state, so the bad byte does not affect how the following ones
            // are read.
            iconv(converter.handle, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

int CodePageDecoder::CodePageOfCharset(int charset) {
    switch (charset) {
        case 0:
            return 1252;
        case 77:
            return 10000;
        case 78:
            return 10001;
        case 85:
            return 10006;
        case 89:
            return 10007;
        case 88:
            return 10029;
        case 86:
            return 10081;
        case 128:
            return 932;
        case 129:
            return 949;
        case 130:
            return 1361;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        case 254:
            return 437;
        default:
            return 0;
    }
}

}  // namespace weft::platform
