#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/togglebutton.h>

#include <functional>
#include <memory>

#include "textpane/KeyAttributesView.h"
#include "textpane/KlxTextPaneKeyAttributes.h"
#include "textpane/gtk/GtkAttributeColumns.h"

namespace weft {

// The key-attributes table's widget: the picker and disclosure buttons above a two-column
// table of names and values in a scrolled window sized by the core. Rows are dragged by their
// index as text of the table's own kind.
class GtkKeyAttributesView : public Gtk::Box,
                             public GtkAttributeColumns,
                             public KeyAttributesView::Frame,
                             public KlxTextPaneKeyAttributes::Buttons {
public:
    static constexpr double kRowHeight = 24;

    explicit GtkKeyAttributesView(std::shared_ptr<KeyAttributesView> core);
    ~GtkKeyAttributesView() override;

    // Makes the picker the "+" button opens, beside the button; without one it opens nothing.
    using PickerMaker = std::function<std::shared_ptr<KeyAttributePicking>(Gtk::Widget& anchor)>;
    static void InstallPicker(PickerMaker maker);

    KeyAttributesView& core() const { return *core_; }
    void setHelper(KlxTextPaneKeyAttributes* helper);
    Gtk::ToggleButton& disclosureButton() { return disclosure_; }
    Gtk::ScrolledWindow& scroll() { return scroll_; }

    void setHeight(double height) override { scroll_.set_size_request(-1, static_cast<int>(height)); }
    void setScrollAlpha(double alpha) override { scroll_.set_opacity(alpha); }
    void setScrollHidden(bool hidden) override { scroll_.set_visible(!hidden); }

    void setButtonsAlpha(double alpha) override;
    // The pane was cleared: the buttons fade out.
    void fadeButtonsOut() {
        if (helper_ != nullptr) helper_->fadeButtons(0);
    }
    void setDisclosure(bool on, bool enabled) override;
    void focusTable() override { table().grab_focus(); }

private:
    // Name cells drag their row and take drops, and show the table's menu.
    GtkAttributeCell* makeNameCell() override;
    void nameCellBound(GtkAttributeCell& cell, int row) override;
    // Lets the widget take drops of this kind over a row: above it in its upper half, below it
    // in its lower half.
    void acceptRowDrops(Gtk::Widget& cell, std::function<int()> row);

    std::shared_ptr<KeyAttributesView> core_;
    KlxTextPaneKeyAttributes* helper_ = nullptr;
    Gtk::Box buttons_{Gtk::Orientation::HORIZONTAL};
    Gtk::Button picker_;
    Gtk::ToggleButton disclosure_;
    Gtk::ScrolledWindow scroll_;
    // Set while a row of this table is being dragged.
    bool dragging_ = false;
};

}  // namespace weft
