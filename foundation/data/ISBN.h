#pragma once

#include <string>

namespace weft {

// A book number as a user types it, cleaned and converted between its ten- and
// thirteen-character forms. Check characters are computed for a converted form, never
// verified on the text given.
class ISBN {
public:
    explicit ISBN(std::string const& text);

    // Each form is the empty text unless the cleaned text has ten or thirteen characters.
    std::string Isbn10() const;
    std::string Isbn13() const;

    // The digits and capital X of the text, in order, up to thirteen of them.
    static std::string StripUnwantedCharacters(std::string const& text);

private:
    std::string data10_;
    std::string data13_;
};

}  // namespace weft
