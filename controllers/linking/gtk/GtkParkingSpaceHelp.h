#pragma once

#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>

#include <functional>
#include <memory>

#include "controllers/linking/KlxParkingSpaceHelp.h"

namespace weft {

// The parking space's help on screen: what the space holds, a field for the destination's
// path and the button that finishes the link. The parking space keeps it once made. Main
// thread only.
class GtkParkingSpaceHelp : public KlxParkingSpaceHelp::Shell {
public:
    using Launch = std::function<void(LinkRecord const&, std::shared_ptr<LinkRequester>)>;

    // The link pop-over the help opens is the caller's.
    explicit GtkParkingSpaceHelp(Launch launch);
    ~GtkParkingSpaceHelp() override;
    GtkParkingSpaceHelp(GtkParkingSpaceHelp const&) = delete;
    GtkParkingSpaceHelp& operator=(GtkParkingSpaceHelp const&) = delete;

    // Fills the help for the space and shows it below the space's widget.
    void showFor(std::shared_ptr<KlxParkingSpaceView> space, Hypertext* document, Gtk::Widget& spaceWidget);
    KlxParkingSpaceHelp& help() { return help_; }
    Gtk::Popover& popover() { return popover_; }
    Gtk::Entry& destination() { return destination_; }
    Gtk::Button& linkButton() { return link_; }

    void close() override { popover_.popdown(); }
    void launchLinkPopover(LinkRecord const& record, std::shared_ptr<LinkRequester> requester) override;

private:
    void refresh();
    void unhang();

    Launch launch_;
    KlxParkingSpaceHelp help_{*this};
    Gtk::Popover popover_;
    Gtk::Grid grid_;
    Gtk::Label helpText_;
    Gtk::Label contents_;
    Gtk::Entry destination_;
    Gtk::Button link_{"Link"};
    bool refreshing_ = false;
    sigc::connection parentGoing_;
};

}  // namespace weft
