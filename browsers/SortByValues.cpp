#include "browsers/SortByValues.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/transformers/Transformer.h"
#include "model/attributes/Attribute.h"
#include "model/nodes/Node.h"
#include "model/values/StringValue.h"
#include "model/values/Value.h"

namespace weft {

namespace {

// A note's value of one attribute. A text value also keeps its text and that text made plain,
// made once rather than twice at every comparison.
struct Key {
    ValueRef value;
    bool text = false;
    std::string xml;
    std::string plain;
};

struct Keyed {
    Node* note;
    Key primary;
    Key secondary;
};

bool Usable(Attribute const* attribute) {
    return attribute != nullptr && attribute->IsValid();
}

Key KeyFor(ValueRef value, Transformer const& plain) {
    Key key{std::move(value)};
    if (dynamic_cast<StringValue const*>(key.value.get()) != nullptr) {
        key.text = true;
        key.xml = key.value->AsXML();
        key.plain = plain(key.xml);
    }
    return key;
}

int Sign(int c) {
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// A missing value sorts after a present one. Two texts compare as a text value compares
// itself with a transformer, on the kept texts.
int Compare(Key const& a, Key const& b, Transformer const& plain) {
    if (!a.value || !b.value) return static_cast<int>(!a.value) - static_cast<int>(!b.value);
    if (!a.text || !b.text) return a.value->compare(b.value.get(), &plain);
    if (a.plain != b.plain) {
        if (a.plain.empty()) return 1;
        if (b.plain.empty()) return -1;
        if (int const c = a.plain.compare(b.plain); c != 0) return Sign(c);
    }
    return Sign(a.xml.compare(b.xml));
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
        keyed.push_back({note, byPrimary ? KeyFor(note->Get(primary), *plain) : Key(),
                         bySecondary ? KeyFor(note->Get(secondary), *plain) : Key()});
    // The places are sorted rather than the keys, which are large to move.
    std::vector<std::size_t> order(keyed.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
        Keyed const& a = keyed[left];
        Keyed const& b = keyed[right];
        if (byPrimary) {
            int const c = Compare(a.primary, b.primary, *plain);
            if (c != 0) return reverse ? c > 0 : c < 0;
        }
        return bySecondary && Compare(a.secondary, b.secondary, *plain) < 0;
    });
    std::transform(order.begin(), order.end(), notes.begin(), [&keyed](std::size_t place) { return keyed[place].note; });
    std::vector<ValueRef> values;
    if (!byPrimary) return values;
    values.reserve(keyed.size());
    for (std::size_t place : order) values.push_back(std::move(keyed[place].primary.value));
    return values;
}

}  // namespace weft
