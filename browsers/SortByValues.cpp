#include "browsers/SortByValues.h"

#include <algorithm>
#include <cstdint>
#include <memory_resource>
#include <numeric>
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
#include "views/framework/PassAttribute.h"

namespace weft {

namespace {

// A note's value of one attribute, with its text when it is a text value: read in place,
// never copied, since the value keeps it. A display name is read as its text alone, with no
// value: the attribute makes a fresh value under its lock on every read, and always a text one.
// A text's data is never null, so a null one means none.
struct Key {
    ValueRef value;
    std::string_view text;
};

// The keys of the notes by one attribute, in the notes' order.
class Keys {
public:
    Keys(Attribute const* attribute, NodeVector const& notes)
        : attribute_(attribute),
          named_(dynamic_cast<DisplayNameAttribute const*>(attribute) != nullptr),
          separator_(notes.empty() ? nullptr : notes.First(), "Separator"),
          expression_(notes.empty() ? nullptr : notes.First(), "DisplayExpression") {
        keys_.reserve(static_cast<std::size_t>(notes.size()));
    }

    void Read(Node const* note) {
        Key& key = keys_.emplace_back();
        if (named_) {
            std::string const name = NameShown() ? note->Name() : note->DisplayName();
            // One block holds every name: no allocation of its own for each.
            auto* text = static_cast<char*>(names_.allocate(std::max<std::size_t>(name.size(), 1), 1));
            std::copy(name.begin(), name.end(), text);
            key.text = std::string_view(text, name.size());
            return;
        }
        key.value = note->Get(attribute_);
        if (auto const* text = dynamic_cast<StringValue const*>(key.value.get())) key.text = text->Text();
    }
    Key const& operator[](std::uint32_t index) const { return keys_[index]; }
    ValueRef TakeValue(std::uint32_t index) {
        Key& key = keys_[index];
        return key.value ? std::move(key.value) : Value::ForString(std::string(key.text));
    }

private:
    // Whether a display name is surely the name: no note is a separator or shows a display
    // expression, none ever holding either, so the two need not be looked up at each note.
    bool NameShown() const {
        Value const* const separator = separator_.Everywhere();
        Value const* const expression = expression_.Everywhere();
        return separator != nullptr && !separator->AsBoolean() && expression != nullptr &&
               expression->AsString().empty();
    }

    Attribute const* attribute_;
    bool named_;
    PassAttribute const separator_;
    PassAttribute const expression_;
    std::vector<Key> keys_;
    std::pmr::monotonic_buffer_resource names_;
};

bool Usable(Attribute const* attribute) {
    return attribute != nullptr && attribute->IsValid();
}

bool Present(Key const& key) {
    return key.value || key.text.data() != nullptr;
}

int Sign(int c) {
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// A missing value sorts after a present one. Two texts compare as a text value compares
// itself with the plain transformer, which keeps a text as it is: an empty text after any
// other, else by their bytes.
int Compare(Key const& a, Key const& b, Transformer const& plain) {
    if (!Present(a) || !Present(b)) return static_cast<int>(!Present(a)) - static_cast<int>(!Present(b));
    if (a.text.data() == nullptr || b.text.data() == nullptr) return a.value->compare(b.value.get(), &plain);
    if (a.text == b.text) return 0;
    if (a.text.empty()) return 1;
    if (b.text.empty()) return -1;
    return Sign(a.text.compare(b.text));
}

}  // namespace

std::vector<ValueRef> SortByValues(NodeVector& notes, Attribute const* primary, Attribute const* secondary,
                                   bool reverse) {
    bool const byPrimary = Usable(primary);
    bool const bySecondary = Usable(secondary);
    if (!byPrimary && !bySecondary) return {};
    auto const plain = Transformer::Create({});
    auto const count = static_cast<std::size_t>(notes.size());
    std::optional<Keys> first;
    std::optional<Keys> second;
    if (byPrimary) first.emplace(primary, notes);
    if (bySecondary) second.emplace(secondary, notes);
    for (Node const* note : notes) {
        if (first) first->Read(note);
        if (second) second->Read(note);
    }
    // The notes' places are sorted rather than their keys: a small list to move, and a small
    // buffer for the sort, where a crowded document's memory is fresh pages to fault in.
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (first) {
            int const c = Compare((*first)[a], (*first)[b], *plain);
            if (c != 0) return reverse ? c > 0 : c < 0;
        }
        return second && Compare((*second)[a], (*second)[b], *plain) < 0;
    });
    std::vector<Node*> const unsorted(notes.begin(), notes.end());
    std::transform(order.begin(), order.end(), notes.begin(), [&](std::uint32_t index) { return unsorted[index]; });
    std::vector<ValueRef> values;
    if (!first) return values;
    values.reserve(count);
    for (std::uint32_t index : order) values.push_back(first->TakeValue(index));
    return values;
}

}  // namespace weft
