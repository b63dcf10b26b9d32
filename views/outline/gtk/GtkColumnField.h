#pragma once

#include <gdk/gdk.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/entry.h>

#include "views/outline/ColumnView.h"

namespace weft {

class MapItemView;

// The entry of an outline cell, placed in its row's item widget: no frame, no background,
// one clipped line. Until it takes the keys it takes no click, so presses reach the item,
// which finds the column. Return hands the text back; Tab and Backtab move on.
class GtkColumnField : public ColumnField {
public:
    GtkColumnField();
    ~GtkColumnField() override;
    GtkColumnField(GtkColumnField const&) = delete;
    GtkColumnField& operator=(GtkColumnField const&) = delete;

    // Cells made from now on get entries inside their rows' item widgets.
    static void Install();

    Gtk::Entry& widget() { return entry_; }
    bool keyPressed(guint key, Gdk::ModifierType state);

    void SetFrame(SRect const& frame) override;
    void SetShown(bool flag) override { entry_.set_visible(flag); }
    std::string Text() const override { return entry_.get_text(); }
    void SetText(std::string const& text) override { entry_.set_text(text); }
    void SetTextColor(PColor const& colour) override;
    void SetFont(SFont const& font) override;
    void SetEditable(bool flag) override { entry_.set_editable(flag); }
    void Begin() override;
    void Removed() override;
    void SetCell(ColumnView* cell) override { cell_ = cell; }

private:
    void UpdateCss();

    Gtk::Entry entry_;
    Glib::RefPtr<Gtk::CssProvider> css_;
    std::string colour_ = "black";
    std::string font_;
    SRect frame_;
    ColumnView* cell_ = nullptr;
};

}  // namespace weft
