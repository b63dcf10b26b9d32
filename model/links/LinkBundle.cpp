/*
 * Edits an ordered list of link pointers in place and answers filtered copies of it. Moving a link
 * takes it out before putting it back, so its old place does not count. Path patterns go through
 * Matching; the queries by end, kind or named path go through Listing, which also decides whether
 * hidden links appear. ToString writes the links out as records for a stretch of text.
 */
#include "model/links/LinkBundle.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <unordered_set>

#include "model/links/Link.h"
#include "model/links/LinkPattern.h"
#include "model/links/LinkRecord.h"
#include "model/links/Path.h"
#include "model/links/TextSpan.h"

namespace weft {

// Equal starts count as equivalent, and a link with no text anchor, whose start is negative, sorts
// before the anchored ones.
bool LinkBundle::LinkStartComparator::operator()(Link const* a, Link const* b) const {
    return a->GetSourceStart() < b->GetSourceStart();
}

void LinkBundle::Add(LinkBundle const& other) {
    links_.insert(links_.end(), other.links_.begin(), other.links_.end());
}

bool LinkBundle::Has(Link const* link) const {
    return IndexOf(link) < size();
}

std::size_t LinkBundle::IndexOf(Link const* link) const {
    return static_cast<std::size_t>(std::find(links_.begin(), links_.end(), link) - links_.begin());
}

void LinkBundle::Remove(Link const* link) {
    std::erase(links_, link);
}

void LinkBundle::Insert(Link* link, Link const* before, bool after) {
    Remove(link);
    // The place is looked up after the removal, since erasing shifts the elements and spoils
    // earlier iterators.
    auto place = std::find(links_.begin(), links_.end(), before);
    if (place != links_.end() && after) ++place;
    links_.insert(place, link);
}

// The index counts places in the list without the link. With A, B, C, D, moving A to 2 gives B, C,
// A, D, and with after B, C, D, A.
void LinkBundle::Insert(Link* link, std::size_t index, bool after) {
    Remove(link);
    if (index >= links_.size()) {
        links_.push_back(link);
        return;
    }
    // The index is below the size here, so one step further reaches at most the end, where
    // inserting is still allowed.
    if (after) ++index;
    links_.insert(links_.begin() + static_cast<std::ptrdiff_t>(index), link);
}

void LinkBundle::Exchange(Link* a, Link* b) {
    auto first = std::find(links_.begin(), links_.end(), a);
    auto second = std::find(links_.begin(), links_.end(), b);
    if (first != links_.end() && second != links_.end()) std::iter_swap(first, second);
}

LinkBundle LinkBundle::sort() const {
    LinkBundle sorted(*this);
    // Links that start at the same place keep their order: starts 7, 3, 7 come out as 3, then the
    // two 7s as they stood.
    std::stable_sort(sorted.links_.begin(), sorted.links_.end(), LinkStartComparator());
    return sorted;
}

void LinkBundle::Apply(Callback const& callback) const {
    for (Link* link : links_) callback(link);
}

LinkBundle LinkBundle::Collect(Predicate const& predicate) const {
    LinkBundle kept;
    for (Link* link : links_)
        if (predicate(link)) kept.Add(link);
    return kept;
}

bool LinkBundle::Every(Predicate const& predicate) const {
    return std::all_of(links_.begin(), links_.end(), predicate);
}

bool LinkBundle::Any(Predicate const& predicate) const {
    return std::any_of(links_.begin(), links_.end(), predicate);
}

Link* LinkBundle::First(Predicate const& predicate) const {
    auto found = std::find_if(links_.begin(), links_.end(), predicate);
    return found != links_.end() ? *found : nullptr;
}

LinkBundle LinkBundle::OmitHidden() const {
    return Collect([](Link* link) { return !link->IsHidden(); });
}

LinkBundle LinkBundle::OmitPrototypes() const {
    return Collect([](Link* link) { return !link->IsPrototype(); });
}

LinkBundle LinkBundle::OmitWebLinks() const {
    return Collect([](Link* link) { return !link->IsWebLink(); });
}

LinkBundle LinkBundle::OnPath(std::string const& pattern) const {
    return Matching(pattern, true);
}

LinkBundle LinkBundle::NotOnPath(std::string const& pattern) const {
    return Matching(pattern, false);
}

LinkBundle LinkBundle::Matching(std::string const& pattern, bool keepMatches) const {
    // These returns ignore keepMatches, so NotOnPath answers the whole bundle here too, hidden
    // links included; the loop below drops hidden links either way.
    if (pattern.empty() || pattern == "*") return *this;
    std::optional<LinkPattern> compiled = LinkPattern::For(pattern);
    if (!compiled) return *this;
    LinkBundle kept;
    for (Link* link : links_) {
        if (link->IsHidden()) continue;
        std::string name = link->Name();
        std::optional<bool> found = compiled->Search(name.empty() ? "untitled" : name);
        // No answer is not the same as no match: a failed search gives up the links kept so far
        // and answers the whole bundle.
        if (!found) return *this;
        if (*found == keepMatches) kept.Add(link);
    }
    return kept;
}

LinkBundle LinkBundle::Listing(bool withHidden, std::function<bool(Link const*)> const& keep) const {
    LinkBundle kept;
    for (Link* link : links_)
        if (keep(link) && (withHidden || !link->IsHidden())) kept.Add(link);
    return kept;
}

LinkBundle LinkBundle::LinksOnPath(Path const& path, bool withHidden) const {
    return Listing(withHidden, [&](Link const* link) { return path.IsNamed(link->Name()); });
}

// One test covers both ends, so a link from a note to itself is listed once; a null end finds
// links missing an end.
LinkBundle LinkBundle::ListLinks(Node const* end, bool withHidden) const {
    return Listing(withHidden,
                   [=](Link const* link) { return link->Source() == end || link->Dest() == end; });
}

LinkBundle LinkBundle::ListLinksFrom(Node const* end, bool withHidden) const {
    return Listing(withHidden, [=](Link const* link) { return link->Source() == end; });
}

LinkBundle LinkBundle::ListLinksTo(Node const* end, bool withHidden) const {
    return Listing(withHidden, [=](Link const* link) { return link->Dest() == end; });
}

LinkBundle LinkBundle::ListBasicLinksFrom(Node const* end, bool withHidden) const {
    return Listing(withHidden,
                   [=](Link const* link) { return link->IsPlainLink() && link->SourceNode() == end; });
}

LinkBundle LinkBundle::ListBasicLinksTo(Node const* end, bool withHidden) const {
    return Listing(withHidden, [=](Link const* link) { return link->IsPlainLink() && link->Dest() == end; });
}

LinkBundle LinkBundle::ListWebLinksFrom(Node const* end, bool withHidden) const {
    return Listing(withHidden, [=](Link const* link) { return link->IsWebLink() && link->Source() == end; });
}

LinkBundle LinkBundle::ListTextLinksFrom(Node const* end, bool withHidden) const {
    // A null end lists nothing here, while the queries above take it to mean links without that
    // end.
    if (end == nullptr) return LinkBundle();
    return Listing(withHidden, [=](Link const* link) { return link->IsTextLink() && link->Source() == end; });
}

LinkBundle LinkBundle::ListTextLinksTo(Node const* end, bool withHidden) const {
    return Listing(withHidden, [=](Link const* link) { return link->IsTextLink() && link->Dest() == end; });
}

LinkBundle LinkBundle::WithUniqueSources() const {
    LinkBundle kept;
    // Links whose source note is null share one key, so only the first of them is kept.
    std::unordered_set<Node const*> seen;
    for (Link* link : links_)
        if (seen.insert(link->SourceNode()).second) kept.Add(link);
    return kept;
}

// An anchor cut back to the stretch's end, and moved to count from its start.
std::string LinkBundle::ToString(TextSpan const& span) const {
    std::ostringstream out;
    for (Link* link : links_) {
        LinkRecord record(link);
        // With a stretch from 10 to 30, an anchor at 25 of length 10 is cut to length 5 and
        // written as starting at 15; one at 40 gets length -10 and is skipped below, as is an
        // empty range.
        if (record.sourceStart + record.sourceLength > span.End())
            record.sourceLength = span.End() - record.sourceStart;
        if (record.sourceLength <= 0) continue;
        record.sourceStart -= span.Start();
        out << record;
    }
    return out.str();
}

}  // namespace weft
