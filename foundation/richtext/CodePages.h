#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace weft::platform {

// Turns bytes of a Windows or Mac code page into UTF-8, keeping one converter per code page.
// Bytes the code page cannot read become U+FFFD.
class CodePageDecoder {
public:
    CodePageDecoder();
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    std::string Decode(int codePage, std::string_view bytes);

    // The code page of an RTF \fcharset; 0 for charsets that follow the document's own.
    static int CodePageOfCharset(int charset);

private:
    struct Converter;
    Converter& ConverterFor(int codePage);

    std::map<int, std::unique_ptr<Converter>> converters_;
};

}  // namespace weft::platform
