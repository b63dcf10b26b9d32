#pragma once

#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>
#include <gtkmm/scale.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "inspectors/InspectorControls.h"
#include "views/controls/gtk/GtkPopupBinding.h"

namespace weft {

struct ColorChoice;
class InspectorPaneController;

// A field shown from its TextControl. Typing marks the control as being edited, so refreshes
// spare it; the edit commits on Return and when the field loses focus, once per change.
class GtkTextBinding {
public:
    GtkTextBinding(Gtk::Entry& entry, TextControl& control, InspectorPaneController& pane,
                   std::function<void()> commit);
    GtkTextBinding(GtkTextBinding const&) = delete;
    GtkTextBinding& operator=(GtkTextBinding const&) = delete;

    void refresh();

private:
    void commit();

    Gtk::Entry& entry_;
    TextControl& control_;
    InspectorPaneController& pane_;
    std::function<void()> commit_;
    bool refreshing_ = false;
    bool edited_ = false;
};

// A checkbox shown from its CheckControl; the mixed state shows as inconsistent.
class GtkCheckBinding {
public:
    GtkCheckBinding(std::string const& title, CheckControl& control, std::function<void()> chosen);
    GtkCheckBinding(GtkCheckBinding const&) = delete;
    GtkCheckBinding& operator=(GtkCheckBinding const&) = delete;

    Gtk::CheckButton& widget() { return button_; }
    void refresh();

private:
    Gtk::CheckButton button_;
    CheckControl& control_;
    bool refreshing_ = false;
};

// A slider shown from its SliderControl, telling each value the user moves it to.
class GtkSliderBinding {
public:
    GtkSliderBinding(double lowest, double highest, SliderControl& control, std::function<void()> chosen);
    GtkSliderBinding(GtkSliderBinding const&) = delete;
    GtkSliderBinding& operator=(GtkSliderBinding const&) = delete;

    Gtk::Scale& widget() { return scale_; }
    void refresh();

private:
    Gtk::Scale scale_;
    SliderControl& control_;
    bool refreshing_ = false;
};

// A colour choice's pop-ups and well in a row. chosen tells whether the well chose.
class GtkColorBinding {
public:
    GtkColorBinding(ColorChoice& choice, std::function<void(bool fromWell)> chosen);
    GtkColorBinding(GtkColorBinding const&) = delete;
    GtkColorBinding& operator=(GtkColorBinding const&) = delete;

    void attachTo(Gtk::Grid& grid, int row, std::string const& title);
    void refresh();

private:
    Gtk::Label label_;
    GtkPopupBinding colour_;
    GtkPopupBinding modifier_;
    GtkWellBinding well_;
};

// The rows of one tab of a pane, each a caption and a control, and what refreshes them.
class GtkPaneTab {
public:
    GtkPaneTab();

    Gtk::Grid& grid() { return grid_; }
    void row(std::string const& caption, Gtk::Widget& control);
    void row(Gtk::Widget& control);
    int nextRow() { return rows_++; }

private:
    Gtk::Grid grid_;
    int rows_ = 0;
};

}  // namespace weft
