/*
 * Works out how a note looks in maps and outlines: colours, fonts, sizes, shape, bevel and text
 * styles. Most answers start from the note's attributes, are adjusted by the document's settings,
 * and fall back to fixed defaults when there are no settings or the attribute is empty. The style
 * and drawing methods at the end combine these answers, so a change to a font or colour rule
 * reaches them too.
 */
#include "model/nodes/NodeLook.h"

#include <algorithm>
#include <cctype>

#include "foundation/graphics/SRect.h"
#include "model/attributes/DocumentSettings.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"

namespace weft {

namespace {

// A percentage factor; one too small to mean anything counts as 100%.
double Factor(double percentage) {
    // 150 gives 1.5, while 0, a negative number or 0.5 gives 1, so an unset percentage does not
    // shrink text to nothing.
    double const factor = percentage / 100;
    return factor < 0.01 ? 1 : factor;
}

// Outline titles never shrink below this size.
constexpr double kSmallestOutlineText = 6;

// Grid labels smaller than this are unreadable, so they are not drawn.
constexpr double kSmallestGridLabel = 4;

// What a note without document settings reads: the settings' own defaults.
constexpr int kDefaultMapLabelSize = 12;
constexpr char kDefaultTextLinkColor[] = "#0066cc";

}  // namespace

// Lets an alias be shown with its original's look; a null note gives a look over no note.
NodeLook NodeLook::FromOriginal(Node const* note) {
    return NodeLook(note != nullptr ? note->GetOriginal() : nullptr);
}

PColor NodeLook::TranslateColor(std::string const& text) const {
    Hypertext const* document = GetHypertext();
    // Without a document the null document translates the text, so a colour string can still be
    // resolved.
    return (document != nullptr ? document : HypertextFacade::NoHypertext())->TranslateColor(text);
}

PColor NodeLook::TextLinkColor() const {
    DocumentSettings const* settings = GetPreferences();
    std::string const text = settings != nullptr ? settings->GetString("TextLinkColorString") : "";
    // An empty setting counts like missing settings and gives the default colour.
    return TranslateColor(text.empty() ? kDefaultTextLinkColor : text);
}

PColor NodeLook::GetBorderColor() const {
    // An explicit colour wins. Only "automatic" derives one from the note's colour, and only a
    // "plain" bevel then mixes it with black or white for contrast.
    if (GetString("BorderColor") != "automatic") return GetColor("BorderColor");
    PColor const colour = GetColor("Color");
    if (GetString("BorderBevel") != "plain") return colour;
    double hue, saturation, value;
    colour.ToHSV(hue, saturation, value);
    // A bright colour, with a value above 50, is mixed with black and any other with white, so the
    // border stands out from the fill.
    return colour.Mix(value > 50 ? PColor::Black() : PColor::White(), 0.75);
}

PColor NodeLook::GetOutlineColor() const {
    PColor const colour = GetColor("Color");
    DocumentSettings const* settings = GetPreferences();
    // Without settings the colour is darkened, as if the setting were on.
    bool const darken = settings == nullptr || settings->GetBoolean("DarkenOutlineColors");
    return darken ? colour.Darken() : colour;
}

PColor NodeLook::GetOutlineBackgroundColor() const {
    if (GetString("OutlineBackgroundColor") == "automatic") return PColor::ClearColor();
    return GetColor("OutlineBackgroundColor");
}

PColor NodeLook::GetOutlineTextColor() const {
    DocumentSettings const* settings = GetPreferences();
    if (settings != nullptr && settings->GetBoolean("BlackOutlineText")) return PColor::Black();
    return GetOutlineColor();
}

// The root has no map around it; it answers as the null note does.
PColor NodeLook::MapBackgroundColor() const {
    return NodeFacade(Father()).GetColor("MapBackgroundColor");
}

bool NodeLook::CanHaveSummaryTable() const {
    return Valid() && GetOriginal()->CanHaveSummaryTable();
}

std::string NodeLook::GetShape() const {
    // The order matters: an agent stays "agent" even when it has children, and the Shape attribute
    // counts only for a note without them. Children are looked for on the original, so an alias of
    // a container is a container too.
    if (IsAgent()) return "agent";
    if (NodeFacade(GetOriginal()).HasChildren()) return "container";
    return GetString("Shape");
}

bool NodeLook::UsingGuides() const {
    DocumentSettings const* settings = GetPreferences();
    return settings == nullptr || settings->GetBoolean("UsingGuides");
}

int NodeLook::GetNameAlignment() const {
    std::string alignment = GetString("NameAlignment");
    // Makes "Left" and "left" equal. The unsigned char parameter matters, because tolower is
    // undefined for negative values. Words not listed below, and an empty string, give the natural
    // alignment.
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

SFont NodeLook::GetNameFont(double size) const {
    SFont font(NameFont(), static_cast<float>(size));
    if (GetBoolean("NameBold")) font.Bold();
    return font;
}

std::string NodeLook::KeyAttributeFont() const {
    std::string font = GetString("KeyAttributeFont");
    // The fallback reads the attribute rather than calling NameFont(), so the answer is empty when
    // both are.
    return font.empty() ? GetString("NameFont") : font;
}

double NodeLook::MapBodyFontSize(double scale) const {
    double const size = GetDouble("MapBodyTextSize");
    // Any size other than zero is used as it stands, whatever the scale.
    if (size != 0) return size;
    // A text size of 13 gives (13 + 9) / 2 = 11; at scale 44 that grows by 12 / 6 to 13. Up to
    // scale 32 nothing is added.
    double body = (GetLong("TextFontSize") + 9) / 2;
    if (scale > 32) body += (scale - 32) / 6;
    return body;
}

double NodeLook::MapTextSize(double base) const {
    // Adornment titles label regions, so they start from twice the size.
    if (IsAdornment()) base *= 2;
    // A base of 12 at 150% gives 18, or 36 for an adornment.
    return base * Factor(GetDouble("MapTextSize"));
}

double NodeLook::MapTextSize() const {
    DocumentSettings const* settings = GetPreferences();
    return MapTextSize(settings != nullptr ? settings->GetMapLabelSize()
                                           : kDefaultMapLabelSize);
}

double NodeLook::OutlineTextSize(double base) const {
    // A base of 10 at 50% would give 5, so the answer is 6.
    return std::max(kSmallestOutlineText, Factor(GetDouble("OutlineTextSize")) * base);
}

int NodeLook::BevelType() const {
    std::string bevel = GetString("BorderBevel");
    if (bevel == "inherited") {
        // This read changes the note: its stored "inherited" is removed, and the second read
        // decides the bevel. If that still says "inherited", no case below matches and the bevel
        // is plain.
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

std::unique_ptr<PStyle> NodeLook::CreateOutlineStyle(double size, double leading) const {
    return CreateOutlineStyle(NameFont(), size, GetOutlineTextColor(), 0, leading);
}

std::unique_ptr<PStyle> NodeLook::CreateOutlineStyle(std::string const& font, double size,
                                                     PColor const& colour, int alignment,
                                                     double leading) const {
    // The three flags are bold, alias and strike, so an alias's title is styled differently from
    // its original's.
    return PStyle::CreateStyleFor(font, size, colour, GetBoolean("NameBold"), IsAlias(),
                                  GetBoolean("NameStrike"), alignment, leading);
}

std::unique_ptr<PStyle> NodeLook::CreateBodyTextStyle(NodeText const& text, double size,
                                                      PColor const& colour) const {
    // The leading grows with the text: a spacing of 1.5 at size 12 gives 18.
    return PStyle::CreateStyleFor(text.TextFont(), size, colour, false, false, false, text.Justification(),
                                  LineSpacing() * size);
}

void NodeLook::DrawGridLabel(DC* dc, SRect const& rect, std::string const& text, double scale) const {
    // The attribute holds the size at scale 32. A size of 10 becomes 5 at scale 16 and is drawn;
    // at scale 12 it is 3.75 and is left out.
    double const size = GetDouble("GridLabelSize") * scale / 32;
    if (size < kSmallestGridLabel) return;
    std::unique_ptr<PStyle> const style =
        PStyle::CreateStyleFor(GetString("GridLabelFont"), size, GridColor(), false, false, false, 1, 0);
    SRect label = rect;
    // The label sits at the foot of the rectangle, in a strip 1.3 times the text size high: 13 for
    // size 10.
    label.SetTop(rect.Bottom() - 1.3 * size);
    label.DrawP(dc, text, 1, style.get());
}

PColor NodeLook::GridColor() const {
    PColor colour = GetColor("GridColor");
    // GridOpacity is a percentage, so 40 becomes an alpha of 0.4.
    colour.SetAlpha(GetDouble("GridOpacity") / 100);
    return colour;
}

}  // namespace weft
