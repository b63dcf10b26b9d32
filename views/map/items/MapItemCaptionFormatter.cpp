/*
 * Copies the caption's look and text from the note's record into its field, or empties the field
 * when the note has no caption.
 */
#include "views/map/items/MapItemCaptionFormatter.h"

#include "views/framework/LayoutInfo.h"
#include "views/map/items/ItemField.h"
#include "views/map/items/MapItemFormatter.h"

namespace weft {

void MapItemCaptionFormatter::update() {
    ItemField* field = caption();
    LayoutInfo* record = info();
    if (field == nullptr || record == nullptr) return;
    if (!hasCaption()) {
        clear();
        return;
    }
    PColor colour = record->GetColor("CaptionColor");
    // The opacity is a percentage: 40 gives an alpha of 0.4.
    colour.SetAlpha(record->GetDouble("CaptionOpacity") / 100);
    // Starting from the field's present style keeps what isn't set here, such as underline,
    // strikethrough and line spacing.
    FieldStyle style = field->Style();
    SFont const captionFont = record->GetCaptionFont();
    style.fontName = captionFont.Name();
    style.fontSize = captionFont.GetSize();
    style.drawsBackground = false;
    style.alignment = AlignmentFor(record->GetString("CaptionAlignment"));
    style.textColor = colour;
    field->SetStyle(style);
    field->SetEditable(true);
    MapItemFormatter::setText(*field, captionString());
    field->SetNeedsDisplay();
}

void MapItemCaptionFormatter::clear() {
    if (ItemField* field = caption()) field->SetText({});
}

}  // namespace weft
