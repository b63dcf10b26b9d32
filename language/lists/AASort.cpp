#include "language/lists/AASort.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "foundation/text/UnicodeString.h"
#include "foundation/time/STime.h"
#include "model/attributes/AttributeType.h"
#include "model/language/ArgList.h"
#include "model/nodes/HTPath.h"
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
        std::optional<Key> key = keyOf(item);
        if (key)
            keyed.push_back({std::move(*key), std::move(item)});
        else
            keyless.push_back(std::move(item));
    }
    std::sort(keyed.begin(), keyed.end(),
              [&less](Keyed const& a, Keyed const& b) { return less(a.key, b.key); });
    items.clear();
    for (Keyed& each : keyed) items.push_back(std::move(each.item));
    for (std::string& item : keyless) items.push_back(std::move(item));
}

// The leading number, at single precision, so that numbers differing beyond it tie.
std::optional<float> NumberKey(std::string const& text) {
    NumberText reader(text);
    double const number = reader.Double();
    if (reader.Failed()) return std::nullopt;
    return static_cast<float>(number);
}

bool CaseInsensitiveLess(UnicodeString const& a, UnicodeString const& b) {
    return a.LessCaseInsensitive(b);
}

// The key of an item: the expression's text for the note the item names, read by the given
// function; none for an item that names no note.
template <typename Key>
auto ExpressionKey(AAValue& expression, Node const* note, MatchList& matches,
                   std::function<std::optional<Key>(std::string const&, Node const*)> read) {
    return [&expression, note, &matches, read](std::string const& item) -> std::optional<Key> {
        Node const* named = HTPath::Get(note, item);
        if (named == nullptr) return std::nullopt;
        return read(expression.Value(named, matches), named);
    };
}

std::optional<std::string> TextKey(std::string const& text, Node const*) {
    return text;
}

std::optional<float> NumberKeyOf(std::string const& text, Node const*) {
    return NumberKey(text);
}

}  // namespace

std::string AASort::Value(Node const* note, MatchList& matches) {
    if (Left() == nullptr || Right() == nullptr) return kFalse;
    Items items = ArgList(Left()->Value(note, matches), ';').GetList();
    if (Right()->Token().empty())
        SortItems(items);
    else
        SortByExpression(items, *Right(), note, matches);
    std::string joined;
    for (std::string const& item : items) {
        if (!joined.empty()) joined += ';';
        joined += item;
    }
    return joined;
}

int AASort::ResultType(Node const*, MatchList&) const {
    return T::kList;
}

void AASort::SortItems(Items& items) const {
    std::sort(items.begin(), items.end());
}

void AASort::SortByExpression(Items& items, AAValue& expression, Node const* note, MatchList& matches) const {
    switch (expression.ResultType(note, matches)) {
        case T::kNumber:
        case T::kUnsigned:
            SortByKey<float>(items, ExpressionKey<float>(expression, note, matches, NumberKeyOf),
                             std::less<>());
            return;
        case T::kDate: {
            auto date = [](std::string const& text, Node const* named) -> std::optional<double> {
                double const instant = STime::For(text, const_cast<Node*>(named)).Instant();
                if (std::isnan(instant)) return std::nullopt;
                return instant;
            };
            SortByKey<double>(items, ExpressionKey<double>(expression, note, matches, date), std::less<>());
            return;
        }
        default:
            SortByKey<std::string>(items, ExpressionKey<std::string>(expression, note, matches, TextKey),
                                   std::less<>());
    }
}

void AASortCaseInsensitive::SortItems(Items& items) const {
    SortByKey<UnicodeString>(
        items, [](std::string const& item) { return std::optional<UnicodeString>(UnicodeString(item)); },
        CaseInsensitiveLess);
}

void AASortCaseInsensitive::SortByExpression(Items& items, AAValue& expression, Node const* note,
                                             MatchList& matches) const {
    auto text = [](std::string const& value, Node const*) {
        return std::optional<UnicodeString>(UnicodeString(value));
    };
    SortByKey<UnicodeString>(items, ExpressionKey<UnicodeString>(expression, note, matches, text),
                             CaseInsensitiveLess);
}

void AASortNumeric::SortItems(Items& items) const {
    SortByKey<float>(items, NumberKey, std::less<>());
}

void AASortNumeric::SortByExpression(Items& items, AAValue& expression, Node const* note,
                                     MatchList& matches) const {
    SortByKey<float>(items, ExpressionKey<float>(expression, note, matches, NumberKeyOf), std::less<>());
}

}  // namespace weft
