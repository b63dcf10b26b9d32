#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct str_enchant_broker;
struct str_enchant_dict;

namespace weft {

// Continuous spell checking through enchant: the words of a text its dictionary does not know.
// Without a dictionary for the language nothing is misspelled. Main thread only.
class SpellChecker {
public:
    struct Word {
        std::size_t location = 0;  // UTF-16 units, as the text view counts
        std::size_t length = 0;
        bool operator==(Word const&) const = default;
    };

    // The language as enchant names it ("en_US"); empty: the user's locale, else "en_US".
    explicit SpellChecker(std::string language = {});
    ~SpellChecker();
    SpellChecker(SpellChecker const&) = delete;
    SpellChecker& operator=(SpellChecker const&) = delete;

    bool available() const { return dictionary() != nullptr; }
    std::vector<Word> misspelled(std::string_view utf8) const;

private:
    ::str_enchant_dict* dictionary() const;

    std::string language_;
    mutable bool opened_ = false;
    mutable ::str_enchant_broker* broker_ = nullptr;
    mutable ::str_enchant_dict* dictionary_ = nullptr;
};

}  // namespace weft
