#pragma once

#include <cstdint>
#include <string>

namespace weft {

class DC;

// The three 16-bit components of a colour, in this order.
struct RGBColor {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
};

// An RGB colour of three 16-bit components and an opacity from 0 to 1.
class PColor {
public:
    PColor() = default;  // opaque black
    PColor(uint16_t red, uint16_t green, uint16_t blue, double alpha = 1.0);
    PColor(RGBColor const& rgb);  // opaque
    // The colour the text names; unreadable text gives BadColor().
    explicit PColor(std::string const& text);

    PColor& operator=(RGBColor const& rgb);  // also makes the colour opaque
    operator RGBColor&() { return rgb_; }
    operator RGBColor const&() const { return rgb_; }

    // From 8-bit components 0..255; opaque.
    static PColor FromRGB(unsigned red, unsigned green, unsigned blue);
    // Keeps the low 16 bits of each value.
    static RGBColor RGB(unsigned red, unsigned green, unsigned blue);

    uint16_t Red() const { return rgb_.red; }
    uint16_t Green() const { return rgb_.green; }
    uint16_t Blue() const { return rgb_.blue; }
    double Alpha() const { return alpha_; }
    void SetAlpha(double alpha) { alpha_ = alpha; }

    bool operator==(PColor const& other) const;
    bool operator!=(PColor const& other) const { return !(*this == other); }

    // Colour text: "#rgb", "#rrggbb", "rgb(r,g,b)", "hsv(h,s,v)" or "transparent".
    // `out` changes only when the answer is true.
    static bool FromString(std::string const& text, PColor& out);
    // As FromString, and "#rrggbbaa" with its opacity.
    static bool FromRGBAString(std::string const& text, PColor& out);
    // The value of a two-character hexadecimal text, read up to its first non-digit.
    static unsigned hexval(char high, char low);
    // "#rrggbb" from the high byte of each component; the opacity is never written.
    static std::string ToString(RGBColor const& rgb);
    std::string AsString() const { return ToString(rgb_); }
    // "#rrggbbaa".
    std::string ToRGBAString() const;

    // The modifier word ("darker", "pale" ...) the colour text begins with, or "".
    static std::string Modifier(std::string const& text);
    static std::string GetColorModifier(std::string const& text) { return Modifier(text); }
    // The colour text without its leading modifier word.
    static std::string BaseColor(std::string const& text);
    // This colour changed by one modifier word; words without an effect leave it as it is.
    PColor Modify(std::string const& word) const;

    // Hue 0..360 (-1 for black), saturation and value 0..100.
    void ToHSV(double& h, double& s, double& v) const;
    double Brightness() const;
    double Saturation() const;
    // An opaque colour from hue in degrees, saturation and value 0..100.
    static PColor HSV(double h, double s, double v);
    double Luma() const;
    PColor ChooseContrastingBlackOrWhite() const;

    PColor Darker(double level) const;
    PColor Lighter(double level) const;
    PColor Darken() const;
    PColor Fade(double factor) const;
    PColor Mix(PColor const& other) const { return Mix(other, 0.5); }
    PColor Mix(PColor const& other, double factor) const;
    PColor Desaturate() const;
    PColor Warmer() const;
    PColor Cooler() const;

    // Makes this colour the context's stroke (and remembered stroke) colour or its fill
    // colour, with its own opacity or the one given. Without a drawing surface: nothing.
    void Stroke(DC* dc) const;
    void Stroke(DC* dc, double alpha) const;
    void Fill(DC* dc) const;
    void Fill(DC* dc, double alpha) const;

    static PColor Black();
    static PColor White();
    static PColor ClearColor();  // white at opacity 0.01
    static PColor BrightRed();
    static PColor TrackingColor();
    static PColor Yellow();
    static PColor BrightBlue();
    static PColor BrightGreen();
    static PColor GuideColor();
    static PColor WarmGray();
    static PColor SketchColor();
    static PColor DebugColor();
    static PColor BadColor();
    // Entry i of the grey table; outside 0..19, white.
    static PColor Gray(int i);

private:
    RGBColor rgb_;
    double alpha_ = 1.0;
};

}  // namespace weft
