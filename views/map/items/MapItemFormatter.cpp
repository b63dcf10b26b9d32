/*
 * Brings a note's title and subtitle, with colour, font and alignment taken from the record and
 * the drawing policy, into the item's text fields. The title path asks titleUpdateIsNeeded first
 * and stops when nothing it compares differs; the subtitle path has no such test and sets its
 * field again on each update. Both start from the field's present style, so whatever is not
 * overwritten here carries over. A missing field or record ends the update quietly.
 */
#include "views/map/items/MapItemFormatter.h"

#include <glib.h>

#include "views/framework/LayoutInfo.h"

namespace weft {

// The match is exact, so an empty or unknown text, even "Center", gives left.
TextAlignment AlignmentFor(std::string const& text) {
    if (text == "center") return TextAlignment::kCenter;
    if (text == "right") return TextAlignment::kRight;
    return TextAlignment::kLeft;
}

void MapItemFormatter::update() {
    updateTitle();
    updateSubtitle();
}

void MapItemFormatter::updateTitle() {
    if (LayoutInfo* record = info()) updateTitleWithString(record->DisplayName());
}

void MapItemFormatter::updateTitleForEditing() {
    if (LayoutInfo* record = info()) updateTitleWithString(record->Name());
}

void MapItemFormatter::updateTitleWithString(std::string const& title) {
    ItemField* field = name();
    // titleUpdateIsNeeded answers false without a record, which is why info() can be used
    // unchecked below.
    if (field == nullptr || !titleUpdateIsNeeded(title)) return;
    FieldStyle style = textAttributesForTitle();
    // Set after the style is built, so "NameAlignment" wins here over the policy's justification.
    style.alignment = AlignmentFor(info()->GetString("NameAlignment"));
    style.drawsBackground = false;
    field->SetStyle(style);
    // A title that is not text keeps what the field showed.
    if (g_utf8_validate(title.data(), static_cast<gssize>(title.size()), nullptr)) field->SetText(title);
    field->SetEditable(true);
    field->SetNeedsDisplay();
}

FieldStyle MapItemFormatter::textAttributesForTitle() const {
    FieldStyle style;
    if (name() != nullptr) style = name()->Style();
    LayoutInfo* record = info();
    style.strikethrough = record != nullptr && record->GetBoolean("NameStrike");
    style.textColor = textColor();
    style.background =
        hasClearBackground() || record == nullptr ? clearColor() : record->GetColor("OutlineBackgroundColor");
    SFont const titleFont = font();
    style.fontName = titleFont.Name();
    style.fontSize = titleFont.GetSize();
    style.underline = record != nullptr && record->IsAlias() && record->ShouldUnderlineAliases();
    style.lineSpacing = record != nullptr ? record->NameLeading() : 0;
    // A justification of 0 leaves the alignment that came with the field's own style.
    int const justified = justification();
    if (justified == -1) style.alignment = TextAlignment::kRight;
    if (justified == 1) style.alignment = TextAlignment::kCenter;
    return style;
}

void MapItemFormatter::updateSubtitle() {
    ItemField* field = subtitle();
    LayoutInfo* record = info();
    if (field == nullptr || record == nullptr) return;
    // Without subtitles in this view type the field is only hidden; its text and style stay as
    // they were.
    if (!canHaveSubtitle()) {
        field->SetShown(false);
        return;
    }
    PColor colour =
        record->GetString("SubtitleColor") == "automatic" ? textColor() : record->GetColor("SubtitleColor");
    // The opacity is a percentage: 60 gives an alpha of 0.6, for an automatic colour as well.
    colour.SetAlpha(record->GetDouble("SubtitleOpacity") / 100);
    FieldStyle style = field->Style();
    style.textColor = colour;
    // The test reads the field's own style, not the copy being changed, so it has to come before
    // SetStyle.
    if (subtitleFontHasChanged()) {
        SFont const subtitleFont = record->GetSubtitleFont();
        style.fontName = subtitleFont.Name();
        style.fontSize = subtitleFont.GetSize();
    }
    style.drawsBackground = false;
    style.alignment = AlignmentFor(record->GetString("NameAlignment"));
    field->SetStyle(style);
    field->SetEditable(true);
    field->SetShown(true);
    setText(*field, record->GetString("Subtitle"));
    field->SetNeedsDisplay();
}

bool MapItemFormatter::subtitleFontHasChanged() const {
    ItemField* field = subtitle();
    LayoutInfo* record = info();
    if (field == nullptr || record == nullptr) return false;
    return field->Style().fontName != record->GetString("NameFont") ||
           field->Style().fontSize != record->SubtitleTextSize();
}

bool MapItemFormatter::isEditing() const {
    for (ItemField* field : {name(), subtitle(), caption()})
        if (field != nullptr && field->IsEditing()) return true;
    return false;
}

}  // namespace weft
