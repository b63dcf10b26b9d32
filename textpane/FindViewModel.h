#pragma once

#include <unicode/uversion.h>

#include <cstdint>
#include <memory>
#include <string>

#include "model/collections/NodeVector.h"
#include "textpane/KlxFindOptions.h"

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace weft {

class Hypertext;

// The find results: every note of the document whose name or text matches, split into those
// the view can show as items and the rest, and the table rows over them (a heading before
// each group). The search runs on the main thread, so each match has a time limit: a note
// whose match runs out counts as not matching and the cut is logged.
class FindViewModel {
public:
    // The matcher's limit in its own steps (about a millisecond each).
    static constexpr std::int32_t kMatchTimeLimit = 200;

    FindViewModel();
    ~FindViewModel();

    KlxFindOptions& findOptions() { return options_; }
    KlxFindOptions const& findOptions() const { return options_; }
    Node* parent() const { return options_.parentNode(); }
    Hypertext* hypertext() const;
    std::shared_ptr<KlxLocatable> mapView() const { return options_.mapView.lock(); }

    void search();
    NodeVector const& resultsInView() const { return resultsInView_; }
    NodeVector const& otherResults() const { return otherResults_; }
    bool hasResults() const { return !resultsInView_.empty() || !otherResults_.empty(); }

    std::int64_t numberOfRows() const;
    bool isGroupRow(std::int64_t row) const;
    // The row's note; none for headings and rows out of range.
    Node* resultAtRow(std::int64_t row) const;
    std::string textForRow(std::int64_t row) const;

private:
    std::unique_ptr<icu::RegexPattern> regex() const;
    bool matchesInNode(Node const* note, icu::RegexPattern const& pattern) const;

    KlxFindOptions options_;
    NodeVector resultsInView_;
    NodeVector otherResults_;
};

}  // namespace weft
