#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "foundation/richtext/AttributedString.h"

namespace weft {

class Node;

// Conditional text of the reading view: finds the markup elements ("^name^", "^name",
// "^value(...)") and the "^if"…"^endif" spans of a text and replaces each with its value for a
// note. Offsets are bytes of the UTF-8 text; every character the scan looks at is ASCII, so a
// range never splits a character. Lives for one substitution run.
class WFWTextSubstitution {
public:
    struct Range {
        std::size_t location = 0;
        std::size_t length = 0;
        std::size_t end() const { return location + length; }
        bool operator==(Range const&) const = default;
    };

    explicit WFWTextSubstitution(std::string string);

    void scan();
    std::optional<std::size_t> nextCaret(std::size_t start) const;
    std::optional<Range> nextMarkupElement(std::size_t start) const;
    std::optional<Range> nextElement(std::size_t start) const;
    void addRange(Range range) { ranges_.push_back(range); }
    std::vector<Range> getRanges() const { return ranges_; }
    // The range's value for the note, rendered by the export template language without an
    // export template and trimmed; empty when the range does not parse.
    std::string substitutionForRange(Range range, Node const* note) const;
    // Replaces every range of the scanned text in the target, the last first, so that earlier
    // ranges keep their places.
    void applyTo(platform::AttributedString& target, Node const* note) const;

private:
    std::string string_;
    std::vector<Range> ranges_;
};

}  // namespace weft
