#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/graphics/KlxFontCache.h"
#include "foundation/graphics/PangoHandles.h"

namespace weft {

class SRect;

// A font named by family, size and a bold/italic style. It takes its platform font from the
// shared font cache, resolving it only when no SFont of the same name, size and style has,
// and keeps it until its size or style changes.
class SFont {
public:
    enum Style { kPlain = 0, kBold = 1, kItalic = 2 };

    SFont();
    explicit SFont(std::string name);
    SFont(std::string name, float size);
    // A copy shares the platform font.
    SFont(const SFont& other);
    SFont& operator=(const SFont& other);
    virtual ~SFont();

    virtual void SetSize(double size);
    virtual std::string Name() const;
    // The platform font, valid while this font keeps its size and style.
    virtual const PangoFontDescription* AsNSFont() const;
    virtual int GetStyle() const;
    virtual void SetStyle(int style);
    virtual void Plain();
    virtual void Bold();
    virtual void Italic();
    virtual bool IsBold() const;
    virtual bool IsItalic() const;
    virtual float Ascent() const;
    // Positive: the distance from the baseline down to the lowest descender.
    virtual float Descent() const;
    virtual float Leading() const;
    virtual float LineHeight() const;
    // The height the UTF-8 text needs when wrapped to the rectangle's width.
    virtual double NeededHeight(const std::string& text, const SRect& rect) const;
    // The width the UTF-8 text needs when its lines are not limited.
    virtual double Width(const std::string& text, const SRect& rect) const;
    // NeededHeight, and Width when the text takes one line in the rectangle's width: that
    // line is the one Width lays out, so one layout answers both.
    struct Extent {
        double neededHeight = 0;
        std::optional<double> width;
    };
    virtual Extent NeededHeightAndWidth(const std::string& text, const SRect& rect) const;
    virtual double GetSize() const;
    virtual PangoFontDescriptionPtr FallbackFont() const;

    static KlxFontCache fontCache;

private:
    void DropPlatformFont();
    const ResolvedFont& Resolved() const;
    PangoFontDescriptionPtr Resolve() const;
    // The text laid out within the width (none: unlimited).
    struct Bounds {
        double width = 0;
        double height = 0;
        int lines = 0;
    };
    Bounds LaidOut(const std::string& text, double width) const;

    std::string name_;
    float size_;
    int style_ = kPlain;
    // Taken on first use, so reading a font's measures counts as const.
    mutable std::shared_ptr<const ResolvedFont> platformFont_;
};

}  // namespace weft
