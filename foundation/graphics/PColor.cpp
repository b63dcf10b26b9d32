/*
 * Reads colours from text, writes them back and derives new ones. Parsing starts in FromString or
 * FromRGBAString, which walk the text with ColourText and produce 16-bit components. The shade
 * methods that work in HSV call ToHSV, adjust its numbers and rebuild with HSV, which returns an
 * opaque colour, so one that keeps the opacity copies it back afterwards. Components computed in
 * floating point are narrowed through Clamped.
 */
#include "foundation/graphics/PColor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "foundation/graphics/DC.h"
#include "foundation/text/Parser.h"

namespace weft {
namespace {

// Gray(i) indexes this table, so the order is part of its contract: it is not sorted by brightness
// (13 is black, 14 is 3333) and 16 to 19 are bluish.
constexpr std::array<RGBColor, 20> sColorTable = {{
    {0xffff, 0xffff, 0xffff}, {0xeeee, 0xeeee, 0xeeee}, {0xdddd, 0xdddd, 0xdddd}, {0xcccc, 0xcccc, 0xcccc},
    {0xbbbb, 0xbbbb, 0xbbbb}, {0xaaaa, 0xaaaa, 0xaaaa}, {0x9999, 0x9999, 0x9999}, {0x8888, 0x8888, 0x8888},
    {0x7777, 0x7777, 0x7777}, {0x6666, 0x6666, 0x6666}, {0x5555, 0x5555, 0x5555}, {0x4444, 0x4444, 0x4444},
    {0x2222, 0x2222, 0x2222}, {0x0000, 0x0000, 0x0000}, {0x3333, 0x3333, 0x3333}, {0x1111, 0x1111, 0x1111},
    {0xcccc, 0xcccc, 0xffff}, {0x9999, 0x9999, 0xffff}, {0x6666, 0x6666, 0xcccc}, {0x3333, 0x3333, 0x9999},
}};

constexpr std::array<char const*, 10> mods = {"lightest", "lighter", "light",  "dark",   "darker",
                                              "darkest",  "muted",   "warmer", "cooler", "pale"};

// A component from a value that may lie outside 0..65535 (or be no number at all).
uint16_t Clamped(double value) {
    // Written as a negation so that NaN, which fails the comparison, also gives 0; converting NaN
    // to an integer would be undefined.
    if (!(value > 0)) return 0;
    if (value >= 65535) return 65535;
    return static_cast<uint16_t>(value);
}

// From 0..1 to 0..65535, rounded.
uint16_t Scaled(double fraction) {
    return Clamped(std::round(fraction * 65535));
}

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a hexadecimal digit, -1 for any other character.
int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" with nothing but hexadecimal digits, the form colours are stored in, read without
// the blank skipping the general reader does between digits.
bool FromSixDigits(std::string const& text, PColor& out) {
    if (text.size() != 7) return false;
    unsigned pairs[3];
    for (int i = 0; i < 3; ++i) {
        int high = HexDigit(text[1 + 2 * i]);
        int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return false;
        // Multiplying by 257 repeats the byte in both halves: 0x80 becomes 0x8080 and 0xff becomes
        // 0xffff, the full range.
        pairs[i] = static_cast<unsigned>(high * 16 + low) * 257;
    }
    out = PColor(pairs[0], pairs[1], pairs[2]);
    return true;
}

// Reads colour text a character at a time; blanks are skipped where the form allows them.
class ColourText {
public:
    ColourText(std::string const& text, size_t start) : text_(text), at_(start) {}

    // The next character that is not a blank, or NUL at the end.
    char NextSolid() {
        SkipBlanks();
        return at_ < text_.size() ? text_[at_++] : '\0';
    }

    // The value of the next two solid characters read as a hexadecimal pair.
    unsigned HexPair() {
        // Two statements fix the reading order, which the arguments of one call would leave open.
        char high = NextSolid();
        char low = NextSolid();
        return PColor::hexval(high, low);
    }

    // A decimal number such as -12.5; 0 when none stands here.
    double Decimal() {
        SkipBlanks();
        size_t start = at_;
        if (at_ < text_.size() && (text_[at_] == '-' || text_[at_] == '+')) ++at_;
        while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
        if (at_ < text_.size() && text_[at_] == '.') ++at_;
        while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
        std::string number = text_.substr(start, at_ - start);
        bool hasDigit = std::any_of(number.begin(), number.end(), IsDigit);
        if (!hasDigit) {
            at_ = start;
            return 0;
        }
        return std::strtod(number.c_str(), nullptr);
    }

    // An unsigned whole number, held at 65535 and above; 0 when none stands here.
    unsigned Whole() {
        SkipBlanks();
        unsigned value = 0;
        while (at_ < text_.size() && IsDigit(text_[at_])) {
            // Holding the value at each digit keeps the sum at 655359 or less, so a long run of
            // digits cannot wrap round.
            value = std::min(value * 10 + static_cast<unsigned>(text_[at_] - '0'), 65535u);
            ++at_;
        }
        return value;
    }

    // The one character between two numbers, whatever it is.
    void Separator() { NextSolid(); }

private:
    void SkipBlanks() {
        while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    }

    std::string const& text_;
    size_t at_;
};

}  // namespace

PColor::PColor(uint16_t red, uint16_t green, uint16_t blue, double alpha)
    : rgb_{red, green, blue}, alpha_(alpha) {}

PColor::PColor(RGBColor const& rgb) : rgb_(rgb) {}

PColor::PColor(std::string const& text) : PColor(BadColor()) {
    PColor parsed;
    if (FromString(text, parsed)) *this = parsed;
}

PColor& PColor::operator=(RGBColor const& rgb) {
    rgb_ = rgb;
    alpha_ = 1.0;
    return *this;
}

PColor PColor::FromRGB(unsigned red, unsigned green, unsigned blue) {
    // The product is taken in double, so a large argument is clamped instead of wrapping: 255
    // gives 65535 and so does 256.
    return PColor(Clamped(red * 257.0), Clamped(green * 257.0), Clamped(blue * 257.0));
}

RGBColor PColor::RGB(unsigned red, unsigned green, unsigned blue) {
    return {static_cast<uint16_t>(red & 0xffff), static_cast<uint16_t>(green & 0xffff),
            static_cast<uint16_t>(blue & 0xffff)};
}

bool PColor::operator==(PColor const& other) const {
    return rgb_.red == other.rgb_.red && rgb_.green == other.rgb_.green && rgb_.blue == other.rgb_.blue &&
           alpha_ == other.alpha_;
}

// Stops at the first character that is no digit: '7' then 'x' gives 7, not 0x70, and a bad first
// character gives 0.
unsigned PColor::hexval(char high, char low) {
    unsigned value = 0;
    for (char c : {high, low}) {
        int digit = HexDigit(c);
        if (digit < 0) break;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

// Each form is known by its start. Once '#', "rgb(" or "hsv(" has matched, the answer is true
// whatever follows, since the readers turn missing numbers into 0; "#" alone therefore gives
// black. Characters after the last component are ignored.
bool PColor::FromString(std::string const& text, PColor& out) {
    if (text.empty()) return false;
    if (text == "transparent") {
        out = ClearColor();
        return true;
    }
    if (text[0] == '#') {
        if (FromSixDigits(text, out)) return true;
        ColourText in(text, 1);
        if (text.size() == 4) {
            unsigned digits[3];
            for (unsigned& d : digits) {
                char c = in.NextSolid();
                // The digit is doubled and put in the high byte: "#f00" gives red 0xff00, which
                // ToString writes as ff, where "#ff0000" gives 0xffff.
                d = hexval(c, c) * 256;
            }
            out = PColor(digits[0], digits[1], digits[2]);
        } else {
            unsigned red = in.HexPair() * 257;
            unsigned green = in.HexPair() * 257;
            unsigned blue = in.HexPair() * 257;
            out = PColor(red, green, blue);
        }
        return true;
    }
    std::string head = text.substr(0, 4);
    if (head == "HSV(" || head == "hsv(") {
        ColourText in(text, 4);
        double h = in.Decimal();
        in.Separator();
        double s = in.Decimal();
        in.Separator();
        double v = in.Decimal();
        out = HSV(h, s, v);
        return true;
    }
    if (head == "RGB(" || head == "rgb(") {
        ColourText in(text, 4);
        unsigned red = in.Whole();
        in.Separator();
        unsigned green = in.Whole();
        in.Separator();
        unsigned blue = in.Whole();
        out = PColor(Clamped(red * 256.0), Clamped(green * 256.0), Clamped(blue * 256.0));
        return true;
    }
    return false;
}

bool PColor::FromRGBAString(std::string const& text, PColor& out) {
    if (text.size() != 9 || text[0] != '#') return FromString(text, out);
    ColourText in(text, 1);
    unsigned red = in.HexPair() * 257;
    unsigned green = in.HexPair() * 257;
    unsigned blue = in.HexPair() * 257;
    double alpha = (in.HexPair() * 257) / 65535.0;
    out = PColor(red, green, blue, alpha);
    return true;
}

std::string PColor::ToString(RGBColor const& rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red >> 8, rgb.green >> 8, rgb.blue >> 8);
    return text;
}

std::string PColor::ToRGBAString() const {
    // The range is cut into 256 steps, with 1.0 falling on 256 and held at 255. Opacity 0.5 gives
    // 128, written 80; reading that back gives 0.502, which again writes 80. A negative or NaN
    // opacity writes 00.
    double level = std::floor(alpha_ * 256);
    unsigned alphaByte = level > 0 ? static_cast<unsigned>(std::min(level, 255.0)) : 0;
    char text[4];
    std::snprintf(text, sizeof text, "%02x", alphaByte);
    return AsString() + text;
}

// Compares the whole first word, so "darker red" yields "darker", not "dark", and "darkred" yields
// nothing.
std::string PColor::Modifier(std::string const& text) {
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    size_t end = start;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    std::string word = text.substr(start, end - start);
    for (char const* mod : mods) {
        if (word == mod) return word;
    }
    return {};
}

std::string PColor::BaseColor(std::string const& text) {
    std::string modifier = Modifier(text);
    if (modifier.empty()) return text;
    return Parser::Trim(text.substr(text.find(modifier) + modifier.size()));
}

PColor PColor::Modify(std::string const& word) const {
    if (word == "dark") return Darker(1);
    if (word == "darker") return Darker(2);
    if (word == "darkest") return Darker(3);
    if (word == "light") return Lighter(1);
    if (word == "lighter") return Lighter(2);
    if (word == "lightest") return Lighter(3);
    if (word == "muted") return Desaturate();
    if (word == "warmer") return Warmer();
    if (word == "cooler") return Cooler();
    return *this;
}

// Value is the largest component, saturation the spread relative to it, and hue the sector of the
// largest component plus an offset from the other two. Components 1, 0.5 and 0 give hue 30,
// saturation 100 and value 100.
void PColor::ToHSV(double& h, double& s, double& v) const {
    double r = rgb_.red / 65535.0;
    double g = rgb_.green / 65535.0;
    double b = rgb_.blue / 65535.0;
    double max = std::max({r, g, b});
    double min = std::min({r, g, b});
    if (max == 0) {
        s = 0;
        h = -1;
        v = 0;
        return;
    }
    double delta = max - min;
    s = delta / max;
    // For a grey all three components are equal, so the differences below are 0 and any non-zero
    // divisor gives hue 0. Saturation is already taken, so this does not reach it.
    if (delta == 0) delta = 0.01;
    if (max == r) {
        h = (g - b) / delta;
    } else if (max == g) {
        h = (b - r) / delta + 2;
    } else {
        h = (r - g) / delta + 4;
    }
    h *= 60;
    // Hue is negative when red is largest and blue exceeds green: magenta gives -60, which becomes
    // 300.
    if (h < 0) h += 360;
    s *= 100;
    v = max * 100;
}

double PColor::Brightness() const {
    double h, s, v;
    ToHSV(h, s, v);
    return v;
}

double PColor::Saturation() const {
    double h, s, v;
    ToHSV(h, s, v);
    return s;
}

// Splits the wheel into six sectors of 60 degrees; in each, one component is v, one is the low
// level p and the third moves between them as q falls or t rises. Hue 210, saturation 50 and value
// 80 land in sector 3 with f 0.5, so p is 0.4, q is 0.6 and the result is 0.4, 0.6, 0.8.
PColor PColor::HSV(double h, double s, double v) {
    // The remainder equals repeated steps of 360 and cannot loop for ever on huge hues.
    if (!std::isfinite(h)) h = 0;
    h = std::fmod(h, 360.0);
    if (h < 0) h += 360;
    // Adding 360 to a tiny negative remainder can round to 360 itself, which would fall into the
    // default case below.
    if (h == 360) h = 0;
    s /= 100;
    v /= 100;
    if (s == 0) {
        uint16_t grey = Scaled(v);
        return PColor(grey, grey, grey);
    }
    int i = static_cast<int>(std::floor(h / 60));
    float f = static_cast<float>(h / 60 - i);
    float p = static_cast<float>(v * (1 - s));
    float q = static_cast<float>(v * (1 - s * f));
    float t = static_cast<float>(v * (1 - s * (1 - f)));
    double r, g, b;
    switch (i) {
        case 0:
            r = v, g = t, b = p;
            break;
        case 1:
            r = q, g = v, b = p;
            break;
        case 2:
            r = p, g = v, b = t;
            break;
        case 3:
            r = p, g = q, b = v;
            break;
        case 4:
            r = t, g = p, b = v;
            break;
        default:
            r = v, g = p, b = q;
            break;
    }
    double largest = std::max({r, g, b});
    // A value above 100 can arrive from colour text. Dividing by the largest component keeps the
    // hue: 2, 1, 1 becomes 1, 0.5, 0.5, where clamping each alone would give white.
    if (largest > 1) {
        r /= largest;
        g /= largest;
        b /= largest;
    }
    return PColor(Scaled(r), Scaled(g), Scaled(b));
}

double PColor::Luma() const {
    double r = rgb_.red / 65535.0;
    double g = rgb_.green / 65535.0;
    double b = rgb_.blue / 65535.0;
    return std::sqrt(0.299 * r * r + 0.587 * g * g + 0.114 * b * b);
}

PColor PColor::ChooseContrastingBlackOrWhite() const {
    // Pure red has luma 0.547 and gets white; pure green has 0.766 and gets black.
    return Luma() > 0.55 ? Black() : White();
}

// Divides the distance of saturation from 100, and the value itself, by 1 + level / 2. At level 1,
// saturation 40 and value 90 become 60 and 60.
PColor PColor::Darker(double level) const {
    double h, s, v;
    ToHSV(h, s, v);
    double a = 1 + 0.5 * level;
    PColor result = HSV(h, 100 - (100 - s) / a, v / a);
    result.alpha_ = alpha_;
    return result;
}

// Divides saturation, and the distance of value from 100, by 1 + level / 4. At level 1, saturation
// 50 and value 50 become 40 and 60. The divisors differ from those in Darker, so one does not undo
// the other.
PColor PColor::Lighter(double level) const {
    double h, s, v;
    ToHSV(h, s, v);
    double a = 1 + 0.25 * level;
    PColor result = HSV(h, s / a, 100 - (100 - v) / a);
    result.alpha_ = alpha_;
    return result;
}

PColor PColor::Darken() const {
    return PColor(rgb_.red >> 1, rgb_.green >> 1, rgb_.blue >> 1);
}

PColor PColor::Fade(double factor) const {
    return PColor(Clamped(std::trunc(rgb_.red * factor)), Clamped(std::trunc(rgb_.green * factor)),
                  Clamped(std::trunc(rgb_.blue * factor)));
}

// The factor is this colour's share: 1 keeps this colour, 0 gives the other. A quarter of white
// with black gives 16383 per component. Both opacities are dropped.
PColor PColor::Mix(PColor const& other, double factor) const {
    auto mix = [factor](uint16_t mine, uint16_t theirs) {
        return Clamped(std::trunc(mine * factor + theirs * (1 - factor)));
    };
    return PColor(mix(rgb_.red, other.rgb_.red), mix(rgb_.green, other.rgb_.green),
                  mix(rgb_.blue, other.rgb_.blue));
}

PColor PColor::Desaturate() const {
    double h, s, v;
    ToHSV(h, s, v);
    return HSV(h, 0.25 * s, v);
}

PColor PColor::Warmer() const {
    double h, s, v;
    ToHSV(h, s, v);
    // Ten degrees down the wheel, wrapping at 0: hue 5 becomes 355.
    h -= 10;
    if (h < 0) h += 360;
    return HSV(h, s, v);
}

PColor PColor::Cooler() const {
    double h, s, v;
    ToHSV(h, s, v);
    return HSV(h + 10, s, v);
}

void PColor::Stroke(DC* dc) const {
    Stroke(dc, alpha_);
}

void PColor::Stroke(DC* dc, double alpha) const {
    if (!dc || !dc->GetCG()) return;
    dc->SetStrokeColor(*this, alpha);
    dc->SetStroke(*this);
}

void PColor::Fill(DC* dc) const {
    Fill(dc, alpha_);
}

void PColor::Fill(DC* dc, double alpha) const {
    if (!dc || !dc->GetCG()) return;
    dc->SetFillColor(*this, alpha);
}

PColor PColor::Black() {
    return PColor(0x0000, 0x0000, 0x0000);
}
PColor PColor::White() {
    return PColor(0xffff, 0xffff, 0xffff);
}
// The colour that the text "transparent" yields. Its opacity is small but not 0, and ToRGBAString
// writes it as 02.
PColor PColor::ClearColor() {
    return PColor(0xffff, 0xffff, 0xffff, 0.01);
}
PColor PColor::BrightRed() {
    return PColor(0xffff, 0x0000, 0x0000);
}
PColor PColor::TrackingColor() {
    return BrightRed();
}
PColor PColor::Yellow() {
    return PColor(0xffff, 0xffff, 0x0000);
}
PColor PColor::BrightBlue() {
    return PColor(0x3000, 0x3000, 0xffff);
}
PColor PColor::BrightGreen() {
    return PColor(0x3000, 0xc000, 0x2000);
}
PColor PColor::GuideColor() {
    return PColor(0x0000, 0x9000, 0x9000);
}
PColor PColor::WarmGray() {
    return PColor(0x9000, 0x8000, 0x8000);
}
PColor PColor::SketchColor() {
    return PColor(0x5000, 0x0000, 0xc000);
}
PColor PColor::DebugColor() {
    return PColor(0x3333, 0x6666, 0xffff);
}
PColor PColor::BadColor() {
    return PColor(0xdccc, 0x4999, 0x0b00);
}

PColor PColor::Gray(int i) {
    if (i < 0 || i >= static_cast<int>(sColorTable.size())) return PColor(sColorTable[0]);
    return PColor(sColorTable[i]);
}

}  // namespace weft
