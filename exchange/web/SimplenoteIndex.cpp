/*
 * Downloads the service's list of notes page by page and answers questions about the entries by
 * position. Fetch drives it: each page goes from GetIndexFromServer to Parse, which passes its
 * objects through the tag filter in ParseNote to Add and returns the mark for the next page. Login
 * and transport are the client's. Positions count only the entries kept and hold until the next
 * Fetch, which starts over. Key, Modified and Deleted give a neutral answer for a position out of
 * range.
 */
#include "exchange/web/SimplenoteIndex.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "exchange/web/SimpleNote.h"
#include "foundation/data/JsonParser.h"
#include "model/expressions/SetList.h"

namespace weft {

namespace {

// The member's text read as a decimal number; a text that is no number reads as 0.
double Number(std::string const& text) {
    char const* start = text.c_str();
    char* end = nullptr;
    double number = std::strtod(start, &end);
    // Text after a leading number is ignored, so "12abc" reads as 12. Infinity and NaN become 0,
    // which keeps them out of the integer and time conversions.
    return end == start || !std::isfinite(number) ? 0 : number;
}

std::int32_t Truncated(std::string const& text) {
    double number = std::trunc(Number(text));
    // The limits are tested before the cast because converting a double outside the integer's
    // range is undefined. "7.9" gives 7, "-7.9" gives -7 and "3e10" gives 2147483647.
    if (number >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (number <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(number);
}

}  // namespace

// The date and the deletion mark are kept as text and interpreted by Modified and Deleted when
// asked; the two counters are converted once, here.
SimplenoteIndex::Entry::Entry(JsonToken const& object)
    : key(object.Get("key").Value()),
      modifydate(object.Get("modifydate").Value()),
      deleted(object.Get("deleted").Value()),
      syncnum(Truncated(object.Get("syncnum").Value())),
      version(Truncated(object.Get("version").Value())) {}

// Only an explicit mark may delete a note, and an entry without a key names none.
void SimplenoteIndex::Add(JsonToken const& object) {
    if (!object.Has("key") || !object.Has("deleted")) return;
    entries_.emplace_back(object);
}

int SimplenoteIndex::Fetch(SetList const& filter) {
    Clear();
    std::string mark = Parse(GetIndexFromServer(kPageLength, {}), kPageLength, filter);
    // An empty mark ends the list, and kMorePages bounds the loop should the service keep sending
    // marks. A page that fails also yields an empty mark, so the entries read before it remain and
    // are counted.
    for (int page = 0; page < kMorePages && !mark.empty(); ++page)
        mark = Parse(GetIndexFromServer(kPageLength, mark), kPageLength, filter);
    return GetCount();
}

std::string SimplenoteIndex::Key(int i) const {
    return Valid(i) ? entries_[static_cast<std::size_t>(i)].key : std::string();
}

bool SimplenoteIndex::HasKey(std::string const& key) const {
    for (Entry const& entry : entries_)
        if (entry.key == key) return true;
    return false;
}

STime SimplenoteIndex::Modified(int i) const {
    if (!Valid(i)) return STime::Never();
    // A date that is no number reads as 0, the Unix epoch itself, which differs from the Never
    // given for a position out of range.
    return STime::FromUnixEpoch(Number(entries_[static_cast<std::size_t>(i)].modifydate));
}

bool SimplenoteIndex::Deleted(int i) const {
    if (!Valid(i)) return false;
    std::string const& mark = entries_[static_cast<std::size_t>(i)].deleted;
    // The mark is compared as text, so both "false" and "0" mean a living note, while "true" and
    // "1" mean a deleted one.
    return mark != "false" && mark != "0";
}

std::string SimplenoteIndex::GetIndexFromServer(int length, std::string const& mark) {
    // The token is asked for again with each page, so one that expires during a long listing is
    // renewed on the way.
    std::vector<std::pair<std::string, std::string>> query = {
        {"length", std::to_string(length)}, {"auth", client_->GetToken()}, {"email", client_->Email()}};
    if (!mark.empty()) query.emplace_back("mark", mark);
    return client_->Request("GET", "/api2/index", query);
}

std::string SimplenoteIndex::Parse(std::string const& text, int, SetList const& filter) {
    if (text.empty()) return {};
    std::istringstream in(text);
    JsonToken page = JsonParser(in).Parse();
    if (page.IsError()) return {};
    JsonToken data = page.Get("data");
    // A page whose data is no array adds no entries, but its mark is still followed.
    if (data.IsArray())
        for (JsonToken const& object : data.Items()) ParseNote(object, filter);
    return page.Has("mark") ? page.Get("mark").Value() : std::string();
}

void SimplenoteIndex::ParseNote(JsonToken const& object, SetList const& filter) {
    if (!filter.empty()) {
        // One shared tag is enough: the filter "work" keeps a note tagged "work" and "garden".
        // While a filter is set, a note without tags is left out.
        SetList tags(object.Get("tags").AsSet(), ';');
        if (filter.Intersection(tags).empty()) return;
    }
    Add(object);
}

}  // namespace weft
