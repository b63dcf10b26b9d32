#pragma once

#include "foundation/time/NoteAttributeReader.h"

namespace weft {

// How date text such as "$Due + 1 week" reads the note it is translated for.
class NoteAttributes : public NoteAttributeReader {
public:
    // A date value gives its stored form, which keeps the seconds and the offset that the
    // locale's short text drops; any other value gives its text.
    std::string GetString(Node* note, std::string const& attribute) const override;

    // Installs the reader once for the process; documents call it as they are made.
    static void Install();
};

}  // namespace weft
