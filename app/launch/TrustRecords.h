#pragma once

#include <string>
#include <string_view>

namespace weft {

// The documents the user trusts on this machine, kept in the global preferences (whichever are
// global at the time) as the document's path and a digest of its content, never in the
// document itself. A file whose content changed since it was trusted is no longer trusted.
class TrustRecords {
public:
    // Whether the file at the path holds what it held when it was trusted.
    bool IsTrusted(std::string const& path) const;
    // Trusts the file's present content and writes the preferences file; false when the file
    // cannot be read or the preferences cannot be written.
    bool Trust(std::string const& path);

    // The SHA-256 digest of the bytes, in hexadecimal.
    static std::string Digest(std::string_view bytes);
};

}  // namespace weft
