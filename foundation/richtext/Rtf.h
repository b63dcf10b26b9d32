#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/richtext/AttributedString.h"

namespace weft::platform {

// Reads RTF as the Cocoa text system and word processors write it. Lenient: damaged input
// yields whatever text could be read. None when the bytes do not start as RTF ("{\rtf").
// Attachments (\NeXTGraphic) come back as placeholders naming their file, without contents.
std::optional<AttributedString> ReadRtf(std::string_view rtf);

// Writes RTF (ANSI, code page 1252, non-ASCII as \uc0\uN escapes) that word processors
// read back with the same styles. Attachments are left out.
std::string WriteRtf(const AttributedString& text);

// The text of RTF as UTF-8, attachments as U+FFFC; empty when it cannot be read.
std::string PlainTextOfRtf(std::string_view rtf);

}  // namespace weft::platform
