/*
 * Parses the replacement table into shortcut and phrase pairs and looks for a shortcut that ends
 * at a given place in the text. Pairs keep the order of their lines, which settles ties between
 * equal shortcuts.
 */
#include "textpane/TextReplacements.h"

#include "formats/settings/Prefs.h"

namespace weft {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

}  // namespace

TextReplacements TextReplacements::FromText(std::string_view table) {
    TextReplacements made;
    while (!table.empty()) {
        const std::size_t newline = table.find('\n');
        std::string_view line = table.substr(0, newline);
        table = newline == std::string_view::npos ? std::string_view() : table.substr(newline + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos || tab == 0) continue;
        // The first tab splits the line, so the phrase may hold further tabs or be empty.
        made.replacements_.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
    }
    return made;
}

TextReplacements TextReplacements::FromPreferences() {
    return FromText(Prefs::Get().GetString(kPreference));
}

bool TextReplacements::EndsAWord(std::string_view typed) {
    static constexpr std::string_view kEnders = " \n\t.,;:!?";
    // One byte exactly: a multi-byte UTF-8 character or a longer string ends no word here.
    return typed.size() == 1 && kEnders.find(typed.front()) != std::string_view::npos;
}

std::optional<TextReplacements::Match> TextReplacements::find(std::string const& text,
                                                              std::size_t end) const {
    std::optional<Match> found;
    for (Replacement const& r : replacements_) {
        const std::size_t length = r.shortcut.size();
        // Equal lengths are passed over too, so of two lines with the same shortcut the earlier
        // wins. The length test also keeps start from wrapping below zero.
        if (length > end || (found && found->length >= length)) continue;
        const std::size_t start = end - length;
        if (text.compare(start, length, r.shortcut) != 0) continue;
        // In "a btw" with end 5, "btw" starts at 2 and the space at 1 lets it match; in "abtw" the
        // "a" before it does not.
        if (start > 0 && !IsWhiteSpace(text[start - 1])) continue;
        found = Match{start, length, r.phrase};
    }
    return found;
}

}  // namespace weft
