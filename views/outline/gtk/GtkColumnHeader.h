#pragma once

#include <gdkmm/enums.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/gesturedrag.h>

#include <memory>

#include "views/outline/ColumnHeaderView.h"

namespace weft {

class GtkColumnEditor;

// The column header bar's widget: it hands presses, drags and pointer moves to the bar's core,
// draws through it, slides open and shut, and shows the column editors the core opens.
class GtkColumnHeader : public Gtk::DrawingArea {
public:
    static constexpr int kAnimationMilliseconds = 100;

    explicit GtkColumnHeader(KlxColumnable* outline = nullptr);
    ~GtkColumnHeader() override;
    GtkColumnHeader(GtkColumnHeader const&) = delete;
    GtkColumnHeader& operator=(GtkColumnHeader const&) = delete;

    ColumnHeaderView& core() { return *core_; }
    // Shared with the window's coordinator, which holds it weakly.
    std::shared_ptr<ColumnHeaderView> sharedCore() const { return core_; }
    GtkColumnEditor* editor() const { return editor_.get(); }

    // The gestures' handlers, in the widget's coordinates.
    void pressed(int clicks, double x, double y, Gdk::ModifierType state);
    void released(int clicks, double x, double y, Gdk::ModifierType state);
    void dragged(double x, double y);
    void moved(double x, double y);

private:
    void draw(Cairo::RefPtr<Cairo::Context> const& cr, int width, int height);
    void animateHeight(double height);
    void showEditor(std::shared_ptr<ColumnEditor> editor, SRect const& beneath);

    std::shared_ptr<ColumnHeaderView> core_;
    Glib::RefPtr<Gtk::GestureClick> click_;
    std::unique_ptr<GtkColumnEditor> editor_;
    sigc::connection animation_;
    double pressX_ = 0;
    double pressY_ = 0;
};

}  // namespace weft
