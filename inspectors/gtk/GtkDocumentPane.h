/*
 * Declares the widget side of a document inspector whose state and actions belong to an
 * InspectorDocumentController. Each tab groups its widgets with bindings that tie them to the
 * controller's controls, and the Act helper turns a controller method into a callback that also
 * refreshes the pane. The order of the members matters, because the constructor hands earlier ones
 * to later ones.
 */
#pragma once

#include <giomm/liststore.h>
#include <gtkmm/button.h>
#include <gtkmm/columnview.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/singleselection.h>
#include <gtkmm/stringobject.h>

#include <memory>

#include "inspectors/InspectorDocumentController.h"
#include "inspectors/gtk/GtkPaneBindings.h"
#include "inspectors/gtk/GtkPaneView.h"
#include "views/controls/gtk/KlxAttributeNameField.h"
#include "views/controls/gtk/KlxCodeField.h"

namespace weft {

// The document pane's tabs: system attributes, user attributes, colours, link types and
// stamps. Stamp rows are dragged within their table to reorder them.
class GtkDocumentPane : public GtkPaneView {
public:
    // Keeps a reference to the controller without owning it.
    explicit GtkDocumentPane(InspectorDocumentController& pane);

    void refresh() override;

    // These give access to widgets that the pane owns; the references are good only as long as the
    // pane is.
    Gtk::ColumnView& stampTable() { return stampTable_; }
    Gtk::Button& addStampButton() { return addStamp_; }
    Gtk::Entry& stampNameField() { return stampName_; }

private:
    using P = InspectorDocumentController;
    using C = InspectorDocumentController::Controls;

    void buildSystemTab();
    void buildUserTab();
    void buildColorsTab();
    void buildLinksTab();
    void buildStampsTab();
    // Runs the action, then shows the pane again.
    struct Act {
        // Not owned. A callback made from this must not run after the pane has been destroyed.
        GtkDocumentPane* shell;
        void (P::*action)();
        void operator()() const;
    };
    Act act(void (P::*action)()) { return Act{this, action}; }
    void nameTyped();
    void showStamps();
    void dropStamps(Glib::RefPtr<Gdk::Drop> const& drop, int row, bool onRow);

    InspectorDocumentController& pane_;
    // The controller's own record and not a copy, so a write through it is seen by the controller
    // at once.
    C& c_;
    GtkPaneTab systemTab_, userTab_, colorsTab_, linksTab_, stampsTab_;
    // system
    GtkPopupBinding kind_, name_;
    KlxAttributeNameField search_;
    Gtk::Entry default_, suggested_;
    // Declared after the entries they bind, so that those are built first and destroyed last.
    GtkTextBinding searchBinding_, defaultBinding_, suggestedBinding_;
    Gtk::Label type_, intrinsic_, documentation_;
    GtkCheckBinding key_;
    // user
    GtkPopupBinding user_, userType_, userAction_;
    Gtk::Entry userName_, userDefault_, userSuggested_, userDescription_;
    GtkTextBinding userNameBinding_, userDefaultBinding_, userSuggestedBinding_, userDescriptionBinding_;
    Gtk::Label userError_;
    GtkCheckBinding sequential_, userKey_;
    // colours
    GtkPopupBinding colour_, colourAction_;
    GtkWellBinding swatch_;
    Gtk::Entry colourText_, colourName_;
    GtkTextBinding colourTextBinding_, colourNameBinding_;
    // link types
    GtkPopupBinding linkType_, linkAction_;
    Gtk::Entry linkName_, linkLabel_;
    GtkTextBinding linkNameBinding_, linkLabelBinding_;
    GtkWellBinding linkColour_;
    GtkCheckBinding visible_, labeled_, bold_, dotted_, dashed_, linear_;
    // stamps
    Glib::RefPtr<Gio::ListStore<Gtk::StringObject>> stampRows_;
    // Wraps stampRows_ and must stay below it, because it is created from that list.
    Glib::RefPtr<Gtk::SingleSelection> stampSelection_;
    Gtk::ColumnView stampTable_;
    Gtk::Entry stampName_;
    KlxCodeField stampAction_;
    GtkTextBinding stampNameBinding_, stampActionBinding_;
    Gtk::Button addStamp_{"Add"}, deleteStamp_{"Delete"}, applyStamp_{"Apply"};
    // True while showStamps updates the table, so that the selection handler ignores changes the
    // user did not make.
    bool showingStamps_ = false;
    // Drops arriving after the pane has gone find nothing.
    std::shared_ptr<GtkDocumentPane*> self_ = std::make_shared<GtkDocumentPane*>(this);
};

}  // namespace weft
