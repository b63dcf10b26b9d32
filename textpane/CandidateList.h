#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace weft {

// The order of the value menu: texts compared ignoring case; texts equal but for case are
// equivalent, so their order after sorting is not fixed.
class CandidateComparator {
public:
    virtual ~CandidateComparator() = default;
    virtual bool operator()(std::string const& a, std::string const& b) const;
};

// The values an attribute already has in the document, held once in byte order: walked sorted
// for the value menu and searched by prefix for completion.
class CandidateList {
public:
    using Block = std::function<void(std::string const&)>;

    CandidateList() = default;
    explicit CandidateList(std::set<std::string> values) : v_(std::move(values)) {}

    std::set<std::string> values() const { return v_; }
    void setValues(std::set<std::string> values) { v_ = std::move(values); }
    // In byte order.
    void apply(Block const& block) const;
    // In the comparator's order; sorts a copy.
    void sortAndApply(Block const& block) const;
    // The candidates starting with the prefix, ignoring case, in byte order; candidates that
    // are not valid UTF-8 are skipped.
    std::vector<std::string> stringsWithPrefix(std::string const& prefix) const;

private:
    std::set<std::string> v_;
};

}  // namespace weft
