#include "browsers/gtk/GtkRoadmapPopover.h"

#include <glibmm/main.h>

#include <functional>

namespace weft {

namespace {

void Fill(Gtk::ListBox& table, std::size_t rows, std::function<LinkViewCell(int)> const& cell) {
    while (Gtk::Widget* row = table.get_first_child()) table.remove(*row);
    for (std::size_t row = 0; row < rows; ++row) {
        LinkViewCell const shown = cell(static_cast<int>(row));
        auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        auto* name = Gtk::make_managed<Gtk::Label>(shown.name);
        name->set_hexpand(true);
        name->set_xalign(0);
        name->set_tooltip_text(shown.toolTip);
        line->append(*name);
        line->append(*Gtk::make_managed<Gtk::Label>(shown.linkType));
        table.append(*line);
    }
}

}  // namespace

GtkRoadmapPopover::GtkRoadmapPopover() : GtkSelfOwningPopover(Gtk::PositionType::RIGHT) {
    name_.set_xalign(0);
    outboundHeading_.set_xalign(0);
    inboundHeading_.set_xalign(0);
    for (Gtk::ListBox* table : {&outbound_, &inbound_}) {
        table->set_activate_on_single_click(false);
        table->set_size_request(320, 100);
    }
    outbound_.signal_row_activated().connect([this](Gtk::ListBoxRow* row) {
        if (controller_.followOutboundLink(row->get_index()) != nullptr) Glib::signal_idle().connect_once([this] {
            reload();
        });
    });
    inbound_.signal_row_activated().connect([this](Gtk::ListBoxRow* row) {
        if (controller_.followInboundLink(row->get_index()) != nullptr) Glib::signal_idle().connect_once([this] {
            reload();
        });
    });
    prototypes_.signal_toggled().connect([this] {
        if (reloading_) return;
        controller_.showPrototypeLinks(prototypes_.get_active());
        reload();
    });
    for (Gtk::Widget* part : std::initializer_list<Gtk::Widget*>{&name_, &prototypes_, &outboundHeading_, &outbound_,
                                                                 &inboundHeading_, &inbound_})
        box_.append(*part);
    popover().set_child(box_);
}

GtkRoadmapPopover* GtkRoadmapPopover::Open(Node* note, Gtk::Widget& anchor) {
    auto* shown = new GtkRoadmapPopover();
    shown->controller_.forNote(note);
    shown->reload();
    shown->showBeside(anchor);
    return shown;
}

void GtkRoadmapPopover::reload() {
    reloading_ = true;
    name_.set_text(controller_.name());
    prototypes_.set_active(controller_.showPrototypeLinks());
    inboundHeading_.set_text(controller_.inboundHeading());
    Fill(inbound_, controller_.inboundLinks().size(), [this](int row) { return controller_.inboundCell(row); });
    outboundHeading_.set_text(controller_.outboundHeading());
    Fill(outbound_, controller_.outboundLinks().size(), [this](int row) { return controller_.outboundCell(row); });
    reloading_ = false;
}

}  // namespace weft
