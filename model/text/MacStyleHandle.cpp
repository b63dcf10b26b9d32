/*
 * Reads and edits style entries directly in the caller's block. GetStyle finds an entry's address,
 * StyleElement decodes it, and the mutators write the changed copy back, so whoever else holds the
 * handle sees the change.
 */
#include "model/text/MacStyleHandle.h"

#include <cmath>
#include <cstring>

#include "model/text/TStyle.h"

namespace weft {

namespace {

// Halves round away from zero: 9 at 1.5 is 13.5 and becomes 14.
std::int16_t Scaled(std::int16_t value, double factor) {
    return static_cast<std::int16_t>(std::lround(value * factor));
}

}  // namespace

int MacStyleHandle::GetCount() const {
    if (handle_ == nullptr || *handle_ == nullptr) return 0;
    std::uint16_t count;
    std::memcpy(&count, *handle_, sizeof count);
    return count;
}

unsigned char* MacStyleHandle::GetStyle(int i) const {
    if (i < 0 || i >= GetCount()) return nullptr;
    // Entry 2 starts at 2 + 20 * 2 = 42. The two-byte count can leave entries off a four-byte
    // boundary, which is why fields are copied bytewise.
    return *handle_ + sizeof(std::uint16_t) + StyleElement::kEntrySize * i;
}

std::vector<StyleElement> MacStyleHandle::AsStyleVector() const {
    std::vector<StyleElement> runs;
    for (int i = 0; i < GetCount(); ++i) runs.push_back(StyleElement::FromEntry(GetStyle(i)));
    return TStyle::RemoveExtraStyles(runs);
}

// Rounding is permanent, so opposite factors need not cancel: size 9 at 0.5 becomes 5, and at 2
// then becomes 10.
void MacStyleHandle::ScaleBy(double factor) {
    for (int i = 0; i < GetCount(); ++i) {
        StyleElement run = StyleElement::FromEntry(GetStyle(i));
        run.size = Scaled(run.size, factor);
        run.height = Scaled(run.height, factor);
        run.ascent = Scaled(run.ascent, factor);
        run.ToEntry(GetStyle(i));
    }
}

void MacStyleHandle::TranslateColor(PColor const& from, PColor const& to) {
    for (int i = 0; i < GetCount(); ++i) {
        StyleElement run = StyleElement::FromEntry(GetStyle(i));
        if (run.Color() != from) continue;
        run.SetColor(to);
        run.ToEntry(GetStyle(i));
    }
}

}  // namespace weft
