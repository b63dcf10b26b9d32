#include "browsers/SortByValues.h"

#include <algorithm>
#include <cstdint>
#include <memory_resource>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "foundation/text/UnicodeString.h"
#include "foundation/transformers/Transformer.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/NoteBoundAttributes.h"
#include "model/nodes/Node.h"
#include "model/nodes/NoteHold.h"
#include "model/values/NumberValues.h"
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
          expression_(notes.empty() ? nullptr : notes.First(), "DisplayExpression"),
          name_(named_ && !notes.empty() ? notes.First()->GetAttribute("Name") : nullptr) {
        if (name_ != nullptr && !name_->IsValid()) name_ = nullptr;
        keys_.reserve(static_cast<std::size_t>(notes.size()));
        if (!named_) numbers_.reserve(keys_.capacity());
    }

    void Read(Node const* note) {
        Key& key = keys_.emplace_back();
        if (named_) {
            bool const nameShown = NameShown();
            if (!nameShown || !ReadOwnName(note, key)) key.text = Keep(nameShown ? note->Name() : note->DisplayName());
            return;
        }
        key.value = note->Get(attribute_);
        // A number is no text: while every note has one, its value needs no other look.
        if (numeric_) {
            if (std::optional<double> const number = NumberOf(key.value.get())) {
                numbers_.push_back(*number);
                textual_ = false;
                return;
            }
            numbers_ = {};
            numeric_ = false;
        }
        if (auto const* text = dynamic_cast<StringValue const*>(key.value.get())) key.text = text->Text();
        textual_ = textual_ && (key.text.data() != nullptr || !key.value);
    }
    // Whether every note read has a number, as a count or a measure keeps it: those compare
    // by their numbers alone.
    bool Numeric() const { return numeric_ && !keys_.empty(); }
    double Number(std::uint32_t index) const { return numbers_[index]; }
    // Once every note is read: when each has a text or none, their heads, the bytes after the
    // part all the texts begin with.
    void Finish() {
        if (!Textual()) return;
        std::optional<std::string_view> first;
        std::size_t common = 0;
        for (Key const& key : keys_) {
            if (key.text.empty()) continue;
            if (!first) first = key.text, common = key.text.size();
            auto const end = key.text.begin() + static_cast<std::ptrdiff_t>(std::min(common, key.text.size()));
            common = static_cast<std::size_t>(std::mismatch(key.text.begin(), end, first->begin()).first -
                                              key.text.begin());
        }
        heads_.reserve(keys_.size());
        for (Key const& key : keys_) heads_.push_back(HeadOf(key, common));
    }
    // Whether every note read has a text or none: those compare by their heads first.
    bool Textual() const { return textual_ && !keys_.empty(); }
    // As Compare orders the two keys, from their heads alone unless both are texts that begin
    // alike.
    int CompareHeads(std::uint32_t a, std::uint32_t b) const {
        Head const& x = heads_[a];
        Head const& y = heads_[b];
        if (x.rank != y.rank) return x.rank < y.rank ? -1 : 1;
        if (x.rank != Head::kText) return 0;
        if (x.bytes != y.bytes) return x.bytes < y.bytes ? -1 : 1;
        std::string_view const p = keys_[a].text;
        std::string_view const q = keys_[b].text;
        return p < q ? -1 : p > q ? 1 : 0;
    }
    Key const& operator[](std::uint32_t index) const { return keys_[index]; }
    ValueRef TakeValue(std::uint32_t index) {
        Key& key = keys_[index];
        return key.value ? std::move(key.value) : Value::ForString(std::string(key.text));
    }

private:
    // A key's place as Compare sees it: a text before an empty one before none, texts by their
    // first bytes after those all share, read as one number, most significant first.
    struct Head {
        enum Rank : std::uint8_t { kText, kEmpty, kNone };
        std::uint64_t bytes = 0;
        Rank rank = kNone;
    };
    static Head HeadOf(Key const& key, std::size_t shared) {
        Head head;
        if (key.text.data() == nullptr) return head;
        head.rank = key.text.empty() ? Head::kEmpty : Head::kText;
        if (key.text.empty()) return head;
        std::string_view const rest = key.text.substr(shared);
        std::size_t const taken = std::min(rest.size(), sizeof head.bytes);
        for (std::size_t i = 0; i < taken; ++i)
            head.bytes |= std::uint64_t{static_cast<unsigned char>(rest[i])} << (8 * (7 - i));
        return head;
    }

    // A count or a measure: either compares with the other as their numbers do.
    static std::optional<double> NumberOf(Value const* value) {
        if (value == nullptr) return std::nullopt;
        if (dynamic_cast<LongValue const*>(value) == nullptr && typeid(*value) != typeid(DoubleValue))
            return std::nullopt;
        return value->AsDouble();
    }

    // One block holds every name: no allocation of its own for each.
    std::string_view Keep(std::string_view name) {
        auto* text = static_cast<char*>(names_.allocate(std::max<std::size_t>(name.size(), 1), 1));
        std::copy(name.begin(), name.end(), text);
        return {text, name.size()};
    }

    // The name its original keeps itself, read in place under one hold rather than through the
    // definition; false when the original has none of its own.
    bool ReadOwnName(Node const* note, Key& key) {
        if (name_ == nullptr) return false;
        NoteHold const hold(note->GetOriginal());
        auto const* own = dynamic_cast<StringValue const*>(hold.Own(name_));
        if (own == nullptr) return false;
        key.text = Keep(IsUTF8(own->Text()) ? own->Text() : std::string_view());
        return true;
    }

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
    Attribute const* name_;
    std::vector<Key> keys_;
    std::vector<double> numbers_;
    bool numeric_ = !named_;
    std::vector<Head> heads_;
    bool textual_ = true;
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

// As two numbers compare themselves: neither before the other when either is not a number.
int Order(double a, double b) {
    return a > b ? 1 : a < b ? -1 : 0;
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
    if (first) first->Finish();
    if (second) second->Finish();
    // The notes' places are sorted rather than their keys: a small list to move, and a small
    // buffer for the sort, where a crowded document's memory is fresh pages to fault in.
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    auto const compare = [&plain](Keys const& keys, std::uint32_t a, std::uint32_t b) {
        if (keys.Numeric()) return Order(keys.Number(a), keys.Number(b));
        return keys.Textual() ? keys.CompareHeads(a, b) : Compare(keys[a], keys[b], *plain);
    };
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (first) {
            int const c = compare(*first, a, b);
            if (c != 0) return reverse ? c > 0 : c < 0;
        }
        return second && compare(*second, a, b) < 0;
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
