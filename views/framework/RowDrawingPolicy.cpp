/*
 * Supplies the title fonts, mouse handling and settings action of row-based views, handing drags
 * and releases to the part's outline handlers.
 */
#include "views/framework/RowDrawingPolicy.h"

#include "model/nodes/NodeLook.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/MapViews.h"
#include "views/map/items/MapItemPart.h"

namespace weft {

SFont RowDrawingPolicy::Styled(SFont font, bool bold, bool alias) {
    int style = SFont::kPlain;
    if (bold) style |= SFont::kBold;
    if (alias) style |= SFont::kItalic;
    // SetStyle takes the whole style at once, so both flags are gathered first; a bold alias gets
    // both.
    font.SetStyle(style);
    return font;
}

void RowDrawingPolicy::EditSettings(CorvelTab& tab, KlxMapView& view) {
    view.editBackground(tab);
}

SFont RowDrawingPolicy::GetFont(Node const* note, double size) const {
    // One look serves the font name, the bold flag and the alias test.
    NodeLook const look(note);
    return Styled(SFont(look.NameFont(), static_cast<float>(size)), look.GetBoolean("NameBold"), look.IsAlias());
}

void RowDrawingPolicy::MouseDragged(ItemMouseEvent const& event, MapItemPart& part) {
    part.MouseDraggedOutline(event);
}

void RowDrawingPolicy::MouseUp(ItemMouseEvent const& event, MapItemPart& part) {
    part.MouseUpOutline(event);
}

int RowDrawingPolicy::Justification(LayoutInfo const* record) const {
    return record->IsSeparator() ? 1 : 0;
}

}  // namespace weft
