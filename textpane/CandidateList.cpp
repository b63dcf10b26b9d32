/*
 * Walks an attribute's known values in byte or caseless order and finds those that begin with a
 * prefix. Comparisons are made on UTF-16 text with case folded, while callers receive the stored
 * UTF-8 strings unchanged.
 */
#include "textpane/CandidateList.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <algorithm>

namespace weft {

namespace {

// The text as UTF-16, or none when its bytes are not UTF-8.
bool Utf16(std::string const& text, icu::UnicodeString& out) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    // With no room for output, an overflow error is the normal result for valid text and only
    // gives its length. Other failures mean bad bytes, which fromUTF8 would quietly replace
    // instead of reporting.
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
    out = icu::UnicodeString::fromUTF8(text);
    return true;
}

}  // namespace

bool CandidateComparator::operator()(std::string const& a, std::string const& b) const {
    return icu::UnicodeString::fromUTF8(a).caseCompare(icu::UnicodeString::fromUTF8(b), U_FOLD_CASE_DEFAULT) <
           0;
}

void CandidateList::apply(Block const& block) const {
    for (std::string const& value : v_) block(value);
}

void CandidateList::sortAndApply(Block const& block) const {
    std::vector<std::string> sorted(v_.begin(), v_.end());
    // The set supplies byte order and the stable sort keeps it among equals, so "Apple" comes
    // before "apple".
    std::stable_sort(sorted.begin(), sorted.end(), CandidateComparator());
    for (std::string const& value : sorted) block(value);
}

std::vector<std::string> CandidateList::stringsWithPrefix(std::string const& prefix) const {
    std::vector<std::string> found;
    icu::UnicodeString const start = icu::UnicodeString::fromUTF8(prefix);
    apply([&](std::string const& value) {
        icu::UnicodeString text;
        // A value shorter than the prefix cannot match. An empty prefix has length 0 and matches
        // every valid value.
        if (!Utf16(value, text) || text.length() < start.length()) return;
        if (text.caseCompare(0, start.length(), start, U_FOLD_CASE_DEFAULT) == 0) found.push_back(value);
    });
    return found;
}

}  // namespace weft
