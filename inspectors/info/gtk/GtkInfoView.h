#pragma once

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/listview.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/singleselection.h>
#include <gtkmm/stack.h>
#include <gtkmm/stringlist.h>

#include <map>
#include <memory>

#include "inspectors/info/InfoController.h"

namespace weft {

class GtkInfoPanel;

// Get Info's contents: the note's name over the list of the nine panels beside the chosen
// one's widget. It shows one controller, the pop-over's or the detached window's.
class GtkInfoView : public Gtk::Box, public InfoController::Shell {
public:
    explicit GtkInfoView(InfoController& controller);
    ~GtkInfoView() override;
    GtkInfoView(GtkInfoView const&) = delete;
    GtkInfoView& operator=(GtkInfoView const&) = delete;

    Gtk::Label& nameField() { return name_; }
    Gtk::ListView& paneList() { return list_; }
    // The row's label as shown, or none while it is off screen.
    Gtk::Label* rowLabel(int row) const;
    // The widget of the panel shown, or none.
    GtkInfoPanel* currentPanelView() const;

    void showSelectedRow(int row) override;
    void refresh() override;
    void showPanel(KlxInfoPanelController& panel) override;
    SRect dataPaneBounds() const override;

private:
    void showRow(Gtk::Label& label, int row) const;

    InfoController& controller_;
    Gtk::Label name_;
    Glib::RefPtr<Gtk::StringList> names_ = Gtk::StringList::create({});
    Glib::RefPtr<Gtk::SingleSelection> selection_ = Gtk::SingleSelection::create(names_);
    Gtk::ListView list_;
    Gtk::ScrolledWindow listScroll_;
    Gtk::Stack dataPane_;
    Gtk::Box columns_{Gtk::Orientation::HORIZONTAL, 8};
    std::map<KlxInfoPanelController*, std::unique_ptr<GtkInfoPanel>> panels_;
    std::map<int, Gtk::Label*> rows_;
    bool syncing_ = false;
};

}  // namespace weft
