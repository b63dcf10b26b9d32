/*
 * Keeps one shared pasteboard in a static slot and turns kinds into MIME types and back by adding
 * or cutting a prefix.
 */
#include "controllers/Pasteboard.h"

namespace weft {

namespace {

constexpr std::string_view kPrivatePrefix = "application/x-";

std::shared_ptr<Pasteboard>& Installed() {
    static std::shared_ptr<Pasteboard> general;
    return general;
}

}  // namespace

Pasteboard* Pasteboard::General() {
    // Borrowed: a later SetGeneral may destroy the object behind this pointer.
    return Installed().get();
}

void Pasteboard::SetGeneral(std::shared_ptr<Pasteboard> pasteboard) {
    Installed() = std::move(pasteboard);
}

std::string Pasteboard::MimeTypeFor(std::string const& kind) {
    // A slash marks a MIME type, so converting twice changes nothing more.
    if (kind.empty() || kind.find('/') != std::string::npos) return kind;
    return std::string(kPrivatePrefix) + kind;
}

std::string Pasteboard::KindFor(std::string const& mimeType) {
    // Only the program's own kinds carry its identifier after the prefix.
    if (mimeType.starts_with(kPrivatePrefix) && mimeType.find("org.weftwander.") == kPrivatePrefix.size())
        return mimeType.substr(kPrivatePrefix.size());
    return mimeType;
}

}  // namespace weft
