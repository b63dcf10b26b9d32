#pragma once

#include <giomm/inputstream.h>
#include <giomm/menu.h>
#include <giomm/simpleaction.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/droptargetasync.h>
#include <gtkmm/fixed.h>
#include <gtkmm/overlay.h>
#include <gtkmm/popovermenu.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/window.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "views/map/MapParts.h"
#include "views/map/gtk/GtkItemLayer.h"

namespace weft {

class KlxMap;

// The widget of a map view: a scrolled window over the view's own drawing, with the item
// views on a layer above it and below whatever the controller lays over them. It turns
// scrolling, window activity, focus, keys, pinches, drops, right clicks and pointer moves into
// calls on the view, and shows the cursors the view chooses. Key presses, presses, drags and
// releases of the first button, and the wheel travel along the view's chain of handlers.
// Smart zoom, which has no gesture here, is the action "map.smart-zoom"; each command of the
// view's controller is an action of the same group, named by its selector without the colon
// ("map.cut"). Every handler it connects is tracked: a window or a widget that outlives the
// shell (a closed tab, another view type) calls none of them.
class GtkMapShell : public MapSurface, public sigc::trackable {
public:
    GtkMapShell();
    ~GtkMapShell() override;
    GtkMapShell(GtkMapShell const&) = delete;
    GtkMapShell& operator=(GtkMapShell const&) = delete;

    // The view made over this shell.
    void attach(std::shared_ptr<KlxMap> map);
    // Makes an action of the group for each selector ("cut:" becomes "map.cut"), which offers
    // its command to the view's chain of handlers.
    void addCommands(std::vector<std::string_view> const& selectors);
    // Enables each command's action as the chain of handlers validates its menu item; a
    // command nobody answers is disabled. Run before a menu shows.
    void validateCommands();
    Glib::RefPtr<Gio::SimpleAction> command(std::string_view selector) const;

    // A key press as the view reads it: keys that deliver no text become the characters the
    // view's key table names.
    static KeyEvent keyEventFor(guint keyval, Gdk::ModifierType state);
    Gtk::ScrolledWindow& widget() { return scroller_; }
    // Above the item views and scrolled with them, for what lies over a note (the hover box).
    Gtk::Overlay& overlay() { return overlay_; }
    GtkItemLayer& itemLayer() { return items_; }
    // Starts and stops the view's link animation as the window becomes active or resigns.
    void watchWindow(Gtk::Window& window);

    // Reads a drop's data of the chosen type to its end, hands it to the view with where it
    // fell in the view, and reports whether the view took it.
    static void deliverDrop(std::weak_ptr<KlxMap> const& map, Glib::RefPtr<Gio::InputStream> const& input,
                            std::string const& type, std::function<void(bool)> finished,
                            SPoint const& location = SPoint());

    // What the pointer controller reports, in the view's coordinates: the cursor follows the
    // view's cursor rectangles, and entering or leaving its tracked areas is passed on.
    void pointerMoved(SPoint const& point);
    void pointerLeft();
    // What the first button's gestures, the wheel and the keys report, in the view's
    // coordinates. The wheel leaves the scrolling to the scrolled window.
    void pressed(int count, SPoint const& point, Gdk::ModifierType state);
    void dragged(SPoint const& point, Gdk::ModifierType state);
    void released(SPoint const& point, Gdk::ModifierType state);
    void wheeled(double dx, double dy);
    bool keyPressed(guint keyval, Gdk::ModifierType state);
    // A press of the secondary button on the view's background: its contextual menu.
    void rightClicked(double x, double y);
    // The contextual menus of the view and of its notes; their items send the view's commands.
    Gtk::PopoverMenu& contextMenu() { return menu_; }

    void setNeedsDisplay() override;
    void scrollToPoint(SPoint const& point) override;
    void scrollRectToVisible(SRect const& rect) override;
    void addItemView(ItemView* view, std::span<ItemView* const> above) override;
    void setItemOrder(std::vector<ItemView*> const& views) override;
    void layoutNow() override;
    bool isShown() const override;
    SPoint constrainScrollPoint(SPoint const& point) const override;
    void showItemMenu(SPoint const& point) override;
    void beforeFrame(std::function<void()> block) override;
    void afterFrame(std::function<void()> block) override;
    void atRest(std::function<void()> block) override;
    void showsMap(bool map) override { items_.showsMap(map); }

private:
    void resizedSoon();
    // The person scrolled.
    void scrolled();
    // The part of the view the scroller shows.
    SRect shownRect() const;
    // Tells the view, and the layer of its items, what part of the view is shown now.
    void showScrolled(bool byPerson = false);
    void draw(Cairo::RefPtr<Cairo::Context> const& cr, int width, int height);
    bool modifiersChanged(Gdk::ModifierType state);
    void addPointerControllers();
    void zoomed(double scale);
    // Validates the commands and pops the menu up at the point, in the view's coordinates.
    void popUpMenu(Glib::RefPtr<Gio::Menu> const& model, SPoint const& point);
    bool dropped(Glib::RefPtr<Gdk::Drop> const& drop, SPoint const& location);
    // Asks the view for its cursors and tracked areas again.
    void refreshPointerAreas();
    // Scrolls to the point kept by a layout that moved the notes, as far as the scrolled
    // window's size allows yet; the point is let go once reached.
    void followNotes();

    Gtk::ScrolledWindow scroller_;
    Gtk::Overlay overlay_;
    Gtk::DrawingArea canvas_;
    GtkItemLayer items_;
    Gtk::PopoverMenu menu_;
    Glib::RefPtr<Gio::SimpleActionGroup> actions_;
    // The commands' actions with their selectors.
    std::vector<std::pair<std::string, Glib::RefPtr<Gio::SimpleAction>>> commands_;
    // Where the first button went down, to which the drag offsets add.
    SPoint pressedAt_;
    std::weak_ptr<KlxMap> map_;
    double pinchScale_ = 1;
    bool resizePending_ = false;
    bool firstSizeAnswered_ = false;
    // The view's offset at the last layout, and where to scroll to keep the notes in place
    // after a layout moved them in the view.
    std::optional<SPoint> laidOutOffset_;
    std::optional<SPoint> keepNotesAt_;
    // While following the notes, between setting the one value and the other.
    bool following_ = false;
    // The tracked areas the pointer is in, by their index in the view's list.
    std::vector<bool> inside_;
};

}  // namespace weft
