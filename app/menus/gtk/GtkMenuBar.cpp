/*
 * Turns the menu table into one shared menu model and runs what its items send. Building records
 * where each entry sits; binding a document then gives its windows actions that call back with the
 * entry, the document's record and a weak controller. An activated action goes to the focused text
 * pane first, then to the document's commands, and asks for a revalidation. Edits, key and button
 * releases and window activation ask for the same pass, which runs once from an idle and rewrites
 * the active window's action states and the shared item titles. Text windows get a small action
 * group of their own.
 */
#include "app/menus/gtk/GtkMenuBar.h"

#include <giomm/simpleaction.h>
#include <giomm/simpleactiongroup.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/eventcontrollerlegacy.h>
#include <gtkmm/shortcut.h>
#include <gtkmm/shortcutaction.h>
#include <gtkmm/shortcutcontroller.h>
#include <gtkmm/shortcuttrigger.h>
#include <libintl.h>

#include <algorithm>
#include <memory>
#include <functional>
#include <utility>

#include "app/document/KlxDocument.h"
#include "app/menus/FileCommands.h"
#include "app/menus/KlxDocumentCommands.h"
#include "app/menus/MenuTable.h"
#include "app/windows/KlxWindowController.h"
#include "app/windows/gtk/GtkDocumentWindow.h"
#include "controllers/commands/CommandSender.h"
#include "controllers/gtk/GtkTextPrinting.h"
#include "foundation/menus/Menu.h"
#include "inspectors/StampMenuValet.h"
#include "model/changes/Changeable.h"
#include "textpane/KlxTextWindowController.h"
#include "textpane/gtk/GtkTextPane.h"
#include "textpane/gtk/GtkTextWindow.h"
#include "views/controls/ChangeableWindow.h"

namespace weft {

namespace {

// Hears every change delivered to the document, so the menus follow edits however made.
class MenuRefresh : public Changeable {
public:
    // The callback only asks for a later pass, so a burst of notifications from one edit stays
    // cheap and the menus are never validated in the middle of a change.
    explicit MenuRefresh(std::function<void()> refresh) : refresh_(std::move(refresh)) {}

    bool IgnoringChanges() const override { return false; }
    std::string Kind() const override { return "menus"; }
    void RefreshText() override {}
    void RefreshLayout() override { refresh_(); }
    void Update() override { refresh_(); }
    void WillDelete(Node const*) override {}
    void DocumentHasChanged() override { refresh_(); }
    bool IsUpdateNeeded(Node const*, std::uint64_t) override { return true; }
    bool IsLayoutNeeded(Node const*, std::uint64_t) override { return false; }
    bool IsTextUpdateNeeded(Node const*, std::uint64_t) override { return false; }

private:
    std::function<void()> refresh_;
};

// The item shows its keys; the window's own shortcuts act on them.
Glib::RefPtr<Gio::MenuItem> ItemFor(MenuEntry const& entry, std::string const& title) {
    // The title is passed apart from the entry because validation can change it; building and
    // retitling both come here, so a replaced item keeps its action and keys.
    auto item = Gio::MenuItem::create(title, entry.detailedAction());
    if (!entry.accelerator.empty())
        item->set_attribute_value("accel",
                                  Glib::Variant<Glib::ustring>::create(std::string(entry.accelerator)));
    return item;
}

// The menu keys, acting only once the focused widget has declined them: the application's own
// accelerators act first, and would take Ctrl+C or Ctrl+Z from a note's name being typed.
Glib::RefPtr<Gtk::ShortcutController> MenuKeys() {
    auto keys = Gtk::ShortcutController::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::BUBBLE);
    // Hidden entries are included, as their keys are the way to reach them. The shortcut names an
    // action instead of calling a command, so it finds the action from the widget it is attached
    // to and does nothing while that action is disabled.
    for (MenuDefinition const& menu : MenuBarMenus())
        for (MenuSection const& section : menu.sections)
            for (MenuEntry const& entry : section)
                if (!entry.accelerator.empty())
                    keys->add_shortcut(Gtk::Shortcut::create(
                        Gtk::ShortcutTrigger::parse_string(std::string(entry.accelerator)),
                        Gtk::NamedAction::create(entry.detailedAction())));
    return keys;
}

// Releases are used because the press has by then been handled, so validation sees the selection
// or text it left behind.
bool IsReleaseOfKeyOrButton(Glib::RefPtr<Gdk::Event const> const& event) {
    Gdk::Event::Type const type = event->get_event_type();
    return type == Gdk::Event::Type::KEY_RELEASE || type == Gdk::Event::Type::BUTTON_RELEASE;
}

// True for a title of the bar and for anything inside a menu opened from it, since the search
// climbs through all ancestors. The cast is there because the C function takes a non-const
// pointer; nothing is modified.
bool InMenuBar(Gtk::Widget const* widget) {
    return widget != nullptr &&
           gtk_widget_get_ancestor(const_cast<GtkWidget*>(widget->gobj()), GTK_TYPE_POPOVER_MENU_BAR) != nullptr;
}

// The toolkit gives the keys to a menu-bar title the pointer enters while no menu is open, and
// the pointer left over the title when a menu chosen from with the keys (or a screen reader)
// closes enters it at once: the keys the command meant for the window (a new note's name) would
// then go to the bar and reopen the menu. Once a menu has given the keys back, a title that takes
// them before the next key or button press hands them back to where they were.
class ClosedMenuFocus : public sigc::trackable {
public:
    explicit ClosedMenuFocus(Gtk::Window& window) : window_(window) {
        window.property_focus_widget().signal_changed().connect(
            sigc::mem_fun(*this, &ClosedMenuFocus::focusMoved));
    }
    // Takes the weak pointer back, since the toolkit would otherwise write null into this object's
    // memory when the widget dies later.
    ~ClosedMenuFocus() { hold(nullptr); }
    ClosedMenuFocus(ClosedMenuFocus const&) = delete;
    ClosedMenuFocus& operator=(ClosedMenuFocus const&) = delete;

    // Called while the press is still on its way down to the focused widget, so a title the user
    // deliberately clicks or reaches with the keys is allowed to keep the focus.
    void pressed() { menuClosed_ = false; }

private:
    // Follows the focus between the window and the bar. For example, focus going from an editor to
    // a menu sets wasInBar_; its return to the editor sets menuClosed_ and holds the editor; if a
    // title then takes the focus with no press between, the editor is given it back.
    void focusMoved() {
        Gtk::Widget* focus = window_.get_focus();
        bool const inBar = InMenuBar(focus);
        if (!inBar) {
            if (wasInBar_) menuClosed_ = true;
            wasInBar_ = false;
            hold(focus != nullptr ? focus->gobj() : nullptr);
            return;
        }
        wasInBar_ = true;
        // Only a title has the bar itself as its parent; an item inside an open menu lies deeper
        // and is left alone. The focus cannot be null here, because a null widget does not count
        // as in the bar.
        if (!menuClosed_ || held_ == nullptr || !GTK_IS_POPOVER_MENU_BAR(gtk_widget_get_parent(focus->gobj())))
            return;
        // Cleared so that one stray entry queues one return. The return itself moves the focus out
        // of the bar and sets the flag again, so further stray entries are also undone until
        // something is pressed.
        menuClosed_ = false;
        // After the toolkit has finished moving the focus.
        Glib::signal_idle().connect_once(sigc::mem_fun(*this, &ClosedMenuFocus::giveBack), Glib::PRIORITY_HIGH);
    }

    void giveBack() {
        // The widget may have been destroyed or hidden between the queueing and this idle: a
        // destroyed one has become null through the weak pointer, and an unmapped one is passed
        // over.
        if (held_ != nullptr && gtk_widget_get_mapped(held_)) gtk_widget_grab_focus(held_);
    }

    void hold(GtkWidget* widget) {
        // The registration is tied to the address of held_, so the old widget's must be removed
        // before the pointer changes. Otherwise the old widget's death would clear a pointer that
        // by then names another widget.
        if (held_ != nullptr) g_object_remove_weak_pointer(G_OBJECT(held_), reinterpret_cast<gpointer*>(&held_));
        held_ = widget;
        if (held_ != nullptr) g_object_add_weak_pointer(G_OBJECT(held_), reinterpret_cast<gpointer*>(&held_));
    }

    Gtk::Window& window_;
    // The last widget outside the bar to have the focus, not owned; null when there was none or it
    // has been destroyed.
    GtkWidget* held_ = nullptr;
    bool wasInBar_ = false;
    bool menuClosed_ = false;
};

bool IsPress(Glib::RefPtr<Gdk::Event const> const& event) {
    Gdk::Event::Type const type = event->get_event_type();
    return type == Gdk::Event::Type::KEY_PRESS || type == Gdk::Event::Type::BUTTON_PRESS;
}

}  // namespace

// A document and the windows of it the menu bar has bound.
struct GtkMenuBar::Bound {
    // Weak, so the menu bar does not keep a closed document alive; revalidate() drops the record
    // once this expires. The commands are built on the document itself, so the action handlers
    // check this before using them.
    std::weak_ptr<KlxDocument> document;
    std::unique_ptr<KlxDocumentCommands> commands;
    std::shared_ptr<MenuRefresh> listener;
    std::vector<std::weak_ptr<KlxWindowController>> windows;
    // The last edited state the document reported, kept so that a window bound or retitled later
    // shows the same mark.
    bool edited = false;
};

// The order matters: build() makes the stamps menu that showStamps() fills, and installing the
// actions ends with a validation that sets their first enabled state.
GtkMenuBar::GtkMenuBar(Glib::RefPtr<Gtk::Application> application) : application_(std::move(application)) {
    build();
    StampMenuValet::setMenuRebuilt([this] { showStamps(); });
    showStamps();
    installApplicationActions();
    // The application shows a menu bar only once it is registered. A window takes the menu bar
    // as it is first shown: this runs before the program's own start-up work, which may
    // already show windows.
    if (application_->is_registered())
        application_->set_menubar(model_);
    else
        application_->signal_startup().connect(
            sigc::track_object([this] { application_->set_menubar(model_); }, *this), false);
}

GtkMenuBar::~GtkMenuBar() {
    // The valet's callback is set through a static function and holds this object, so it has to be
    // cleared before the object goes.
    StampMenuValet::setMenuRebuilt(nullptr);
    for (auto const& bound : documents_) {
        auto document = bound->document.lock();
        if (document == nullptr) continue;
        document->RemoveView(bound->listener.get());
        document->setEditedMarkHandler(nullptr);
        document->setTextWindowBinder(nullptr);
    }
    // The application's other actions (the Help menu's) are its delegate's.
    for (char const* name : {"new", "open", "quit"}) application_->remove_action(name);
    if (application_->is_registered()) application_->set_menubar({});
}

// Fills placed_ with pointers into the menu table, which must therefore stay in place while the
// menu bar lives. Template entries are not recorded, so they get no action or title validation of
// their own.
void GtkMenuBar::build() {
    model_ = Gio::Menu::create();
    templates_ = Gio::Menu::create();
    stamps_ = Gio::Menu::create();
    for (MenuDefinition const& definition : MenuBarMenus()) {
        // Compared before translation, so the Stamps menu is recognised in every language.
        bool const stamps = definition.title == "Stamps";
        auto menu = stamps ? stamps_ : Gio::Menu::create();
        for (MenuSection const& entries : definition.sections) {
            auto section = Gio::Menu::create();
            int index = 0;
            for (MenuEntry const& entry : entries) {
                std::string const title = gettext(std::string(entry.title).c_str());
                if (entry.kind == MenuEntry::Kind::kTemplates) {
                    section->append_submenu(title, templates_);
                    // The submenu takes a position too. With a command, the templates and another
                    // command in a section, the commands are placed at 0 and 2; without this step
                    // the second would later be replaced at the wrong position.
                    ++index;
                    continue;
                }
                if (entry.hidden) {
                    // The null section marks an entry with no item, which retitling and title
                    // lookup pass over, while windows still get an action for it.
                    placed_.push_back({&entry, {}, -1, title});
                    continue;
                }
                section->append_item(ItemFor(entry, title));
                placed_.push_back({&entry, section, index++, title});
            }
            // The table's sections for Stamps are left out of the menu, since showStamps()
            // supplies its visible items. Their entries are recorded all the same, so their
            // actions and keys work.
            if (!stamps) menu->append_section(section);
        }
        model_->append_submenu(gettext(std::string(definition.title).c_str()), menu);
    }
}

void GtkMenuBar::installApplicationActions() {
    auto add = [this](std::string const& name, std::function<void()> run) {
        auto action = Gio::SimpleAction::create(name);
        action->signal_activate().connect(
            sigc::track_object([run = std::move(run)](Glib::VariantBase const&) { run(); }, *this));
        application_->add_action(action);
    };
    add("new", [this] {
        if (files_ != nullptr) files_->newDocument();
    });
    add("open", [this] {
        if (files_ != nullptr) files_->openDocument();
    });
    // Each document is asked about once and saved with all its windows before they close; the
    // program's other windows close once every document has.
    add("quit", [this] {
        // Holds the application rather than this object, as the answer about the documents may
        // come later. The window list is a copy, so windows leaving the application while they
        // close do not disturb the loop.
        auto closeTheRest = [application = application_] {
            for (Gtk::Window* window : application->get_windows()) window->close();
        };
        if (files_ == nullptr) return closeTheRest();
        files_->closeAllDocuments([closeTheRest](bool all) {
            if (all) closeTheRest();
        });
    });
    revalidate();
}

// The pointer is not owned: it must stay valid until another, or null, is set here. The actions
// read it when activated, so it can be set after they are installed.
void GtkMenuBar::setFileCommands(FileCommands* files) {
    files_ = files;
    for (auto const& bound : documents_) bound->commands->setFileCommands(files);
    revalidate();
}

// Call once for each document, as no existing record is looked for. The record is allocated on its
// own because the callbacks keep a reference to it, and its address must not change when
// documents_ grows.
void GtkMenuBar::addDocument(std::shared_ptr<KlxDocument> const& document) {
    auto bound = std::make_unique<Bound>();
    Bound& held = *bound;
    held.document = document;
    held.commands =
        std::make_unique<KlxDocumentCommands>(*document, [this, &held](KlxWindowController& controller) {
            // Binding comes first because it adds the window to the application, and a window
            // takes the menu bar when first shown.
            bindWindow(held, controller);
            controller.showWindow();
        });
    held.commands->setFileCommands(files_);
    // A window the document opens by itself (a tab's New Window) is bound as the menu's are.
    document->setWindowShower([this, &held](KlxWindowController& controller) {
        bindWindow(held, controller);
        controller.showWindow();
    });
    held.edited = document->hasUnautosavedChanges();
    held.listener = std::make_shared<MenuRefresh>([this] { revalidateSoon(); });
    document->AddView(held.listener);
    document->setEditedMarkHandler([this, &held](bool edited) {
        held.edited = edited;
        retitle(held);
    });
    document->setTextWindowBinder(
        [this, &held](KlxTextWindowController& controller) { bindTextWindow(held, controller); });
    documents_.push_back(std::move(bound));
    for (auto const& controller : document->windowControllers()) bindWindow(held, *controller);
    revalidateSoon();
}

void GtkMenuBar::bindWindow(Bound& bound, KlxWindowController& controller) {
    auto* window = dynamic_cast<GtkDocumentWindow*>(controller.window());
    if (window == nullptr) return;
    // Held weakly by the window's actions, which would otherwise keep the controller alive.
    std::weak_ptr<KlxWindowController> weak = controller.weak_from_this();
    bound.windows.push_back(weak);
    if (window->get_application() == nullptr) application_->add_window(*window);
    for (Placed const& placed : placed_) {
        MenuEntry const& entry = *placed.entry;
        if (entry.scope != MenuEntry::Scope::kWindow) continue;
        // A boolean action with an activate handler does not flip its own state, so the check mark
        // changes only when revalidate() sets it from the validated item.
        auto action = entry.kind == MenuEntry::Kind::kToggle
                          ? Gio::SimpleAction::create_bool(entry.actionName())
                          : Gio::SimpleAction::create(entry.actionName());
        action->signal_activate().connect(sigc::track_object(
            [this, &bound, weak, &entry](Glib::VariantBase const&) { run(bound, weak, entry); }, *this));
        window->add_action(action);
    }
    // The templates menu's items name their template.
    auto templates = Gio::SimpleAction::create("builtInTemplate", Glib::VariantType("s"));
    templates->signal_activate().connect(sigc::track_object(
        [this, &bound, weak](Glib::VariantBase const& title) {
            CommandSender sender;
            sender.title = Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(title).get();
            if (bound.document.expired()) return;
            // The locked controller lives until the end of this statement, so it cannot vanish
            // during the command; it is null if already gone.
            bound.commands->perform("builtInTemplate:", weak.lock().get(), &sender);
            revalidateSoon();
        },
        *this));
    window->add_action(templates);
    // A stamp's item names its stamp.
    auto stamp = Gio::SimpleAction::create("applyStamp", Glib::VariantType("s"));
    stamp->signal_activate().connect(sigc::track_object(
        [this, &bound, weak](Glib::VariantBase const& title) {
            CommandSender sender;
            sender.title = Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(title).get();
            if (bound.document.expired()) return;
            bound.commands->perform("applyStamp:", weak.lock().get(), &sender);
            revalidateSoon();
        },
        *this));
    window->add_action(stamp);
    window->property_is_active().signal_changed().connect(
        sigc::track_object([this] { revalidateSoon(); }, *this));
    // Keys the view takes itself and clicks change what the items offer.
    auto focus = std::make_shared<ClosedMenuFocus>(*window);
    auto events = Gtk::EventControllerLegacy::create();
    // In the capture phase the handler sees events before any widget can consume them, and
    // returning false lets them continue.
    events->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    events->signal_event().connect(sigc::track_object(
                                       [this, focus](Glib::RefPtr<Gdk::Event const> const& event) {
                                           if (IsPress(event)) focus->pressed();
                                           if (IsReleaseOfKeyOrButton(event)) revalidateSoon();
                                           return false;
                                       },
                                       *this),
                                   false);
    window->add_controller(events);
    window->add_controller(MenuKeys());
    if (auto document = bound.document.lock()) window->showTitle(document->displayName(), bound.edited);
}

// A text window has no menu bar, but its keys save, revert and close its note's document.
void GtkMenuBar::bindTextWindow(Bound& bound, KlxTextWindowController& controller) {
    auto* window = dynamic_cast<Gtk::Window*>(controller.changeableWindow());
    if (window == nullptr) return;
    static constexpr std::string_view kDocumentCommands[] = {"saveDocument:", "saveDocumentAs:",
                                                             "revertDocumentToSaved:", "closeDocument:"};
    auto actions = Gio::SimpleActionGroup::create();
    auto keys = Gtk::ShortcutController::create();
    auto* textWindow = dynamic_cast<GtkTextWindow*>(window);
    for (Placed const& placed : placed_) {
        MenuEntry const& entry = *placed.entry;
        auto action = Gio::SimpleAction::create(entry.actionName());
        if (entry.selector == "print:" && textWindow != nullptr) {
            // The window's note text is what its print prints.
            action->signal_activate().connect([textWindow](Glib::VariantBase const&) {
                PrintOperationForText(textWindow->pane().textView())
                    ->run(Gtk::PrintOperation::Action::PRINT_DIALOG, *textWindow);
            });
        } else if (std::find(std::begin(kDocumentCommands), std::end(kDocumentCommands), entry.selector) !=
                   std::end(kDocumentCommands)) {
            action->signal_activate().connect(sigc::track_object(
                [this, &bound, &entry](Glib::VariantBase const&) {
                    if (bound.document.expired()) return;
                    // Validated at the moment of use, because revalidate() covers document windows
                    // only and never disables these actions. No answer counts as a refusal.
                    MenuItem item = MenuItem::Titled(std::string(entry.title), std::string(entry.selector));
                    if (bound.commands->validateDocumentItem(item).value_or(false))
                        bound.commands->performDocumentCommand(entry.selector, nullptr);
                    revalidateSoon();
                },
                *this));
        } else {
            continue;
        }
        actions->add_action(action);
        if (!entry.accelerator.empty())
            keys->add_shortcut(Gtk::Shortcut::create(Gtk::ShortcutTrigger::parse_string(std::string(entry.accelerator)),
                                                     Gtk::NamedAction::create(entry.detailedAction())));
    }
    // Inserted under the same prefix the document windows use, so the table's "win." names lead to
    // this window's own actions.
    window->insert_action_group("win", actions);
    window->add_controller(keys);
}

void GtkMenuBar::run(Bound& bound, std::weak_ptr<KlxWindowController> const& controller,
                     MenuEntry const& entry) {
    if (bound.document.expired()) return;
    auto window = controller.lock();
    // The text pane with the keys stands first in the chain.
    auto* shown = window ? dynamic_cast<GtkDocumentWindow*>(window->window()) : nullptr;
    // A pane that declines the command returns false, and the document's commands then get it.
    // Validation asks in the same order, so an item's state matches the handler that will run it.
    if (shown == nullptr || !shown->performInTextPane(entry.selector))
        bound.commands->perform(entry.selector, window.get());
    revalidateSoon();
}

void GtkMenuBar::revalidateSoon() {
    // One pending pass serves every request made before it runs. The flag is cleared as the pass
    // starts, so a request made during it queues another.
    if (revalidationPending_) return;
    revalidationPending_ = true;
    // Before the next redraw: a view that keeps animating would hold a plain idle back.
    Glib::signal_idle().connect_once(sigc::track_object([this] { revalidate(); }, *this),
                                     Glib::PRIORITY_HIGH_IDLE);
}

// Sets the controller only when a record is found. Both results are borrowed, so they are for
// immediate use and not for keeping.
GtkMenuBar::Bound* GtkMenuBar::boundOf(GtkDocumentWindow const& window, KlxWindowController** controller) {
    for (auto const& bound : documents_) {
        for (auto const& weak : bound->windows) {
            auto held = weak.lock();
            if (held == nullptr || dynamic_cast<GtkDocumentWindow*>(held->window()) != &window) continue;
            *controller = held.get();
            return bound.get();
        }
    }
    return nullptr;
}

void GtkMenuBar::revalidate() {
    revalidationPending_ = false;
    std::erase_if(documents_, [](auto const& bound) { return bound->document.expired(); });
    for (auto const& bound : documents_)
        std::erase_if(bound->windows, [](auto const& weak) { return weak.expired(); });

    for (char const* name : {"new", "open"}) {
        auto action = std::dynamic_pointer_cast<Gio::SimpleAction>(application_->lookup_action(name));
        if (action != nullptr) action->set_enabled(files_ != nullptr);
    }
    auto* window = dynamic_cast<GtkDocumentWindow*>(application_->get_active_window());
    KlxWindowController* controller = nullptr;
    Bound* bound = window != nullptr ? boundOf(*window, &controller) : nullptr;
    // With no bound document window active, the items keep their last titles and states.
    if (bound == nullptr) return;
    for (Placed& placed : placed_) {
        MenuEntry const& entry = *placed.entry;
        if (entry.scope != MenuEntry::Scope::kWindow) continue;
        auto action = std::dynamic_pointer_cast<Gio::SimpleAction>(window->lookup_action(entry.actionName()));
        if (action == nullptr) continue;
        // Starts from the table's title, not the one shown, so wording set for one window does not
        // linger when another becomes active. Validation may rewrite the title and the check mark,
        // which are read back below.
        MenuItem item =
            MenuItem::Titled(gettext(std::string(entry.title).c_str()), std::string(entry.selector));
        std::optional<bool> enabled = window->validateInTextPane(item);
        if (!enabled) enabled = bound->commands->validateMenuItem(item, controller);
        action->set_enabled(enabled.value_or(false));
        if (entry.kind == MenuEntry::Kind::kToggle)
            action->set_state(Glib::Variant<bool>::create(item.checked));
        showTitle(placed, item.title);
    }
    for (char const* name : {"builtInTemplate", "applyStamp"}) {
        auto action = std::dynamic_pointer_cast<Gio::SimpleAction>(window->lookup_action(name));
        if (action == nullptr) continue;
        // One action serves all templates, and another all stamps, so each is validated as a whole
        // without a particular title.
        MenuItem item = MenuItem::Titled("", std::string(name) + ":");
        action->set_enabled(bound->commands->validateMenuItem(item, controller).value_or(false));
    }
    retitle(*bound);
}

void GtkMenuBar::retitle(Bound& bound) {
    auto document = bound.document.lock();
    if (document == nullptr) return;
    for (auto const& weak : bound.windows) {
        auto controller = weak.lock();
        if (controller == nullptr) continue;
        if (auto* window = dynamic_cast<GtkDocumentWindow*>(controller->window()))
            window->showTitle(document->displayName(), bound.edited);
    }
}

void GtkMenuBar::showTitle(Placed& placed, std::string const& title) {
    // An unchanged title returns early, which spares the open menu a needless replacement on each
    // pass. An empty one leaves the old title standing.
    if (placed.section == nullptr || title.empty() || title == placed.title) return;
    // A menu model's items are fixed: the item is replaced by one of the new title.
    placed.section->remove(placed.index);
    // Going back in at the same position keeps the other recorded indexes right: after removing
    // item 1 of three, item 2 slides to 1, and this insertion moves it back.
    placed.section->insert_item(placed.index, ItemFor(*placed.entry, title));
    placed.title = title;
}

// Empties and refills the same menu object, because the menu bar's model already refers to it.
void GtkMenuBar::showStamps() {
    stamps_->remove_all();
    auto section = Gio::Menu::create();
    for (MenuItem const& entry : StampMenuValet::stampMenu().Items()) {
        if (entry.separator) {
            stamps_->append_section(section);
            section = Gio::Menu::create();
            continue;
        }
        // Cuts the selector at its colon, so "applyStamp:" becomes "win.applyStamp"; one without a
        // colon is used whole.
        std::string const action = "win." + entry.action.substr(0, entry.action.find(':'));
        auto item = Gio::MenuItem::create(entry.title, action);
        // All stamps share one action, so the target carries the title that tells its handler
        // which stamp was chosen.
        if (entry.action == "applyStamp:")
            item->set_action_and_target(action, Glib::Variant<Glib::ustring>::create(entry.title));
        if (entry.action == "quickstamp:")
            item->set_attribute_value("accel", Glib::Variant<Glib::ustring>::create("<Control>2"));
        section->append_item(item);
    }
    // Separators close the sections before them; the last has none after it and is added here
    // unless empty.
    if (section->get_n_items() > 0) stamps_->append_section(section);
}

std::string GtkMenuBar::titleOf(std::string const& detailedAction) const {
    for (Placed const& placed : placed_)
        if (placed.section != nullptr && placed.entry->detailedAction() == detailedAction)
            return placed.title;
    return {};
}

}  // namespace weft
