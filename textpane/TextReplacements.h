#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace weft {

// The user's text replacements: a shortcut typed as a word of its own, followed by a space,
// a line break or a punctuation mark, is replaced by its phrase. The table lives in the global
// preferences, one replacement a line: the shortcut, a tab, the phrase.
class TextReplacements {
public:
    // The preference holding the table; empty unless the user fills it.
    static constexpr char kPreference[] = "TextReplacements";

    struct Replacement {
        std::string shortcut;
        std::string phrase;
    };
    // Where a shortcut was found: its first byte and its length, and the phrase for it.
    struct Match {
        std::size_t start = 0;
        std::size_t length = 0;
        std::string phrase;
    };

    TextReplacements() = default;
    // Lines without a tab, or with an empty shortcut, are skipped.
    static TextReplacements FromText(std::string_view table);
    // The table of the global preferences as they stand.
    static TextReplacements FromPreferences();

    bool empty() const { return replacements_.empty(); }
    // Whether typing the character ends a word, so that a shortcut before it is replaced.
    static bool EndsAWord(std::string_view typed);
    // The longest shortcut that ends at the byte offset of the UTF-8 text and begins the text or
    // follows white space; none when there is none.
    std::optional<Match> find(std::string const& text, std::size_t end) const;

private:
    std::vector<Replacement> replacements_;
};

}  // namespace weft
