#pragma once

#include <glibmm/extraclassinit.h>
#include <gtkmm/fixed.h>
#include <gtkmm/popover.h>

#include <memory>
#include <optional>

#include "views/map/gtk/GtkItemLayer.h"
#include "views/map/gtk/GtkItemShadow.h"
#include "views/map/items/ItemSurface.h"
#include "views/map/items/MapItemPart.h"

namespace weft {

class GtkItemField;
class ItemDragPolicy;
class MapItemController;
class MapItemView;

// The class of the item's own type, set up once as the type is registered: its widgets take the
// pointer only where their item view's hit test says so.
class GtkMapItemClass : public Glib::ExtraClassInit {
public:
    GtkMapItemClass();
};

// The widget of one item: the note drawn by the drawing policy under the three in-place
// fields. It turns the presses, drags and releases its layer hands it into the view's, and
// drops into its controller's; it has no controller of its own.
class GtkMapItem : public GtkMapItemClass,
                   public Gtk::Fixed,
                   public ItemSurface,
                   public ShadowCaster,
                   public LayerItem {
public:
    // A controller whose item is this widget, with its title, subtitle and caption fields; the
    // drag policy reads the drags over it.
    static std::shared_ptr<MapItemController> MakeController(std::unique_ptr<ItemDragPolicy> drag);

    GtkMapItem();
    ~GtkMapItem() override;

    MapItemView* view() const { return view_; }
    // The field's text view, once it has one, goes into this widget; till then the widget
    // draws the field's text.
    void adopt(GtkItemField& field);

    // LayerItem, in the widget's coordinates.
    void pressed(int clicks, double x, double y, Gdk::ModifierType state) override;
    void dragged(double x, double y, Gdk::ModifierType state) override;
    void released(double x, double y, Gdk::ModifierType state) override;
    void rightPressed(double x, double y, Gdk::ModifierType state) override;
    void pointerEntered(double x, double y) override;
    // The cursor follows the item's cursor rectangles, later ones over earlier ones.
    void pointerMoved(double x, double y) override;
    void pointerLeft() override;
    bool dragEntered(double x, double y) override;
    bool dragMoved(double x, double y) override;
    void dragLeft() override;
    bool dropped(std::string const& text, double x, double y) override;

    // ItemSurface.
    void FrameChanged(SRect const& frame) override;
    void AlphaChanged(double alpha) override { set_opacity(alpha); }
    void Removed() override;
    void SetNeedsDisplay() override { redraw(); }
    void MakeFirstResponder() override { grab_focus(); }
    bool IsKeyWindow() const override;
    void PopUpMenu(Menu const& menu, std::function<void(std::string const&)> chosen) override;
    void SetShadow(ItemShadow shadow) override;
    void SetTitleBlur(double radius) override;

    ItemShadow const& shadow() const override { return shadow_; }
    double titleBlur() const { return titleBlur_; }
    // Draws the item again for a change of what it shows; the toolkit's own calls to draw it
    // again, for a change of the window's style, find the snapshot it kept.
    void redraw();

protected:
    // The shadow first, then the drawing, then, under the fields, the drawing again blurred
    // behind the title; then the fields.
    void snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const& snapshot) override;
    // The view takes the keys while the focus is in the widget or one of its fields.
    void on_state_flags_changed(Gtk::StateFlags previous) override;

private:
    // The note as the drawing policy draws it, over the widget's size; none before it has one.
    GskRenderNode* drawing();
    SPoint inMap(double x, double y) const;
    // A point of the widget in the item view's coordinates.
    SPoint inView(double x, double y);

    // What a snapshot of the item was taken from: only a change of one of these changes it.
    struct SnapshotFrom {
        unsigned long redraws = 0;
        int scale = 0;
        int width = 0;
        int height = 0;
        std::optional<ShadowPicture> picture;
        guint font = 0;
        double resolution = 0;
        bool activeLook = false;
        bool operator==(SnapshotFrom const&) const = default;
    };
    SnapshotFrom snapshotFrom();
    // The shadow is drawn as the picture given, where the item is drawn by Cairo.
    void snapshotItem(Gtk::Snapshot& snapshot, std::optional<ShadowPicture> const& picture);

    MapItemView* view_ = nullptr;
    unsigned long redraws_ = 0;
    std::optional<SnapshotFrom> keptFrom_;
    RenderNodeRef kept_;
    std::unique_ptr<Gtk::Popover> menu_;
    ItemShadow shadow_;
    // Where the frame last put the widget.
    SPoint placed_;
    double titleBlur_ = 0;
    // From a press until its release is handed on.
    bool pressOpen_ = false;
};

}  // namespace weft
