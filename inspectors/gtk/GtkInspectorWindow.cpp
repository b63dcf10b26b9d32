/*
 * Hosts the inspector's panes in one window and passes events between GTK and the
 * InspectorController. A click on a segment button calls usePane on the controller; refresh
 * carries the controller's current segment, title and name back into the widgets, with refreshing_
 * set so that its own button change is not taken for a click. The window registers itself with the
 * controller at the end of its construction and withdraws in its destructor. Install arranges for
 * it to be made on demand and destroyed at shutdown.
 */
#include "inspectors/gtk/GtkInspectorWindow.h"

#include <giomm/simpleaction.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/application.h>
#include <gtkmm/shortcut.h>
#include <gtkmm/shortcutaction.h>
#include <gtkmm/shortcutcontroller.h>
#include <gtkmm/shortcuttrigger.h>

#include <memory>
#include <string>
#include <tuple>

#include "inspectors/ActionInspectorController.h"
#include "inspectors/AppearanceController.h"
#include "inspectors/InspectorDocumentController.h"
#include "inspectors/InspectorQuickstampController.h"
#include "inspectors/KlxInspectorController.h"
#include "inspectors/NameInspectorController.h"
#include "inspectors/gtk/GtkActionPane.h"
#include "inspectors/gtk/GtkHTMLPane.h"
#include "inspectors/gtk/GtkAppearancePane.h"
#include "inspectors/gtk/GtkDocumentPane.h"
#include "inspectors/gtk/GtkPropertiesPane.h"
#include "inspectors/gtk/GtkStatisticsPane.h"
#include "inspectors/gtk/GtkInspectorTextPane.h"
#include "platform/UndoManager.h"

namespace weft {

GtkInspectorWindow::GtkInspectorWindow(InspectorController& inspector) : inspector_(inspector) {
    set_title("Inspector");
    set_hide_on_close(true);
    // A height of -1 leaves the window to its natural height.
    set_default_size(420, -1);
    // These casts are unchecked: the controller must hold, at each segment, a pane of exactly the
    // type named here. Changing the class of a pane there means changing its cast too.
    statistics_ = std::make_unique<GtkStatisticsPane>(
        static_cast<KlxInspectorController&>(inspector.pane(InspectorController::kStatistics)));
    document_ = std::make_unique<GtkDocumentPane>(
        static_cast<InspectorDocumentController&>(inspector.pane(InspectorController::kDocument)));
    properties_ = std::make_unique<GtkPropertiesPane>(
        static_cast<InspectorQuickstampController&>(inspector.pane(InspectorController::kProperties)));
    appearance_ = std::make_unique<GtkAppearancePane>(
        static_cast<AppearanceController&>(inspector.pane(InspectorController::kAppearance)));
    text_ = std::make_unique<GtkInspectorTextPane>(
        static_cast<NameInspectorController&>(inspector.pane(InspectorController::kText)));
    html_ = std::make_unique<GtkHTMLPane>(
        static_cast<InspectorHTMLController&>(inspector.pane(InspectorController::kHTML)));
    action_ = std::make_unique<GtkActionPane>(
        static_cast<ActionInspectorController&>(inspector.pane(InspectorController::kAction)));

    bar_.add_css_class("linked");
    bar_.set_halign(Gtk::Align::CENTER);
    // Lets the stack ask for the height of the visible page instead of that of the tallest one.
    stack_.set_vhomogeneous(false);
    for (int segment = 0; segment < InspectorController::kSegments; ++segment) {
        Gtk::ToggleButton& button = segments_[static_cast<std::size_t>(segment)];
        button.set_label(InspectorController::segmentTooltip(segment));
        button.set_tooltip_text(InspectorController::segmentTooltip(segment));
        // Grouped with the first button, so that turning one on turns the previous one off.
        if (segment > 0) button.set_group(segments_[0]);
        button.signal_toggled().connect([this, segment, &button] {
            // A switch emits toggled twice, for the button going off and for the one coming on;
            // only the latter picks a pane. The refreshing_ test keeps refresh from calling back
            // into the controller.
            if (!refreshing_ && button.get_active()) inspector_.usePane(segment);
        });
        bar_.append(button);
        // A segment with no pane of its own keeps this empty box, so that the stack has a page for
        // every segment.
        Gtk::Widget* page = &empty_[static_cast<std::size_t>(segment)];
        if (segment == InspectorController::kStatistics) page = statistics_.get();
        if (segment == InspectorController::kDocument) page = document_.get();
        if (segment == InspectorController::kProperties) page = properties_.get();
        if (segment == InspectorController::kAppearance) page = appearance_.get();
        if (segment == InspectorController::kText) page = text_.get();
        if (segment == InspectorController::kHTML) page = html_.get();
        if (segment == InspectorController::kAction) page = action_.get();
        // The page's name is its segment number as text, so segment 2 is page "2"; refresh looks
        // pages up by the same rule.
        stack_.add(*page, std::to_string(segment));
    }
    nameLabel_.set_ellipsize(Pango::EllipsizeMode::END);
    content_.set_margin(8);
    content_.append(bar_);
    content_.append(nameLabel_);
    content_.append(stack_);
    set_child(content_);
    addUndoKeys();
    // The user's close: the inspector lets go of its document and stays hidden.
    signal_close_request().connect(
        [this] {
            // Comes first, so that a pending edit is committed while the document is still being
            // inspected.
            endEditing();
            inspector_.dontInspect();
            inspector_.willClose();
            // False lets GTK's own close handling go on, which hides the window because
            // hide_on_close is set.
            return false;
        },
        false);
    // Left until last, since the controller may call refresh through this pointer and that needs
    // the panes and pages in place.
    inspector_.setWindow(this);
}

// The inspector edits with the document's history: its undo keys step through it, after a
// focused field has declined them for its own typing.
void GtkInspectorWindow::addUndoKeys() {
    auto actions = Gio::SimpleActionGroup::create();
    auto keys = Gtk::ShortcutController::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::BUBBLE);
    for (auto const& [name, accelerator, undo] :
         {std::tuple{"undo", "<Control>z", true}, std::tuple{"redo", "<Control><Shift>z", false}}) {
        auto action = Gio::SimpleAction::create(name);
        action->signal_activate().connect([this, undo = undo](Glib::VariantBase const&) {
            // Asked for on each activation, so that the keys follow whichever document is being
            // inspected; with no history they do nothing.
            std::shared_ptr<platform::UndoManager> history = inspector_.undoManager();
            if (!history) return;
            // Commits what is being typed before the history moves.
            endEditing();
            if (undo)
                history->Undo();
            else
                history->Redo();
        });
        actions->add_action(action);
        // The prefix must match the group name given to insert_action_group below, or the shortcut
        // finds no action.
        keys->add_shortcut(Gtk::Shortcut::create(Gtk::ShortcutTrigger::parse_string(accelerator),
                                                 Gtk::NamedAction::create(std::string("inspector.") + name)));
    }
    insert_action_group("inspector", actions);
    add_controller(keys);
}

// Clears the controller's pointer so that it doesn't call into a destroyed window. The destructor
// is defined here because the header only declares the pane types, and destroying their
// unique_ptrs needs them complete.
GtkInspectorWindow::~GtkInspectorWindow() {
    inspector_.setWindow(nullptr);
}

void GtkInspectorWindow::Install(Glib::RefPtr<Gtk::Application> const& application) {
    // Not one of the application's windows, so that a hidden inspector never keeps the
    // program running; it goes when the program shuts down. Its panes hold some megabytes of
    // widgets, so it is made the first time it is to be shown.
    static std::unique_ptr<GtkInspectorWindow> window;
    // Startup merely registers the maker; the window is built when the controller calls it.
    application->signal_startup().connect([] {
        InspectorController::sharedInspector()->setWindowMaker(
            [] { window = std::make_unique<GtkInspectorWindow>(*InspectorController::sharedInspector()); });
    });
    // Without this the static pointer would keep the window until the program's statics are
    // destroyed, after main has returned.
    application->signal_shutdown().connect([] { window.reset(); });
}

void GtkInspectorWindow::orderFront() {
    present();
}

void GtkInspectorWindow::endEditing() {
    // Taking the focus to the pane bar ends a field's edit, which commits it.
    segments_[static_cast<std::size_t>(inspector_.currentSegment())].grab_focus();
}

void GtkInspectorWindow::refresh() {
    refreshing_ = true;
    int const current = inspector_.currentSegment();
    // Emits toggled when the segment has changed, which is why refreshing_ is set beforehand.
    segments_[static_cast<std::size_t>(current)].set_active(true);
    stack_.set_visible_child(std::to_string(current));
    set_title(inspector_.title().empty() ? "Inspector" : inspector_.title());
    nameLabel_.set_text(inspector_.nameLabel());
    nameLabel_.set_opacity(inspector_.nameLabelOpacity());
    // Only the pane on show is refreshed; the others keep their earlier contents until a refresh
    // finds them current.
    if (current == InspectorController::kStatistics) statistics_->refresh();
    if (current == InspectorController::kDocument) document_->refresh();
    if (current == InspectorController::kProperties) properties_->refresh();
    if (current == InspectorController::kAppearance) appearance_->refresh();
    if (current == InspectorController::kText) text_->refresh();
    if (current == InspectorController::kHTML) html_->refresh();
    if (current == InspectorController::kAction) action_->refresh();
    refreshing_ = false;
}

}  // namespace weft
