#pragma once

#include <string>
#include <string_view>

namespace weft {

// Text from another program as UTF-8, whatever it was written in. A byte-order mark says how:
// UTF-8 or UTF-16 either way round, the mark itself dropped. Without one, the text's own bytes
// tell: bytes that hold UTF-8 characters beyond ASCII are UTF-8, each ill-formed sequence in
// them U+FFFD; bytes that hold none are Windows-1252, the encoding older exports use. What no
// document can hold goes: control characters other than tab and line breaks are dropped, and
// U+FFFE and U+FFFF become U+FFFD.
class ImportedText {
public:
    enum class Encoding { kUTF8, kWindows1252 };

    // The encoding the bytes seem to be in, a byte-order mark aside.
    static Encoding Detect(std::string_view bytes);
    static std::string Decode(std::string_view bytes);
    // Bytes without a byte-order mark, in the encoding given.
    static std::string Decode(std::string_view bytes, Encoding encoding);
    // Bytes a part of a file declares its charset for ("Shift_JIS", "windows-1253"): bytes that
    // are UTF-8 already stay as they are, and a charset nobody knows reads as the fallback.
    static std::string DecodeDeclared(std::string_view bytes, std::string const& charset, Encoding fallback);
    static bool IsUTF8(std::string_view bytes);
};

}  // namespace weft
