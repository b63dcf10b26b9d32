#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SFont.h"
#include "foundation/graphics/SRect.h"

namespace weft {

class DrawingPolicy;
class ItemField;
class KlxMap;
class LayoutInfo;
class MapCommands;
class MapItemCaptionFormatter;
class MapItemGeometry;
class MapItemView;
class ViewState;

// The base of an item view's helpers: short roads to the view's fields, record, map and
// drawing policy, and the questions about the title that several helpers ask. A helper never
// keeps its view alive; the view outlives its helpers. Main thread only.
class MapItemHelper {
public:
    explicit MapItemHelper(MapItemView* item);
    virtual ~MapItemHelper();
    MapItemHelper(MapItemHelper const&) = delete;
    MapItemHelper& operator=(MapItemHelper const&) = delete;

    MapItemView* item() const { return item_; }
    // Replaces the view's drawing policy for this helper; tests only.
    void setDrawingPolicyForTesting(std::unique_ptr<DrawingPolicy> policy);

    // Forwarded to the view.
    MapItemGeometry* geometry() const;
    ItemField* name() const;
    ItemField* subtitle() const;
    ItemField* caption() const;
    MapItemCaptionFormatter* captionFormatter() const;
    double margin() const;
    LayoutInfo* info() const;
    SRect bounds() const;
    SRect frame() const;
    // Forwarded to the view's map.
    std::shared_ptr<KlxMap> mapView() const;
    MapCommands* commands() const;
    ViewState* viewState() const;
    bool isOutline() const;
    bool isMap() const;
    double mapScale() const;
    void updateTextAndLayoutImmediately() const;

    // The substitute policy when set, otherwise the view's.
    DrawingPolicy* drawingPolicy() const;

    // Rectangles of the geometry helper; empty without one.
    SRect bodyRect() const;
    SRect captionRect() const;
    SRect expandWidgetRect() const;

    // Questions about the title.
    SRect titleDrawingRect(SRect const& body) const;
    SRect subtitleRect() const;
    PColor textColor() const;
    std::string backgroundColorAttribute() const;
    // 1 centred, -1 right, 0 left.
    int justification() const;
    bool canHaveSubtitle() const;
    std::string captionString() const;
    bool hasCaption() const;
    SFont font() const;
    static PColor clearColor();
    bool hasClearBackground() const;
    bool titleIsStruckOut() const;
    bool titleIsUnderlined() const;
    bool titleUpdateIsNeeded(std::string const& title) const;

private:
    MapItemView* item_;
    std::unique_ptr<DrawingPolicy> drawingPolicyForTesting_;
};

}  // namespace weft
