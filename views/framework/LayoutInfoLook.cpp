/*
 * Answers how one note is to look in a view: its border, shape, fonts, colors and text sizes.
 * Values come either from the note's attributes, read by name at the time of the call, or from
 * Look(), and nothing is stored here. Map label sizes are worked out first and the label fonts are
 * built on them, so a change of zoom shows in the next font asked for.
 */
#include <algorithm>

#include "model/nodes/Adornment.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeLook.h"
#include "model/values/WholeNumber.h"
#include "views/framework/LayoutInfo.h"

namespace weft {

bool LayoutInfo::IsDivider() const {
    // One side of zero or less is enough, and only an adornment can qualify.
    return IsAdornment() && (GetDouble("Height") <= 0 || GetDouble("Width") <= 0);
}

double LayoutInfo::ScaledBorder() const {
    if (!Valid()) return 1;
    double const border = GetDouble("Border");
    // The limit is tested before scaling: 0.5 gives 0 at every zoom, but 1 for a divider, which
    // would otherwise have no thickness at all.
    if (border < 1) return IsDivider() ? 1 : 0;
    // A border of 3 at a scale factor of 0.5 gives 1.5; inside a container it is 1 whatever the
    // zoom.
    return Inside() ? 1 : border * ScaleFactor();
}

bool LayoutInfo::IsTransparent(std::string const& name) const {
    return GetString(name) == "transparent";
}

bool LayoutInfo::IsAutomatic(std::string const& name) const {
    return Valid() && GetString(name) == "automatic";
}

bool LayoutInfo::IsRectangular() const {
    if (!Valid()) return false;
    // A container counts as rectangular whatever its Shape says; for other notes an empty Shape
    // does too.
    if (IsContainer()) return true;
    std::string const shape = GetString("Shape");
    return shape.empty() || shape == "rectangle";
}

bool LayoutInfo::CanHaveSummaryTable() const {
    return Valid() && Look().CanHaveSummaryTable();
}

bool LayoutInfo::CanLink() const {
    return Valid() && !IsAdornment();
}

float LayoutInfo::MapBodyFontSize() const {
    return static_cast<float>(Look().MapBodyFontSize(Scale()));
}

double LayoutInfo::OutlineTextSize(double base) const {
    return Look().OutlineTextSize(base);
}

double LayoutInfo::Opacity() const {
    return Look().Opacity();
}

// The document's map label size as the note's map text size, scaled by one of the note's
// percentages and the view's zoom.
static double LabelSize(LayoutInfo const& record, std::string const& percentage) {
    // A text size of 20, a percentage of 50 and a scale factor of 1.5 give 15.
    return record.Look().MapTextSize() * (record.GetDouble(percentage) / 100) * record.ScaleFactor();
}

double LayoutInfo::SubtitleTextSize() const {
    return LabelSize(*this, "SubtitleSize");
}

double LayoutInfo::CaptionTextSize() const {
    return LabelSize(*this, "CaptionSize");
}

SFont LayoutInfo::GetSubtitleFont() const {
    SFont font(GetString("NameFont"), static_cast<float>(SubtitleTextSize()));
    if (GetBoolean("NameBold")) font.Bold();
    return font;
}

SFont LayoutInfo::GetCaptionFont() const {
    return SFont(GetString("CaptionFont"), static_cast<float>(CaptionTextSize()));
}

SFont LayoutInfo::TextFont() const {
    return SFont(GetString("TextFont"), HeldNumber<float>(GetDouble("TextFontSize")));
}

SFont LayoutInfo::NameFont() const {
    return SFont(Look().NameFont(), static_cast<float>(TextSize()));
}

SFont LayoutInfo::OutlineFont(double base) const {
    return SFont(Look().NameFont(), static_cast<float>(OutlineTextSize(base)));
}

// Answers 1 for center, -1 for right and 0 for everything else, an empty or unknown word included.
int LayoutInfo::GetNameAlignment() const {
    std::string const alignment = GetString("NameAlignment");
    if (alignment == "center") return 1;
    if (alignment == "right") return -1;
    return 0;
}

PColor LayoutInfo::TrackingColor() const {
    return Look().TrackingColor();
}

PColor LayoutInfo::GuideColor() const {
    return Look().GuideColor();
}

std::string LayoutInfo::GetPicture() const {
    // The cast gives null for a null note as well as for one of another kind, so both answer an
    // empty string.
    auto const* adornment = dynamic_cast<Adornment const*>(GetNode());
    return adornment != nullptr ? adornment->GetPicture() : std::string();
}

std::string LayoutInfo::GetShape() const {
    return BeContainer() ? "container" : Look().GetShape();
}

bool LayoutInfo::HasBadge() const {
    return Valid() && !GetString("Badge").empty();
}

bool LayoutInfo::IsLocked() const {
    // Either lock is enough; the record's own flag comes first and saves reading the attribute.
    return locked_ || GetBoolean("Lock");
}

double LayoutInfo::NameLeading() const {
    // Negative leading counts as none: -3 gives 0.
    return std::max(0.0, GetDouble("NameLeading"));
}

}  // namespace weft
