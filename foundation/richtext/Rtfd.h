#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/richtext/AttributedString.h"

namespace weft::platform {

// The flattened RTFD form: one byte string holding a header, the file names and their
// contents; the file "TXT.rtf" holds the text, the others the attachments it names.

// None when the bytes are not flattened RTFD or hold no readable TXT.rtf.
std::optional<AttributedString> ReadRtfd(std::string_view flattened);

// Flattens the text with every attachment that has contents.
std::string WriteRtfd(const AttributedString& text);

// The text and styles as RTF, attachments dropped; empty when the RTFD cannot be read.
std::string RtfdToRtf(std::string_view flattened);

// The text of the RTFD as UTF-8, attachments as U+FFFC; empty when it cannot be read.
std::string PlainTextOfRtfd(std::string_view flattened);

}  // namespace weft::platform
