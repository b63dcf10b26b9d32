#pragma once

#include <string>

namespace weft {

// Why a document could not be read or saved: the message the user is shown, as the reader or
// writer gave it.
class KlxReadError {
public:
    std::string const& localizedDescription() const { return message; }

    std::string message;
};

}  // namespace weft
