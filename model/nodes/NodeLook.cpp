#include "model/nodes/NodeLook.h"

#include <algorithm>
#include <cctype>

#include "model/nodes/Node.h"

namespace weft {

namespace {

// A percentage factor; one too small to mean anything counts as 100%.
double Factor(double percentage) {
    double const factor = percentage / 100;
    return factor < 0.01 ? 1 : factor;
}

// Outline titles never shrink below this size.
constexpr double kSmallestOutlineText = 6;

}  // namespace

NodeLook NodeLook::FromOriginal(Node const* note) {
    return NodeLook(note != nullptr ? note->GetOriginal() : nullptr);
}

PColor NodeLook::GetBorderColor() const {
    if (GetString("BorderColor") != "automatic") return GetColor("BorderColor");
    PColor const colour = GetColor("Color");
    if (GetString("BorderBevel") != "plain") return colour;
    double hue, saturation, value;
    colour.ToHSV(hue, saturation, value);
    return colour.Mix(value > 50 ? PColor::Black() : PColor::White(), 0.75);
}

PColor NodeLook::GetOutlineBackgroundColor() const {
    if (GetString("OutlineBackgroundColor") == "automatic") return PColor::ClearColor();
    return GetColor("OutlineBackgroundColor");
}

// The root has no map around it; it answers as the null note does.
PColor NodeLook::MapBackgroundColor() const {
    return NodeFacade(Father()).GetColor("MapBackgroundColor");
}

bool NodeLook::CanHaveSummaryTable() const {
    return Valid() && GetOriginal()->CanHaveSummaryTable();
}

std::string NodeLook::GetShape() const {
    if (IsAgent()) return "agent";
    if (NodeFacade(GetOriginal()).HasChildren()) return "container";
    return GetString("Shape");
}

int NodeLook::GetNameAlignment() const {
    std::string alignment = GetString("NameAlignment");
    std::transform(alignment.begin(), alignment.end(), alignment.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (alignment == "left") return kAlignLeft;
    if (alignment == "right") return kAlignRight;
    if (alignment == "center") return kAlignCenter;
    return kAlignNatural;
}

std::string NodeLook::NameFont() const {
    std::string font = GetString("NameFont");
    return font.empty() ? "HelveticaNeue" : font;
}

std::string NodeLook::KeyAttributeFont() const {
    std::string font = GetString("KeyAttributeFont");
    return font.empty() ? GetString("NameFont") : font;
}

double NodeLook::MapBodyFontSize(double scale) const {
    double const size = GetDouble("MapBodyTextSize");
    if (size != 0) return size;
    double body = (GetLong("TextFontSize") + 9) / 2;
    if (scale > 32) body += (scale - 32) / 6;
    return body;
}

double NodeLook::MapTextSize(double base) const {
    // Adornment titles label regions, so they start from twice the size.
    if (IsAdornment()) base *= 2;
    return base * Factor(GetDouble("MapTextSize"));
}

double NodeLook::OutlineTextSize(double base) const {
    return std::max(kSmallestOutlineText, Factor(GetDouble("OutlineTextSize")) * base);
}

int NodeLook::BevelType() const {
    std::string bevel = GetString("BorderBevel");
    if (bevel == "inherited") {
        Remove("BorderBevel");
        bevel = GetString("BorderBevel");
    }
    if (bevel == "none" || bevel.empty()) return kNoBevel;
    if (bevel == "raised") return kRaisedBevel;
    if (bevel == "normal" || bevel == "automatic")
        return IsAdornment() || IsContainer() || IsAgent() ? kPlainBevel : kRaisedBevel;
    return kPlainBevel;
}

std::string NodeLook::GetFormattedString(std::string const& name, std::string const& format) const {
    return Valid() ? GetNode()->GetFormattedString(name, format) : "";
}

PColor NodeLook::GridColor() const {
    PColor colour = GetColor("GridColor");
    colour.SetAlpha(GetDouble("GridOpacity") / 100);
    return colour;
}

}  // namespace weft
