#pragma once

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/stack.h>
#include <gtkmm/togglebutton.h>
#include <gtkmm/window.h>

#include <array>
#include <memory>
#include <string>

#include "inspectors/InspectorController.h"
#include "inspectors/InspectorWindow.h"

namespace weft {

class GtkActionPane;
class GtkHTMLPane;
class GtkAppearancePane;
class GtkDocumentPane;
class GtkPropertiesPane;
class GtkStatisticsPane;
class GtkInspectorTextPane;

// The inspector's window: a name label, a bar of linked toggle buttons, one per pane, over a
// stack of the panes' views. Closing it only hides it. Main thread only.
class GtkInspectorWindow : public Gtk::Window, public InspectorWindow {
public:
    explicit GtkInspectorWindow(InspectorController& inspector);
    ~GtkInspectorWindow() override;

    // Makes the program's inspector window for the shared inspector when it is first to be
    // shown, once the application has started, and lets it go as the application shuts down.
    static void Install(Glib::RefPtr<Gtk::Application> const& application);

    bool isOnScreen() const override { return get_visible(); }
    bool isKey() const override { return is_active(); }
    void orderFront() override;
    void orderOut() override { set_visible(false); }
    void endEditing() override;
    void refresh() override;

    GtkInspectorTextPane& textPane() { return *text_; }
    GtkActionPane& actionPane() { return *action_; }
    GtkHTMLPane& htmlPane() { return *html_; }
    GtkDocumentPane& documentPane() { return *document_; }
    // What the stack shows.
    std::string visiblePane() const { return stack_.get_visible_child_name(); }

private:
    void addUndoKeys();
    InspectorController& inspector_;
    Gtk::Box content_{Gtk::Orientation::VERTICAL, 6};
    Gtk::Box bar_{Gtk::Orientation::HORIZONTAL, 0};
    std::array<Gtk::ToggleButton, InspectorController::kSegments> segments_;
    Gtk::Label nameLabel_;
    Gtk::Stack stack_;
    std::unique_ptr<GtkStatisticsPane> statistics_;
    std::unique_ptr<GtkDocumentPane> document_;
    std::unique_ptr<GtkPropertiesPane> properties_;
    std::unique_ptr<GtkAppearancePane> appearance_;
    std::unique_ptr<GtkInspectorTextPane> text_;
    std::unique_ptr<GtkHTMLPane> html_;
    std::unique_ptr<GtkActionPane> action_;
    std::array<Gtk::Box, InspectorController::kSegments> empty_;
    bool refreshing_ = false;
};

}  // namespace weft
