/*
 * Measures text and supplies a platform font for a name, size and style. The measures and the
 * layout code ask for the resolved font, which is found on first need: first the font's own
 * pointer, then the cache common to all SFont objects, then a fresh resolution that is stored
 * there. Changing size or style drops the pointer, so the next measure looks the font up again.
 */
#include "foundation/graphics/SFont.h"

#include "foundation/graphics/FontFaces.h"
#include "foundation/graphics/SRect.h"

namespace weft {

namespace {

const char kFallbackName[] = "HelveticaNeue";

// The widest or tallest box a measurement may use.
constexpr double kUnlimited = 9999;

}  // namespace

KlxFontCache SFont::fontCache;

SFont::SFont() : SFont(kFallbackName) {}

SFont::SFont(std::string name) : SFont(std::move(name), 10) {}

SFont::SFont(std::string name, float size) : name_(std::move(name)), size_(size) {}

SFont::SFont(const SFont& other) = default;

SFont& SFont::operator=(const SFont& other) = default;

SFont::~SFont() = default;

// Called after each change of size or style. It lets go of this font's share alone; copies holding
// the same platform font keep theirs.
void SFont::DropPlatformFont() {
    platformFont_.reset();
}

void SFont::SetSize(double size) {
    size_ = static_cast<float>(size);
    DropPlatformFont();
}

std::string SFont::Name() const {
    return name_;
}

double SFont::GetSize() const {
    return size_;
}

int SFont::GetStyle() const {
    return style_;
}

void SFont::SetStyle(int style) {
    style_ = style;
    DropPlatformFont();
}

void SFont::Plain() {
    SetStyle(kPlain);
}

void SFont::Bold() {
    // Adds its bit to the style, so Bold after Italic gives both (2 | 1 = 3); Plain clears them.
    SetStyle(style_ | kBold);
}

void SFont::Italic() {
    SetStyle(style_ | kItalic);
}

bool SFont::IsBold() const {
    return style_ & kBold;
}

bool SFont::IsItalic() const {
    return style_ & kItalic;
}

PangoFontDescriptionPtr SFont::FallbackFont() const {
    return DescribeFont(kFallbackName, size_, false, false);
}

const PangoFontDescription* SFont::AsNSFont() const {
    return Resolved().Description();
}

// The reference stays good while platformFont_ holds the object, that is until the size or style
// changes or another font is assigned.
const ResolvedFont& SFont::Resolved() const {
    if (!platformFont_) platformFont_ = fontCache.getFont(*this);
    if (!platformFont_) {
        platformFont_ = std::make_shared<const ResolvedFont>(Resolve());
        fontCache.setFont(platformFont_, *this);
    }
    return *platformFont_;
}

// A family without the face asked for, or a name no font answers to, gives way to the
// fallback family with the same traits.
PangoFontDescriptionPtr SFont::Resolve() const {
    // A plain font needs no face check: the family's existence is enough.
    bool plain = !IsBold() && !IsItalic();
    if (FamilyExists(name_) && (plain || HasFace(name_, IsBold(), IsItalic())))
        return DescribeFont(name_, size_, IsBold(), IsItalic());
    PangoFontDescriptionPtr fallback = FallbackFont();
    SetTraits(fallback.get(), IsBold(), IsItalic());
    return fallback;
}

float SFont::Ascent() const {
    return Resolved().Ascent();
}

float SFont::Descent() const {
    return Resolved().Descent();
}

float SFont::Leading() const {
    return Resolved().Leading();
}

float SFont::LineHeight() const {
    return Ascent() + Descent() + Leading();
}

SFont::Bounds SFont::LaidOut(const std::string& text, double width) const {
    if (text.empty()) return {};
    PangoLayoutPtr layout = NewTextLayout();
    pango_layout_set_font_description(layout.get(), AsNSFont());
    // A box of no width sets no limit, as with the platform's own text measuring.
    if (width > 0) {
        // Pango counts in units of 1/PANGO_SCALE, so widths are multiplied on the way in and
        // divided on the way out.
        pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    SetLayoutText(layout.get(), UnicodeString(text));
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    int const lines = pango_layout_get_line_count(layout.get());
    // Every line carries the font's leading.
    return {static_cast<double>(logical.width) / PANGO_SCALE,
            static_cast<double>(logical.height) / PANGO_SCALE + lines * static_cast<double>(Leading()),
            lines};
}

double SFont::NeededHeight(const std::string& text, const SRect& rect) const {
    SRect box(rect);
    box.SetHeight(kUnlimited);
    // AsNSRect rounds the edges outward, so 0.5 to 10.2 wraps at 11. An empty box becomes the zero
    // rectangle, which LaidOut takes as no limit.
    return LaidOut(text, box.AsNSRect().Width()).height;
}

double SFont::Width(const std::string& text, const SRect& rect) const {
    SRect box(rect);
    box.SetWidth(kUnlimited);
    return LaidOut(text, box.AsNSRect().Width()).width;
}

SFont::Extent SFont::NeededHeightAndWidth(const std::string& text, const SRect& rect) const {
    SRect box(rect);
    box.SetHeight(kUnlimited);
    Bounds const laid = LaidOut(text, box.AsNSRect().Width());
    // The width stays unset when the text wrapped, because the wrapped lines do not tell how long
    // the unwrapped one is.
    Extent extent{laid.height, std::nullopt};
    // Width's own limit would break a longer line.
    if (laid.lines <= 1 && laid.width <= kUnlimited) extent.width = laid.width;
    return extent;
}

}  // namespace weft
