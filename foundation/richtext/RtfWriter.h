#pragma once

#include <string>

#include "foundation/richtext/AttributedString.h"

namespace weft::platform {

// Inside the rich-text layer: RTFD's text names its attachments, plain RTF leaves them out.
enum class AttachmentsInRtf { Drop, AsGraphics };

std::string WriteRtf(const AttributedString& text, AttachmentsInRtf attachments);

}  // namespace weft::platform
