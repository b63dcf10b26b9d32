#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/text/StyleElement.h"
#include "foundation/richtext/AttributedString.h"

namespace weft {

class WFWTextFormat;

// The rich text of a legacy note: its Mac Roman text in the format's look, each style run's
// font, underline and colour from the run's first character to the end of the text (so a later
// run overrides an earlier one from its start on), and its pictures as attachments.
class WFWStyledText {
public:
    // A run that starts outside the text is skipped and logged.
    WFWStyledText(std::string const& macRoman, std::vector<StyleElement> const& runs,
                  WFWTextFormat const& format);

    // Inserts the picture before the character now at position, so pictures inserted earlier
    // shift later positions; a position past the end appends it.
    void InsertImage(std::string const& data, std::size_t position);
    // The text as UTF-8 with its runs.
    platform::AttributedString Result() const;

    // Mac Roman bytes as UTF-8, one character for each byte.
    static std::string FromMacRoman(std::string const& bytes);
    // The file name a picture's bytes are kept under, after the kind of image they hold.
    static std::string PictureFileName(std::string const& data);

private:
    // One character of the text, or an attachment: a Mac Roman byte with the index of its
    // look, or the index of a picture.
    struct Character {
        char byte = 0;
        bool picture = false;
        std::uint32_t index = 0;
    };

    std::vector<platform::TextAttributes> looks_;
    std::vector<Character> characters_;
    std::vector<std::shared_ptr<const platform::Attachment>> pictures_;
};

}  // namespace weft
