/*
 * Finds the notes that match a regular expression and presents them as table rows. A search
 * compiles the pattern once from the options, tries it on the document's notes, and sorts each
 * match by whether the view can locate it. The row methods keep no index of their own: they work
 * out positions from the sizes of the two result lists, so row numbers hold only until the next
 * search.
 */
#include "textpane/FindViewModel.h"

#include <libintl.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodeText.h"
#include "platform/Log.h"

namespace weft {

namespace {

// A timeout is kept apart from a plain miss so that matchesInNode can log it and leave the note's
// text untried.
enum class Match { kNone, kFound, kTimedOut };

// Whether the pattern occurs in the text within the time limit.
Match Find(icu::RegexPattern const& pattern, std::string const& text) {
    // Empty text counts as a miss even for a pattern such as "a*", which could match nothing at
    // all.
    if (text.empty()) return Match::kNone;
    UErrorCode status = U_ZERO_ERROR;
    // The matcher refers to this string without copying it, so the string is declared first and
    // outlives it.
    icu::UnicodeString const subject = icu::UnicodeString::fromUTF8(text);
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(subject, status));
    if (U_FAILURE(status)) return Match::kNone;
    matcher->setTimeLimit(FindViewModel::kMatchTimeLimit, status);
    bool const found = matcher->find(status);
    // A timeout is also a failure code, so it has to be tested before the general success check.
    if (status == U_REGEX_TIME_OUT) return Match::kTimedOut;
    return U_SUCCESS(status) && found ? Match::kFound : Match::kNone;
}

}  // namespace

FindViewModel::FindViewModel() = default;
FindViewModel::~FindViewModel() = default;

Hypertext* FindViewModel::hypertext() const {
    Node* const container = parent();
    return container ? HypertextFacade(container).GetHypertext() : nullptr;
}

std::unique_ptr<icu::RegexPattern> FindViewModel::regex() const {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    // The find string is a regular expression, not literal text: "a.c" also finds "abc". One that
    // doesn't compile, such as "(", yields null, and the search then ends with no results.
    std::unique_ptr<icu::RegexPattern> pattern(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(options_.findString),
                                   options_.caseSensitive ? 0 : UREGEX_CASE_INSENSITIVE, where, status));
    if (U_FAILURE(status)) return nullptr;
    return pattern;
}

// A note matching by name is not searched again by its text.
bool FindViewModel::matchesInNode(Node const* note, icu::RegexPattern const& pattern) const {
    // A note without a father is never a result.
    if (note->Father() == nullptr) return false;
    Match match = Match::kNone;
    if (options_.findName) match = Find(pattern, note->Name());
    if (match == Match::kNone && options_.findText) match = Find(pattern, NodeText(note).GetText());
    if (match == Match::kTimedOut)
        platform::Log(platform::LogLevel::Warning,
                      "Find: the match in \"" + note->Name() + "\" ran out of time and was skipped");
    return match == Match::kFound;
}

void FindViewModel::search() {
    // Clearing comes before the early returns, so a search that can't run leaves no results from
    // the last one.
    resultsInView_.clear();
    otherResults_.clear();
    Node* const container = parent();
    std::shared_ptr<KlxLocatable> const view = mapView();
    if (container == nullptr || view == nullptr || options_.findString.empty()) return;
    if (!options_.findName && !options_.findText) return;
    std::unique_ptr<icu::RegexPattern> const pattern = regex();
    if (!pattern) return;
    HypertextFacade(container).Apply([&](Node* note) {
        if (!matchesInNode(note, *pattern)) return;
        if (view->canLocate(note))
            resultsInView_.push_back(note);
        else
            otherResults_.push_back(note);
    });
}

std::int64_t FindViewModel::numberOfRows() const {
    // The two headings are counted even when their groups are empty. With 3 notes in view and 2
    // others there are 7 rows: heading 0, notes 1 to 3, heading 4, notes 5 and 6.
    return resultsInView_.size() + otherResults_.size() + 2;
}

bool FindViewModel::isGroupRow(std::int64_t row) const {
    return row == 0 || row == resultsInView_.size() + 1;
}

Node* FindViewModel::resultAtRow(std::int64_t row) const {
    std::int64_t const inView = resultsInView_.size();
    if (row >= 1 && row <= inView) return resultsInView_[static_cast<int>(row - 1)];
    // Skips the first group and both headings: with 3 notes in view, row 5 gives 0, the first
    // other result, while heading row 4 gives -1 and so no note.
    std::int64_t const other = row - inView - 2;
    if (other >= 0 && other < otherResults_.size()) return otherResults_[static_cast<int>(other)];
    return nullptr;
}

std::string FindViewModel::textForRow(std::int64_t row) const {
    if (row == 0) return gettext("results in this view");
    if (row == resultsInView_.size() + 1) return gettext("other results");
    Node const* note = resultAtRow(row);
    return note ? NodeName(note).DisplayName() : std::string();
}

}  // namespace weft
