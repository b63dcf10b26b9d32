#include "foundation/graphics/SFont.h"

#include <algorithm>
#include <cmath>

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

SFont::SFont(const SFont& other) : name_(other.name_), size_(other.size_), style_(other.style_) {}

SFont& SFont::operator=(const SFont& other) {
    if (this != &other) {
        name_ = other.name_;
        size_ = other.size_;
        style_ = other.style_;
        DropPlatformFont();
    }
    return *this;
}

SFont::~SFont() = default;

void SFont::DropPlatformFont() {
    platformFont_.reset();
    metrics_.reset();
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
    if (platformFont_) return platformFont_.get();
    if (const PangoFontDescription* cached = fontCache.getFont(*this)) {
        platformFont_.reset(pango_font_description_copy(cached));
        return platformFont_.get();
    }
    // A family without the face asked for, or a name no font answers to, gives way
    // to the fallback family with the same traits.
    bool plain = !IsBold() && !IsItalic();
    if (FamilyExists(name_) && (plain || HasFace(name_, IsBold(), IsItalic()))) {
        platformFont_ = DescribeFont(name_, size_, IsBold(), IsItalic());
    } else {
        platformFont_ = FallbackFont();
        SetTraits(platformFont_.get(), IsBold(), IsItalic());
    }
    fontCache.setFont(platformFont_.get(), *this);
    return platformFont_.get();
}

PangoFontMetrics* SFont::Metrics() const {
    if (!metrics_) {
        PangoContextPtr context = NewTextContext();
        PangoFontPtr loaded(pango_context_load_font(context.get(), AsNSFont()));
        if (loaded) metrics_.reset(pango_font_get_metrics(loaded.get(), nullptr));
    }
    return metrics_.get();
}

float SFont::Ascent() const {
    PangoFontMetrics* metrics = Metrics();
    return metrics ? static_cast<float>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE : 0;
}

float SFont::Descent() const {
    PangoFontMetrics* metrics = Metrics();
    return metrics ? static_cast<float>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE : 0;
}

float SFont::Leading() const {
    PangoFontMetrics* metrics = Metrics();
    if (!metrics) return 0;
    int gap = pango_font_metrics_get_height(metrics) - pango_font_metrics_get_ascent(metrics) -
              pango_font_metrics_get_descent(metrics);
    return static_cast<float>(std::max(gap, 0)) / PANGO_SCALE;
}

float SFont::LineHeight() const {
    return Ascent() + Descent() + Leading();
}

double SFont::BoundingSize(const std::string& text, double width, bool wantHeight) const {
    if (text.empty()) return 0;
    PangoLayoutPtr layout = NewTextLayout();
    pango_layout_set_font_description(layout.get(), AsNSFont());
    // A box of no width sets no limit, as with the platform's own text measuring.
    if (width > 0) {
        pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    SetLayoutText(layout.get(), UnicodeString(text));
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    if (!wantHeight) return static_cast<double>(logical.width) / PANGO_SCALE;
    // Every line carries the font's leading.
    return static_cast<double>(logical.height) / PANGO_SCALE +
           pango_layout_get_line_count(layout.get()) * static_cast<double>(Leading());
}

double SFont::NeededHeight(const std::string& text, const SRect& rect) const {
    SRect box(rect);
    box.SetHeight(kUnlimited);
    return BoundingSize(text, box.AsNSRect().Width(), true);
}

double SFont::Width(const std::string& text, const SRect& rect) const {
    SRect box(rect);
    box.SetWidth(kUnlimited);
    return BoundingSize(text, box.AsNSRect().Width(), false);
}

}  // namespace weft
