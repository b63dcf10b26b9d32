#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/graphics/SRect.h"
#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/MapItemShadow.h"
#include "views/map/items/ItemField.h"
#include "views/map/items/ItemSurface.h"
#include "views/map/items/MapItemPart.h"

namespace weft {

class DC;
class DrawingPolicy;
class KlxMap;
class LayoutPolicy;
class MapItemAdjuster;
class MapItemCaptionFormatter;
class MapItemController;
class MapItemEditing;
class MapItemFormatter;
class MapItemGeometry;
class ViewState;

// The widgets an item view shows through: its surface and its three fields. Any may be
// missing: a view made in code has no caption field, a headless one no surface.
struct ItemWidgets {
    std::unique_ptr<ItemSurface> surface;
    std::unique_ptr<ItemField> name;
    std::unique_ptr<ItemField> subtitle;
    std::unique_ptr<ItemField> caption;
};

// The view of one note's item: it hosts the in-place fields, owns the item's helpers, draws
// the note through the drawing policy, finds the part under the pointer and hands presses to
// it, zooms into and out of the note, refreshes what the fields show and clears itself for
// reuse. The widget side shows it through its surface. Main thread only.
class MapItemView : public ItemView, public FieldDelegate {
public:
    static constexpr char kRecycledString[] = "-recycled-";

    MapItemView(SRect const& frame, ItemWidgets widgets);
    ~MapItemView() override;
    MapItemView(MapItemView const&) = delete;
    MapItemView& operator=(MapItemView const&) = delete;

    // Makes the helpers; the fields get the view as their delegate.
    void awake();

    // ItemView.
    SRect Frame() const override { return frame_; }
    // Re-places the fields when the size changes by more than a point.
    void SetFrame(SRect const& frame) override;
    SRect Bounds() const override { return SRect(0, 0, frame_.Width(), frame_.Height()); }
    double Alpha() const override { return alpha_; }
    void SetAlpha(double alpha) override;
    ItemView& Animator() override;
    void RemoveFromSuperview() override;
    void SetNeedsDisplay() override;
    void ValuesHaveChanged() override { updateValues(); }
    bool OwesValues() const override { return owesValues_; }
    KeyView* NameField() override { return name(); }
    LayoutInfo* Info() const override { return info_; }
    void SetSuperview(std::weak_ptr<KlxMapView> host) override { superview_ = std::move(host); }
    bool inSuperview() const { return !superview_.expired(); }
    // Expires when the view goes: what holds the view without owning it watches this.
    std::weak_ptr<void const> lifeline() const { return alive_; }
    // Sets the frame without re-placing the fields.
    void doSetFrame(SRect const& frame);

    // What the view reaches.
    MapItemController* controller() const { return controller_; }
    void setController(MapItemController* controller) { controller_ = controller; }
    ItemSurface* surface() const { return widgets_.surface.get(); }
    ItemField* name() const { return widgets_.name.get(); }
    ItemField* subtitle() const { return widgets_.subtitle.get(); }
    ItemField* caption() const { return widgets_.caption.get(); }
    void setInfo(LayoutInfo* record) { info_ = record; }
    std::shared_ptr<KlxMap> mapView() const;
    DrawingPolicy* drawingPolicy() const;
    ViewState* viewState() const;
    LayoutPolicy* layoutPolicy() const;
    MapCommands* commands() const;
    MapItemGeometry* geometry() const { return geometry_.get(); }
    MapItemEditing* editing() const { return editing_.get(); }
    MapItemFormatter* formatter() const { return formatter_.get(); }
    MapItemCaptionFormatter* captionFormatter() const { return captionFormatter_.get(); }
    MapItemAdjuster* adjuster() const { return adjuster_.get(); }
    MapItemShadow& shadow() { return shadow_; }
    MapItemPart* draggedPart() const { return draggedPart_.get(); }
    SRect bodyRect() const;
    SRect titleBarRect() const;
    KlxPartCode partHitBy(SPoint const& point) const;
    std::unique_ptr<MapItemPart> makePart(KlxPartCode code);
    // 32 without a record or note, else the map's.
    double margin() const;
    bool editingName() const;
    bool editingSubtitle() const;
    bool editingCaption() const;
    bool editingColumn() const;
    bool hasMoved() const { return hasMoved_; }
    void setHasMoved(bool flag) { hasMoved_ = flag; }
    bool isKeyWindow() const;

    // Installation and refreshing.
    void willInstall(LayoutInfo* record);
    void setViewFrame(LayoutInfo* record);
    // Re-places the fields, casts the note's shadow and blurs behind its title as it asks.
    void adjust();
    void changedScale();
    void valuesHaveChanged() { updateValues(); }
    void updateValues();
    bool canUpdateValues() const;
    void willBeRecycled();
    // Out of the view, what was begun for the note ended, still showing it.
    void willBeSetAside();
    void willClose();

    // Pointer and keys. What a press at a point of the superview reaches.
    enum class Hit { kNone, kItem, kField };
    Hit hitTest(SPoint const& inSuperview) const;
    // The body grown by 8 on every side: entering and leaving it shows and hides the hover.
    SRect trackingRect() const;
    void mouseEntered();
    void mouseExited();
    // False when the press was left to the map.
    bool mouseDown(ItemMouseEvent const& event);
    // False when the drag was left to the map.
    bool mouseDragged(ItemMouseEvent const& event);
    void mouseUp(ItemMouseEvent const& event);
    // A press of the secondary button: the part under it chooses the menu, selecting the note
    // first; the item's own menu pops up over the map, the prototype menu over the item.
    void rightMouseDown(ItemMouseEvent const& event);
    void doMouseUp(ItemMouseEvent const& event, MapItemPart* part);
    // After a promotion: the rest of the press goes to the promoted note's item view, in its
    // coordinates, while it lasts.
    void routePressTo(std::weak_ptr<MapItemController> const& item) { pressRoute_ = item; }
    bool clickedOnLinkWidget(SPoint const& point) const;
    bool isLocked() const;
    void didPromote();
    void select(Modifiers const& held);
    void becomeFirstResponder();
    void resignFirstResponder();
    void makeFirstResponder();

    // Editing.
    void beginEditingName();
    void updateTitleForEditing();
    void updateInsertionPointColor(ItemField* field);
    bool doCommand(ItemField& field, FieldCommand command) override;
    void editColumn(int column);
    void editedColumn(int column, std::string const& text);

    void draw(DC& dc);
    void zoomIn();
    void zoomOut();

private:
    // Hands the surface the shadow and title blur the note asks for now.
    void castShadow();

    // Frame and alpha changes that follow the animation context.
    class Animated : public ItemView {
    public:
        explicit Animated(MapItemView& view) : view_(view) {}
        // The step and the view it moves, skipped once the view is gone.
        SRect Frame() const override { return view_.Frame(); }
        void SetFrame(SRect const& frame) override;
        SRect Bounds() const override { return view_.Bounds(); }
        double Alpha() const override { return view_.Alpha(); }
        void SetAlpha(double alpha) override;
        ItemView& Animator() override { return *this; }
        void RemoveFromSuperview() override { view_.RemoveFromSuperview(); }
        void SetNeedsDisplay() override { view_.SetNeedsDisplay(); }
        void ValuesHaveChanged() override { view_.ValuesHaveChanged(); }
        KeyView* NameField() override { return view_.NameField(); }
        LayoutInfo* Info() const override { return view_.Info(); }

    private:
        void animate(std::function<void(MapItemView&, double)> step);

        MapItemView& view_;
    };

    // Declared first, so that the fields, which may live in it, go before it.
    ItemWidgets widgets_;
    bool hasMoved_ = false;
    bool owesValues_ = false;
    MapItemController* controller_ = nullptr;
    std::unique_ptr<MapItemGeometry> geometry_;
    std::unique_ptr<MapItemEditing> editing_;
    std::unique_ptr<MapItemFormatter> formatter_;
    std::unique_ptr<MapItemCaptionFormatter> captionFormatter_;
    std::unique_ptr<MapItemAdjuster> adjuster_;
    MapItemShadow shadow_;
    std::unique_ptr<MapItemPart> draggedPart_;
    std::weak_ptr<MapItemController> pressRoute_;
    LayoutInfo* info_ = nullptr;
    SRect frame_;
    double alpha_ = 1;
    std::weak_ptr<KlxMapView> superview_;
    // Animations in flight hold it weakly: a view gone meanwhile takes no more steps.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    Animated animated_{*this};
};

}  // namespace weft
