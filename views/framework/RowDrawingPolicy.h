#pragma once

#include "views/framework/DrawingPolicy.h"

namespace weft {

// What the outline and the chart draw alike: a row's title takes the outline's font, bold when
// the note asks and italic for an alias; separators are centred; rows are dragged as in an
// outline; and the view's settings are its container's background. Main thread only.
class RowDrawingPolicy : public DrawingPolicy {
public:
    // The font's style for a title: bold when asked, italic for an alias.
    static SFont Styled(SFont font, bool bold, bool alias);

    void EditSettings(CorvelTab& tab, KlxMapView& view) override;
    bool HasSettingsWidget() const override { return true; }
    bool CanHaveCheckbox() const override { return true; }
    using DrawingPolicy::GetFont;
    SFont GetFont(Node const* note, double size) const override;
    void MouseDragged(ItemMouseEvent const& event, MapItemPart& part) override;
    void MouseUp(ItemMouseEvent const& event, MapItemPart& part) override;
    int Justification(LayoutInfo const* record) const override;
    std::string FontSizeAttribute() const override { return "OutlineTextSize"; }

protected:
    RowDrawingPolicy() = default;
    RowDrawingPolicy(RowDrawingPolicy const& other) = default;
};

}  // namespace weft
