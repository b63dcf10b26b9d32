/*
 * Finds caret markup in a text and replaces it with values for a note. The constructor scans once:
 * nextCaret finds a caret, nextMarkupElement measures the element there, and nextElement stretches
 * an "^if" to its matching "^endif". applyTo then walks the stored ranges from the back. The
 * ranges are offsets into the scanned string, so the target must hold that same text.
 */
#include "textpane/WFWTextSubstitution.h"

#include <string_view>

#include "foundation/text/Parser.h"
#include "language/nodes/TemplateExport.h"

namespace weft {

WFWTextSubstitution::WFWTextSubstitution(std::string string) : string_(std::move(string)) {
    scan();
}

void WFWTextSubstitution::scan() {
    ranges_.clear();
    std::size_t start = 0;
    while (std::optional<Range> range = nextElement(start)) {
        addRange(*range);
        // The character right after a range is never searched.
        start = range->end() + 1;
    }
}

std::optional<std::size_t> WFWTextSubstitution::nextCaret(std::size_t start) const {
    if (start >= string_.size()) return std::nullopt;
    std::size_t const caret = string_.find('^', start);
    if (caret == std::string::npos) return std::nullopt;
    return caret;
}

// A blank ends an element and stays outside it, a second caret ends it and belongs to it: "^title
// x" gives 6 bytes, "^title^ x" gives 7. Inside parentheses neither ends it, so "^value(a b)" is
// one range of 11 bytes.
std::optional<WFWTextSubstitution::Range> WFWTextSubstitution::nextMarkupElement(std::size_t start) const {
    std::optional<std::size_t> const caret = nextCaret(start);
    if (!caret) return std::nullopt;
    int depth = 0;
    for (std::size_t i = *caret + 1; i < string_.size(); ++i) {
        char const c = string_[i];
        if (depth == 0) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return Range{*caret, i - *caret};
            if (c == '^') return Range{*caret, i + 1 - *caret};
            if (c == '(') depth = 1;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return Range{*caret, i + 1 - *caret};
        }
    }
    // A parenthesis left open gives no range, and for scan that ends the search. Otherwise the
    // element runs to the end of the text.
    if (depth > 0) return std::nullopt;
    return Range{*caret, string_.size() - *caret};
}

std::optional<WFWTextSubstitution::Range> WFWTextSubstitution::nextElement(std::size_t start) const {
    std::optional<Range> const opening = nextMarkupElement(start);
    if (!opening) return std::nullopt;
    auto const holds = [this](Range r, char const* what) {
        return std::string_view(string_).substr(r.location, r.length).find(what) != std::string_view::npos;
    };
    if (!holds(*opening, "^if")) return opening;
    // Counts inner "^if" elements so that an inner "^endif" does not close the outer span. In
    // "^if(x)yes^endif" the opening covers 0 to 6 and the closing 9 to 15, so the result is one
    // range of 15 bytes.
    int nesting = 0;
    // The search resumes exactly at the opening's end, so markup directly after the condition is
    // seen.
    std::optional<Range> element = nextMarkupElement(opening->end());
    while (element) {
        if (holds(*element, "^if")) {
            ++nesting;
        } else if (holds(*element, "^endif")) {
            if (nesting == 0) return Range{opening->location, element->end() - opening->location};
            --nesting;
        }
        element = nextMarkupElement(element->end() + 1);
    }
    // No matching "^endif": the opening element stands alone.
    return opening;
}

std::string WFWTextSubstitution::substitutionForRange(Range range, Node const* note) const {
    std::unique_ptr<TemplateExport::Element> const element =
        TemplateExport::Installed().Compile(string_.substr(range.location, range.length));
    // An empty result makes applyTo delete the markup from the target rather than leave it
    // visible.
    if (!element) return {};
    return Parser::Trim(element->ExportValue(note));
}

void WFWTextSubstitution::applyTo(platform::AttributedString& target, Node const* note) const {
    for (auto range = ranges_.rbegin(); range != ranges_.rend(); ++range) {
        // The replacement takes the look of the first character it replaces.
        platform::TextAttributes const look = target.AttributesAt(range->location);
        target.Replace(range->location, range->length, substitutionForRange(*range, note), look);
    }
}

}  // namespace weft
