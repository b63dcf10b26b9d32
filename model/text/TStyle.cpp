/*
 * Holds an ordered list of style runs, loaded from a native scrap or given directly, and edits
 * them in memory without touching the scrap they came from.
 */
#include "model/text/TStyle.h"

#include "model/text/MacStyleHandle.h"

namespace weft {

void TStyle::FromHandle(unsigned char* const* handle) {
    runs_ = MacStyleHandle(handle).AsStyleVector();
}

void TStyle::ScaleBy(double factor) {
    // Only the size changes; height and ascent stay, unlike in MacStyleHandle::ScaleBy.
    for (StyleElement& run : runs_) run.SetFontSize(run.size * factor);
}

void TStyle::TranslateColor(PColor const& from, PColor const& to) {
    for (StyleElement& run : runs_)
        if (run.Color() == from) run.SetColor(to);
}

int TStyle::GetStyleFont(int i) const {
    return i >= 0 && i < GetCount() ? runs_[i].Font() : 0;
}

void TStyle::SetStyleElement(int i, StyleElement const& run) {
    if (i >= 0 && i < GetCount())
        runs_[i] = run;
    else if (i == GetCount())
        runs_.push_back(run);
}

// Comparing with the last kept run preserves a look that returns later: A, A, B, A becomes A, B,
// A.
std::vector<StyleElement> TStyle::RemoveExtraStyles(std::vector<StyleElement> const& runs) {
    std::vector<StyleElement> kept;
    for (StyleElement const& run : runs)
        if (kept.empty() || StyleElement::DifferentStyles(kept.back(), run)) kept.push_back(run);
    return kept;
}

}  // namespace weft
