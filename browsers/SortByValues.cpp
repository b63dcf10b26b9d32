#include "browsers/SortByValues.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "foundation/transformers/Transformer.h"
#include "model/attributes/Attribute.h"
#include "model/nodes/Node.h"
#include "model/values/StringValue.h"
#include "model/values/Value.h"

namespace weft {

namespace {

// A note's value of one attribute, with its text when it is a text value: read in place,
// never copied, since the value keeps it.
struct Key {
    ValueRef value;
    StringValue const* text = nullptr;
};

struct Keyed {
    Node* note;
    Key primary;
    Key secondary;
};

bool Usable(Attribute const* attribute) {
    return attribute != nullptr && attribute->IsValid();
}

Key KeyFor(ValueRef value) {
    Key key{std::move(value)};
    key.text = dynamic_cast<StringValue const*>(key.value.get());
    return key;
}

int Sign(int c) {
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// A missing value sorts after a present one. Two texts compare as a text value compares
// itself with the plain transformer, which keeps a text as it is: an empty text after any
// other, else by their bytes.
int Compare(Key const& a, Key const& b, Transformer const& plain) {
    if (!a.value || !b.value) return static_cast<int>(!a.value) - static_cast<int>(!b.value);
    if (a.text == nullptr || b.text == nullptr) return a.value->compare(b.value.get(), &plain);
    std::string_view const left = a.text->Text();
    std::string_view const right = b.text->Text();
    if (left == right) return 0;
    if (left.empty()) return 1;
    if (right.empty()) return -1;
    return Sign(left.compare(right));
}

}  // namespace

std::vector<ValueRef> SortByValues(NodeVector& notes, Attribute const* primary, Attribute const* secondary,
                                   bool reverse) {
    bool const byPrimary = Usable(primary);
    bool const bySecondary = Usable(secondary);
    if (!byPrimary && !bySecondary) return {};
    auto const plain = Transformer::Create({});
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<std::size_t>(notes.size()));
    for (Node* note : notes)
        keyed.push_back({note, byPrimary ? KeyFor(note->Get(primary)) : Key(),
                         bySecondary ? KeyFor(note->Get(secondary)) : Key()});
    std::stable_sort(keyed.begin(), keyed.end(), [&](Keyed const& a, Keyed const& b) {
        if (byPrimary) {
            int const c = Compare(a.primary, b.primary, *plain);
            if (c != 0) return reverse ? c > 0 : c < 0;
        }
        return bySecondary && Compare(a.secondary, b.secondary, *plain) < 0;
    });
    std::transform(keyed.begin(), keyed.end(), notes.begin(), [](Keyed const& each) { return each.note; });
    std::vector<ValueRef> values;
    if (!byPrimary) return values;
    values.reserve(keyed.size());
    for (Keyed& each : keyed) values.push_back(std::move(each.primary.value));
    return values;
}

}  // namespace weft
