/*
 * Sorts the semicolon list on the left of the operator, either by the items themselves or by an
 * expression evaluated for the note each item names. Value splits the list, chooses between
 * SortItems and SortByExpression and joins the result. The case-insensitive and numeric classes
 * bring their own versions of these two steps. Sorting by a key goes through SortByKey, which
 * takes one function that finds an item's key and another that compares keys.
 */
#include "language/lists/AASort.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "foundation/text/UnicodeString.h"
#include "foundation/time/STime.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/ArgList.h"
#include "model/reading/HTPath.h"
#include "model/values/NumberText.h"

namespace weft {

namespace {

using T = AttributeType;

// Each item's key is found once, so that the comparison cannot change while the sort runs
// (an expression may read the clock or draw random numbers). Items with a key are sorted by
// it, unstably; those without follow in list order.
template <typename Key, typename KeyOf, typename Less>
void SortByKey(std::vector<std::string>& items, KeyOf keyOf, Less less) {
    struct Keyed {
        Key key;
        std::string item;
    };
    std::vector<Keyed> keyed;
    std::vector<std::string> keyless;
    keyed.reserve(items.size());
    for (std::string& item : items) {
        // The key is read before the item is moved away. An item whose key is empty goes to the
        // keyless list and never reaches the comparison.
        std::optional<Key> key = keyOf(item);
        if (key)
            keyed.push_back({std::move(*key), std::move(item)});
        else
            keyless.push_back(std::move(item));
    }
    std::sort(keyed.begin(), keyed.end(),
              [&less](Keyed const& a, Keyed const& b) { return less(a.key, b.key); });
    // The old items are moved-from by now, so the list is rebuilt: keyed ones first, then the
    // rest. With "a;b;c" and the keys 3, none and 1 the result is "c;a;b".
    items.clear();
    for (Keyed& each : keyed) items.push_back(std::move(each.item));
    for (std::string& item : keyless) items.push_back(std::move(item));
}

// The leading number, at single precision, so that numbers differing beyond it tie.
std::optional<float> NumberKey(std::string const& text) {
    NumberText reader(text);
    double const number = reader.Double();
    // Failed reports on the read just made, so it must follow Double.
    if (reader.Failed()) return std::nullopt;
    // 16777216 and 16777217 both become 16777216 here, so neither sorts before the other.
    return static_cast<float>(number);
}

bool CaseInsensitiveLess(UnicodeString const& a, UnicodeString const& b) {
    return a.LessCaseInsensitive(b);
}

// The key of an item: what the reader finds for the note the item names; none for an item
// that names no note.
template <typename Key, typename Read>
auto NoteKey(Node const* note, Read read) {
    return [note, read](std::string const& item) -> std::optional<Key> {
        // The item is taken as a path seen from the note that runs the sort, while the reader then
        // works on the note found. The reader may also answer with no key, which puts the item at
        // the end.
        Node const* named = HTPath::Get(note, item);
        if (named == nullptr) return std::nullopt;
        return read(named);
    };
}

// Readers of the sort expression for a named note: its text, its leading number, its date.
auto ReadText(AAValue& expression, MatchList& matches) {
    // The expression and the matches are captured by reference, so the reader must not outlive the
    // call that made it.
    return [&expression, &matches](Node const* named) { return expression.Value(named, matches); };
}

auto ReadNumber(AAValue& expression, MatchList& matches) {
    return [&expression, &matches](Node const* named) { return NumberKey(expression.Value(named, matches)); };
}

auto ReadTextIgnoringCase(AAValue& expression, MatchList& matches) {
    return [&expression, &matches](Node const* named) {
        return UnicodeString(expression.Value(named, matches));
    };
}

auto ReadDate(AAValue& expression, MatchList& matches) {
    return [&expression, &matches](Node const* named) -> std::optional<double> {
        double const instant = expression.GetDate(named, matches).Instant();
        // NaN compares false with every number, which would break the ordering std::sort relies
        // on, so such a date counts as no key.
        if (std::isnan(instant)) return std::nullopt;
        return instant;
    };
}

}  // namespace

std::string AASort::Value(Node const* note, MatchList& matches) {
    // With either side missing the answer is the false text, not the unsorted list.
    if (Left() == nullptr || Right() == nullptr) return kFalse;
    Items items = ArgList(Left()->Value(note, matches), ';').GetList();
    // An empty token on the right means that no sort expression was given.
    if (Right()->Token().empty())
        SortItems(items);
    else
        SortByExpression(items, *Right(), note, matches);
    std::string joined;
    for (std::string const& item : items) {
        // The separator depends on the text so far, which works because ArgList drops empty items:
        // the text is empty only before the first one.
        if (!joined.empty()) joined += ';';
        joined += item;
    }
    return joined;
}

int AASort::ResultType(Node const*, MatchList&) const {
    return T::kList;
}

void AASort::SortItems(Items& items) const {
    // Plain byte order, in which capitals come before small letters: "Zoe" sorts before "adam".
    // Duplicates are kept.
    std::sort(items.begin(), items.end());
}

void AASort::SortByExpression(Items& items, AAValue& expression, Node const* note, MatchList& matches) const {
    // The type is asked once, for the note that runs the sort, and then holds for all items. It
    // decides the order: the values 9 and 10 sort as 9, 10 when they are numbers but as 10, 9 when
    // they are text.
    switch (expression.ResultType(note, matches)) {
        case T::kNumber:
        case T::kUnsigned:
            SortByKey<float>(items, NoteKey<float>(note, ReadNumber(expression, matches)), std::less<>());
            return;
        case T::kDate:
            SortByKey<double>(items, NoteKey<double>(note, ReadDate(expression, matches)), std::less<>());
            return;
        default:
            SortByKey<std::string>(items, NoteKey<std::string>(note, ReadText(expression, matches)),
                                   std::less<>());
    }
}

void AASortCaseInsensitive::SortItems(Items& items) const {
    // Each item gets a key, so none falls to the end. Converting up front saves building the
    // Unicode text again in each comparison.
    SortByKey<UnicodeString>(
        items, [](std::string const& item) { return std::optional<UnicodeString>(UnicodeString(item)); },
        CaseInsensitiveLess);
}

void AASortCaseInsensitive::SortByExpression(Items& items, AAValue& expression, Node const* note,
                                             MatchList& matches) const {
    // The expression's type is not asked: numbers and dates are compared as text here too.
    SortByKey<UnicodeString>(items, NoteKey<UnicodeString>(note, ReadTextIgnoringCase(expression, matches)),
                             CaseInsensitiveLess);
}

void AASortNumeric::SortItems(Items& items) const {
    // Items that do not read as numbers follow the numbers in list order: "10;x;9" gives "9;10;x".
    SortByKey<float>(items, NumberKey, std::less<>());
}

void AASortNumeric::SortByExpression(Items& items, AAValue& expression, Node const* note,
                                     MatchList& matches) const {
    // Reads a number whatever type the expression reports, so text values with a leading number
    // sort by that number. Items whose value has none go to the end with those that name no note.
    SortByKey<float>(items, NoteKey<float>(note, ReadNumber(expression, matches)), std::less<>());
}

}  // namespace weft
