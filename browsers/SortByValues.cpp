#include "browsers/SortByValues.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/transformers/Transformer.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/NoteBoundAttributes.h"
#include "model/nodes/Node.h"
#include "model/values/StringValue.h"
#include "model/values/Value.h"

namespace weft {

namespace {

// A note's value of one attribute, with its text when it is a text value: read in place,
// never copied, since the value keeps it. A display name is read as its text alone, with no
// value: the attribute makes a fresh value under its lock on every read, and always a text one.
struct Key {
    ValueRef value;
    std::optional<std::string_view> text;
};

struct Keyed {
    Node* note;
    Key primary;
    Key secondary;
};

bool Usable(Attribute const* attribute) {
    return attribute != nullptr && attribute->IsValid();
}

// Reads the note's value of the attribute into the key; a display name goes to `names`, which
// the key then points into, and which is reserved for every note.
void Read(Key& key, Node const* note, Attribute const* attribute, bool named, std::vector<std::string>& names) {
    if (named) {
        key.text = names.emplace_back(note->DisplayName());
        return;
    }
    key.value = note->Get(attribute);
    if (auto const* text = dynamic_cast<StringValue const*>(key.value.get())) key.text = text->Text();
}

bool Present(Key const& key) {
    return key.value || key.text;
}

int Sign(int c) {
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// A missing value sorts after a present one. Two texts compare as a text value compares
// itself with the plain transformer, which keeps a text as it is: an empty text after any
// other, else by their bytes.
int Compare(Key const& a, Key const& b, Transformer const& plain) {
    if (!Present(a) || !Present(b)) return static_cast<int>(!Present(a)) - static_cast<int>(!Present(b));
    if (!a.text || !b.text) return a.value->compare(b.value.get(), &plain);
    std::string_view const left = *a.text;
    std::string_view const right = *b.text;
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
    auto const named = [&](Attribute const* attribute, std::vector<std::string>& names) {
        bool const is = dynamic_cast<DisplayNameAttribute const*>(attribute) != nullptr;
        if (is) names.reserve(static_cast<std::size_t>(notes.size()));
        return is;
    };
    std::vector<std::string> primaryNames;
    std::vector<std::string> secondaryNames;
    bool const primaryNamed = byPrimary && named(primary, primaryNames);
    bool const secondaryNamed = bySecondary && named(secondary, secondaryNames);
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<std::size_t>(notes.size()));
    for (Node* note : notes) {
        Keyed& each = keyed.emplace_back(Keyed{note, Key(), Key()});
        if (byPrimary) Read(each.primary, note, primary, primaryNamed, primaryNames);
        if (bySecondary) Read(each.secondary, note, secondary, secondaryNamed, secondaryNames);
    }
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
    for (Keyed& each : keyed)
        values.push_back(each.primary.value ? std::move(each.primary.value)
                                            : Value::ForString(std::string(*each.primary.text)));
    return values;
}

}  // namespace weft
