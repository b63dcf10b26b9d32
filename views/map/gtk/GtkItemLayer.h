#pragma once

#include <gdkmm/enums.h>
#include <glibmm/extraclassinit.h>
#include <gtkmm/eventcontroller.h>
#include <gtkmm/fixed.h>

#include <optional>
#include <string>

#include "foundation/graphics/SRect.h"
#include "views/map/gtk/ItemTiles.h"

namespace weft {

// A widget of the item layer that takes the pointer through the layer, in its own coordinates.
class LayerItem {
public:
    virtual ~LayerItem() = default;
    // A release is handed on once per press.
    virtual void pressed(int clicks, double x, double y, Gdk::ModifierType state) = 0;
    virtual void dragged(double x, double y, Gdk::ModifierType state) = 0;
    virtual void released(double x, double y, Gdk::ModifierType state) = 0;
    virtual void rightPressed(double x, double y, Gdk::ModifierType state) = 0;
    virtual void pointerEntered(double x, double y) = 0;
    virtual void pointerMoved(double x, double y) = 0;
    virtual void pointerLeft() = 0;
    // A drag of text: whether the item would take it where it entered, and as it moves.
    virtual bool dragEntered(double x, double y) = 0;
    virtual bool dragMoved(double x, double y) = 0;
    virtual void dragLeft() = 0;
    // False when the drop was not taken.
    virtual bool dropped(std::string const& text, double x, double y) = 0;
};

// The class of the layer's own type, set up once as the type is registered: no point lies in
// the layer itself.
class GtkItemLayerClass : public Glib::ExtraClassInit {
public:
    GtkItemLayerClass();
};

// The layer of item views: it takes no click itself, so that where no item is, the click
// reaches the drawing below. Only the items that reach into the part the scrolled window
// shows are drawn: the renderer would otherwise go over all of them at every frame, however
// little of the window changed. Under the Cairo renderer they are drawn as tiles of pictures, each
// with every item reaching into it.
// A map shows a thousand items, and a set of controllers each weighed more than the item: the
// layer's one set hands each press, move and drop to the item under the pointer, as the items
// take the pointer by their hit tests, and a press's drag and release to the item pressed.
class GtkItemLayer : public GtkItemLayerClass, public Gtk::Fixed {
public:
    GtkItemLayer();
    // In the layer's coordinates; until it is first given, every item is drawn.
    void setShown(SRect const& rect);
    // A map's tiles are kept aside while another view shows: those whose items draw the same
    // when it shows again stand.
    void showsMap(bool map);

    // What the layer's controllers report, in the layer's coordinates. Clicks are counted for
    // each item on its own.
    void pressed(int clicks, double x, double y, Gdk::ModifierType state);
    void dragged(double x, double y, Gdk::ModifierType state);
    void released(double x, double y, Gdk::ModifierType state);
    void rightPressed(double x, double y, Gdk::ModifierType state);
    // Moving from one item onto another leaves the one and enters the other.
    void pointerMoved(double x, double y);
    void pointerLeft();
    // Whether the item under the point would take the drop.
    bool dragMoved(double x, double y);
    void dragLeft();
    bool dropped(std::string const& text, double x, double y);

protected:
    void snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const& snapshot) override;

private:
    // A child of the layer, not kept alive: none once it has gone or left the layer.
    class HeldChild {
    public:
        HeldChild();
        ~HeldChild();
        HeldChild(HeldChild const&) = delete;
        HeldChild& operator=(HeldChild const&) = delete;
        void hold(Gtk::Widget* child);
        Gtk::Widget* in(Gtk::Widget& layer) const;

    private:
        mutable GWeakRef ref_;
    };
    // While a controller's handler runs, the controller, whose event gives the items their points.
    class Handling {
    public:
        Handling(GtkItemLayer& layer, Gtk::EventController& controller);
        ~Handling();
        Handling(Handling const&) = delete;
        Handling& operator=(Handling const&) = delete;

    private:
        GtkItemLayer& layer_;
        GtkEventController* before_;
    };
    class NearChildren;
    struct Reached {
        Gtk::Widget* widget = nullptr;
        LayerItem* item = nullptr;
        double x = 0;
        double y = 0;
    };

    void addControllers();
    // The item taking the pointer at the point, and the point in it.
    Reached itemAt(double x, double y);
    // The child as an item, and the point in it: the event's, while a controller's handler runs.
    Reached reach(Gtk::Widget* child, double x, double y);

    // After drawing the tiles of the shown part: a step is followed by frames that paint the
    // tiles a step on would show, a slice each, while the view rests.
    void stepped(int scale);
    // The children reaching into the tiles of the part.
    NearChildren nearChildren(SRect const& part);
    // A frame once the loop has nothing more pressing to do.
    void askFrameAtRest();

    std::optional<SRect> shown_;
    ItemTiles tiles_;
    ItemTiles mapTiles_;
    bool showingMap_ = true;
    // The part the tiles last showed, and the step to it.
    std::optional<SRect> drawnShown_;
    std::optional<SPoint> step_;
    bool aheadAsked_ = false;
    bool aheadPainted_ = false;
    // Whether the frame coming is the one asked at rest.
    bool restFrame_ = false;
    GtkEventController* handling_ = nullptr;
    HeldChild hovered_;
    HeldChild pressed_;
    HeldChild dragOver_;
    // The item of the last press, and the layer's count of clicks before the first on it.
    HeldChild clicked_;
    int clicksBefore_ = 0;
    // From a press on an item until its release is handed on.
    bool pressOpen_ = false;
};

}  // namespace weft
