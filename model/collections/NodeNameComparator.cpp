/*
 * Compares notes by name for two kinds of sort. The call operators answer less-than for tree
 * nodes, while the pointer forms of Compare answer -1, 0 or 1 for array slots that hold note
 * pointers. Both no-case forms go through one string comparison, so they agree on the order.
 */
#include "model/collections/NodeNameComparator.h"

#include <cctype>

#include "model/nodes/Node.h"

namespace weft {

namespace {
std::string NameOf(Tree const* tree) {
    // The cast is unchecked, so every tree handed in must really be a Node.
    return static_cast<Node const*>(tree)->Name();
}

int Sign(int comparison) {
    return (comparison > 0) - (comparison < 0);
}

// 1 when pa's note is missing, -1 when pb's is, otherwise what compare says of the names.
template <typename Compare>
int CompareNotes(void const* pa, void const* pb, Compare compare) {
    Node const* a = *static_cast<Node const* const*>(pa);
    Node const* b = *static_cast<Node const* const*>(pb);
    if (a == nullptr) return 1;
    if (b == nullptr) return -1;
    return compare(a->Name(), b->Name());
}

std::string Lowered(std::string text) {
    // tolower needs an unsigned char value; a UTF-8 byte such as 0xC3 would be negative where char
    // is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

bool NodeNameComparator::operator()(Tree const* a, Tree const* b) const {
    return NameOf(a) < NameOf(b);
}

int NodeNameComparator::Compare(void const* pa, void const* pb, unsigned int, unsigned int) const {
    return CompareNotes(pa, pb,
                        [](std::string const& a, std::string const& b) { return Sign(a.compare(b)); });
}

int NodeNameComparatorNoCase::Compare(std::string const& a, std::string const& b) {
    int folded = Lowered(a).compare(Lowered(b));
    // "Apple" and "apple" fold alike, so the raw bytes decide: 65 before 97 gives -1.
    return Sign(folded != 0 ? folded : a.compare(b));
}

bool NodeNameComparatorNoCase::operator()(Tree const* a, Tree const* b) const {
    return Compare(NameOf(a), NameOf(b)) < 0;
}

int NodeNameComparatorNoCase::Compare(void const* pa, void const* pb, unsigned int, unsigned int) const {
    return CompareNotes(pa, pb, [](std::string const& a, std::string const& b) { return Compare(a, b); });
}

}  // namespace weft
