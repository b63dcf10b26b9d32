#include "browsers/SortByValues.h"

#include <algorithm>
#include <vector>

#include "foundation/transformers/Transformer.h"
#include "model/attributes/Attribute.h"
#include "model/nodes/Node.h"
#include "model/values/Value.h"

namespace weft {

namespace {

struct Keyed {
    Node* note;
    ValueRef primary;
    ValueRef secondary;
};

bool Usable(Attribute const* attribute) {
    return attribute != nullptr && attribute->IsValid();
}

// A missing value sorts after a present one.
int Compare(ValueRef const& a, ValueRef const& b, Transformer const& plain) {
    if (!a || !b) return static_cast<int>(!a) - static_cast<int>(!b);
    return a->compare(b.get(), &plain);
}

}  // namespace

void SortByValues(NodeVector& notes, Attribute const* primary, Attribute const* secondary, bool reverse) {
    bool const byPrimary = Usable(primary);
    bool const bySecondary = Usable(secondary);
    if (!byPrimary && !bySecondary) return;
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<std::size_t>(notes.size()));
    for (Node* note : notes)
        keyed.push_back({note, byPrimary ? note->Get(primary) : ValueRef(),
                         bySecondary ? note->Get(secondary) : ValueRef()});
    auto const plain = Transformer::Create({});
    std::stable_sort(keyed.begin(), keyed.end(), [&](Keyed const& a, Keyed const& b) {
        if (byPrimary) {
            int const c = Compare(a.primary, b.primary, *plain);
            if (c != 0) return reverse ? c > 0 : c < 0;
        }
        return bySecondary && Compare(a.secondary, b.secondary, *plain) < 0;
    });
    std::transform(keyed.begin(), keyed.end(), notes.begin(), [](Keyed const& entry) { return entry.note; });
}

}  // namespace weft
