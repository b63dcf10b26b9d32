/*
 * Asks fontconfig which family a name leads to and which faces it has, and builds Pango font
 * descriptions. Fontconfig answers with the closest font even for an unknown name, so
 * ResolvedFamily() compares the answer with the name wanted and treats a mismatch as absent.
 * FamilyExists() and HasFace() both rest on that check; DescribeFont() makes no check and takes
 * the name as given.
 */
#include "foundation/graphics/FontFaces.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace weft {

namespace {

struct PatternFree {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternFree>;

struct FontSetFree {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetFree>;

struct ObjectSetFree {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
using ObjectSetPtr = std::unique_ptr<FcObjectSet, ObjectSetFree>;

const FcChar8* AsFc(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// The family fontconfig actually chooses for the name, or empty when it falls back
// on a default font instead.
std::string ResolvedFamily(const std::string& family) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, AsFc(family));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    // Aliases in the pinned configuration replace the name with their target.
    FcChar8* wanted = nullptr;
    // The string belongs to the pattern, so the pattern has to outlive the comparison below.
    if (FcPatternGetString(pattern.get(), FC_FAMILY, 0, &wanted) != FcResultMatch) return {};
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match) return {};
    // A font can list several family names, so each is tried, ignoring case; running out of names
    // means a different font was chosen.
    for (int i = 0;; ++i) {
        FcChar8* got = nullptr;
        if (FcPatternGetString(match.get(), FC_FAMILY, i, &got) != FcResultMatch) return {};
        if (FcStrCmpIgnoreCase(got, wanted) == 0) return reinterpret_cast<const char*>(got);
    }
}

}  // namespace

bool FamilyExists(const std::string& family) {
    return !family.empty() && !ResolvedFamily(family).empty();
}

bool HasFace(const std::string& family, bool bold, bool italic) {
    std::string resolved = family.empty() ? std::string() : ResolvedFamily(family);
    if (resolved.empty()) return false;
    PatternPtr pattern(FcPatternCreate());
    ObjectSetPtr objects(FcObjectSetBuild(FC_WEIGHT, FC_SLANT, nullptr));
    if (!pattern || !objects) return false;
    // Listing does not apply aliases as matching does, so the resolved name is needed here, not
    // the one passed in.
    FcPatternAddString(pattern.get(), FC_FAMILY, AsFc(resolved));
    FontSetPtr faces(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!faces) return false;
    for (int i = 0; i < faces->nfont; ++i) {
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(faces->fonts[i], FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(faces->fonts[i], FC_SLANT, 0, &slant);
        bool isBold = weight >= FC_WEIGHT_DEMIBOLD;
        bool isItalic = slant != FC_SLANT_ROMAN;
        // One face must meet both demands: a bold upright face and a regular italic one do not add
        // up to bold italic. Demibold already counts as bold, and oblique as italic.
        if ((!bold || isBold) && (!italic || isItalic)) return true;
    }
    return false;
}

PangoFontDescriptionPtr DescribeFont(const std::string& family, double size, bool bold, bool italic) {
    PangoFontDescriptionPtr font(pango_font_description_new());
    pango_font_description_set_family(font.get(), family.c_str());
    // Pango counts in 1024ths of a unit, so size 12 is stored as 12288.
    pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
    SetTraits(font.get(), bold, italic);
    return font;
}

// Changes weight and style only; the family and size already in the description stay.
void SetTraits(PangoFontDescription* font, bool bold, bool italic) {
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
}

}  // namespace weft
