/*
 * Connects the five tabs of a document inspector to an InspectorDocumentController. The
 * constructor binds each widget to one of the controller's controls and to an action, then builds
 * the tabs. A user's change runs the action on the controller, after which refresh copies the
 * controls back into the widgets, so the controller stays the one source of what is shown. The
 * stamps table adds its own selection handling and an asynchronous drop, whose result also goes
 * through the controller and ends in a refresh.
 */
#include "inspectors/gtk/GtkDocumentPane.h"

#include <giomm/memoryoutputstream.h>
#include <gtkmm/box.h>
#include <gtkmm/columnviewcolumn.h>
#include <gtkmm/dragsource.h>
#include <gtkmm/droptargetasync.h>
#include <gtkmm/listitem.h>
#include <gtkmm/root.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/signallistitemfactory.h>

namespace weft {

// Refreshing after the action matters because one change can alter other controls, as when
// choosing another attribute changes the default and type shown beside it.
void GtkDocumentPane::Act::operator()() const {
    (shell->pane_.*action)();
    shell->refresh();
}

// The controller must outlive the pane, since its address is kept here and in the bindings. The
// colour well and the colour text share changeColor, and the flag tells them apart: false from the
// well, true from the text. The link type's label, colour and check boxes all share
// modifyLinkType.
GtkDocumentPane::GtkDocumentPane(InspectorDocumentController& pane)
    : GtkPaneView(pane),
      pane_(pane),
      c_(pane.controls()),
      kind_(c_.attributeKindButton, act(&P::changeKind)),
      name_(c_.attributeNameButton, act(&P::changeAttribute)),
      search_([this](std::string const& text) {
          int preselected = -1;
          return pane_.searchCompletions(text, preselected);
      }),
      searchBinding_(search_, c_.searchField, pane, act(&P::findAttribute)),
      defaultBinding_(default_, c_.defaultValueField, pane, act(&P::changeDefault)),
      suggestedBinding_(suggested_, c_.suggestedValueField, pane, act(&P::changeSuggested)),
      key_("Key attribute of the selected notes", c_.keyAttributeButton, act(&P::toggleKeyAttribute)),
      user_(c_.userAttributeButton, act(&P::selectUserAttribute)),
      userType_(c_.userAttributeTypeButton, act(&P::changeUserAttributeType)),
      userAction_(c_.userAttributeActionButton, act(&P::userAttributeAction)),
      userNameBinding_(userName_, c_.userAttributeNameField, pane, act(&P::renameUserAttribute)),
      userDefaultBinding_(userDefault_, c_.userAttributeDefaultValueField, pane,
                          act(&P::changeUserAttributeDefault)),
      userSuggestedBinding_(userSuggested_, c_.userAttributeSuggestedValueField, pane,
                            act(&P::changeUserAttributeSuggestion)),
      userDescriptionBinding_(userDescription_, c_.userAttributeDescriptionField, pane,
                              act(&P::changeDescription)),
      sequential_("Sequential", c_.userAttributeSequentialButton, act(&P::changeUserAttributeSequential)),
      userKey_("Key attribute of the selected notes", c_.userKeyAttributeButton, act(&P::toggleUserKeyAttribute)),
      colour_(c_.colorButton, act(&P::changeSelectedColor)),
      colourAction_(c_.colorActionButton, act(&P::colorMenu)),
      swatch_(c_.swatch, [this] { pane_.changeColor(false); refresh(); }),
      colourTextBinding_(colourText_, c_.colorField, pane, [this] { pane_.changeColor(true); refresh(); }),
      colourNameBinding_(colourName_, c_.colorNameField, pane, act(&P::renameColor)),
      linkType_(c_.linkTypeButton, act(&P::selectLinkType)),
      linkAction_(c_.linkActionButton, act(&P::linkMenu)),
      linkNameBinding_(linkName_, c_.linkNameField, pane, act(&P::renameLinkType)),
      linkLabelBinding_(linkLabel_, c_.linkLabelField, pane, act(&P::modifyLinkType)),
      linkColour_(c_.linkColorButton, act(&P::modifyLinkType)),
      visible_("Visible", c_.linkVisibleButton, act(&P::modifyLinkType)),
      labeled_("Show label", c_.linkLabeledButton, act(&P::modifyLinkType)),
      bold_("Bold", c_.linkBoldButton, act(&P::modifyLinkType)),
      dotted_("Dotted", c_.linkDottedButton, act(&P::modifyLinkType)),
      dashed_("Dashed", c_.linkDashedButton, act(&P::modifyLinkType)),
      linear_("Linear", c_.linkLinearButton, act(&P::modifyLinkType)),
      stampRows_(Gio::ListStore<Gtk::StringObject>::create()),
      stampSelection_(Gtk::SingleSelection::create(stampRows_)),
      stampNameBinding_(stampName_, c_.stampName, pane, act(&P::renameSelectedStamp)),
      stampActionBinding_(stampAction_, c_.stampAction, pane, act(&P::actionForSelectedStamp)) {
    // The tabs are built only now, when every widget and binding they place has been constructed.
    // Nothing here calls refresh.
    buildSystemTab();
    buildUserTab();
    buildColorsTab();
    buildLinksTab();
    buildStampsTab();
}

void GtkDocumentPane::buildSystemTab() {
    systemTab_.row("Find", search_);
    systemTab_.row("Category", kind_.widget());
    systemTab_.row("Attribute", name_.widget());
    systemTab_.row("Default", default_);
    systemTab_.row("Suggested", suggested_);
    systemTab_.row("Type", type_);
    systemTab_.row(intrinsic_);
    documentation_.set_wrap(true);
    // A wrapping label would otherwise ask for the width of its long lines and widen the whole
    // pane.
    documentation_.set_max_width_chars(40);
    systemTab_.row(documentation_);
    systemTab_.row(key_.widget());
    for (Gtk::Label* label : {&type_, &intrinsic_, &documentation_}) label->set_xalign(0);
    addTab(systemTab_, "System");
}

void GtkDocumentPane::buildUserTab() {
    // A row takes one widget beside its title, so the popup and its action button share a box.
    auto* choice = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    choice->append(user_.widget());
    choice->append(userAction_.widget());
    userTab_.row("Attribute", *choice);
    userTab_.row("Name", userName_);
    userError_.set_xalign(0);
    userError_.add_css_class("error");
    userTab_.row(userError_);
    userTab_.row("Type", userType_.widget());
    userTab_.row("Default", userDefault_);
    userTab_.row("Suggested", userSuggested_);
    userTab_.row("Description", userDescription_);
    userTab_.row(sequential_.widget());
    userTab_.row(userKey_.widget());
    // Checked at each keystroke; a leading "$" goes at once.
    userName_.signal_changed().connect([this] {
        // Text put in while the field is not marked as being edited is not the user's typing and
        // is not checked.
        if (!c_.userAttributeNameField.editing) return;
        pane_.editedUserAttributeName();
        // The controller may have altered the text, so the entry is made to match. Setting it
        // raises the changed signal again, and this comparison ends the repetition once the two
        // agree. Typing "$Name" would thus leave "Name".
        if (userName_.get_text().raw() != c_.userAttributeNameField.text) userName_.set_text(c_.userAttributeNameField.text);
        nameTyped();
    });
    addTab(userTab_, "User");
}

// Shows the controller's latest verdict on the name without asking for a new one, so it serves
// both a keystroke and a full refresh.
void GtkDocumentPane::nameTyped() {
    userError_.set_text(c_.userAttributeErrorField.text);
    if (c_.userAttributeNameRefused)
        userName_.add_css_class("error");
    else
        userName_.remove_css_class("error");
}

void GtkDocumentPane::buildColorsTab() {
    // The popup, its action button and the well describe the same colour and so share a row.
    auto* choice = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    choice->append(colour_.widget());
    choice->append(colourAction_.widget());
    choice->append(swatch_.widget());
    colorsTab_.row("Colour", *choice);
    colorsTab_.row("Value", colourText_);
    colorsTab_.row("Name", colourName_);
    addTab(colorsTab_, "Colours");
}

void GtkDocumentPane::buildLinksTab() {
    auto* choice = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    choice->append(linkType_.widget());
    choice->append(linkAction_.widget());
    choice->append(linkColour_.widget());
    linksTab_.row("Link type", *choice);
    linksTab_.row("Name", linkName_);
    linksTab_.row("Label", linkLabel_);
    // The boxes have no handlers of their own here; each was given its action when it was
    // constructed.
    for (GtkCheckBinding* box : {&visible_, &labeled_, &bold_, &dotted_, &dashed_, &linear_})
        linksTab_.row(box->widget());
    addTab(linksTab_, "Links");
}

void GtkDocumentPane::buildStampsTab() {
    // Lets the table have no selected row. Otherwise, refilling the list would select its first
    // stamp unasked.
    stampSelection_->set_autoselect(false);
    stampSelection_->set_can_unselect(true);
    stampTable_.set_model(stampSelection_);
    auto factory = Gtk::SignalListItemFactory::create();
    factory->signal_setup().connect([this](Glib::RefPtr<Gtk::ListItem> const& held) {
        // A plain pointer, because the item owns the label, the label owns the controllers and
        // they own the lambdas. A counted reference captured there would close the circle and the
        // row would never be freed.
        Gtk::ListItem* item = held.get();
        auto* label = Gtk::make_managed<Gtk::Label>();
        label->set_xalign(0);
        item->set_child(*label);
        auto source = Gtk::DragSource::create();
        source->set_actions(Gdk::DragAction::MOVE);
        source->signal_prepare().connect(
            [this, item](double, double) -> Glib::RefPtr<Gdk::ContentProvider> {
                // The position is read when the drag starts, since a recycled row can stand for
                // another stamp by then. A drag carries this one row.
                std::string const rows = pane_.writeStampRows({static_cast<int>(item->get_position())});
                return Gdk::ContentProvider::create(P::kStampRowsKind, Glib::Bytes::create(rows.data(), rows.size()));
            },
            false);
        label->add_controller(source);
        // Source and target use the same private kind, so drags that do not offer it are not
        // accepted.
        auto target = Gtk::DropTargetAsync::create(Gdk::ContentFormats::create(P::kStampRowsKind),
                                                   Gdk::DragAction::MOVE);
        target->signal_drop().connect(
            [this, item, label](Glib::RefPtr<Gdk::Drop> const& drop, double, double y) {
                // The lower half of a row is a drop onto it, the upper half a drop above it.
                dropStamps(drop, static_cast<int>(item->get_position()), y >= label->get_height() / 2.0);
                // Accepts the drop while its data is still to be read; dropStamps finishes it
                // later.
                return true;
            },
            false);
        label->add_controller(target);
    });
    // Fills a recycled label from the list's string, and does nothing if either has an unexpected
    // type.
    factory->signal_bind().connect([](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto* label = dynamic_cast<Gtk::Label*>(item->get_child());
        auto row = std::dynamic_pointer_cast<Gtk::StringObject>(item->get_item());
        if (label != nullptr && row != nullptr) label->set_text(row->get_string());
    });
    auto column = Gtk::ColumnViewColumn::create("Stamps", factory);
    column->set_expand(true);
    stampTable_.append_column(column);
    stampSelection_->property_selected().signal_changed().connect([this] {
        // showStamps changes the selection itself, and that must not be taken for the user's
        // choice.
        if (showingStamps_) return;
        guint const selected = stampSelection_->get_selected();
        // The controller counts rows from 0 and uses -1 for none, so the invalid position is
        // translated here and turned back in showStamps.
        c_.selectedStampRow = selected == GTK_INVALID_LIST_POSITION ? -1 : static_cast<int>(selected);
        pane_.stampSelectionDidChange();
        refresh();
    });
    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroller->set_child(stampTable_);
    scroller->set_min_content_height(140);
    scroller->set_hexpand(true);
    stampsTab_.row(*scroller);
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    buttons->append(addStamp_);
    buttons->append(deleteStamp_);
    buttons->append(applyStamp_);
    stampsTab_.row(*buttons);
    stampsTab_.row("Name", stampName_);
    stampsTab_.row("Action", stampAction_);
    // The buttons have no binding, so they are connected directly; act still gives them the
    // refresh afterwards.
    addStamp_.signal_clicked().connect(act(&P::addStamp));
    deleteStamp_.signal_clicked().connect(act(&P::deleteStamp));
    applyStamp_.signal_clicked().connect(act(&P::performStamp));
    addTab(stampsTab_, "Stamps");
}

// Reads the dropped rows in two asynchronous steps, first opening the stream and then splicing it
// into memory, and lets the controller do the move. Each callback holds the drop, which keeps it
// alive until it is finished. The pane is held only weakly.
void GtkDocumentPane::dropStamps(Glib::RefPtr<Gdk::Drop> const& drop, int row, bool onRow) {
    std::weak_ptr<GtkDocumentPane*> weak = self_;
    drop->read_async({P::kStampRowsKind}, G_PRIORITY_DEFAULT, [weak, drop, row, onRow](Glib::RefPtr<Gio::AsyncResult>& result) {
        Glib::ustring kind;
        Glib::RefPtr<Gio::InputStream> input;
        try {
            input = drop->read_finish(result, kind);
        } catch (Glib::Error const& error) {
            g_warning("stamps not dropped: %s", error.what());
            // A drop must be finished even when it fails; the empty action tells the source that
            // nothing was moved.
            drop->finish(Gdk::DragAction{});
            return;
        }
        auto output = Gio::MemoryOutputStream::create();
        output->splice_async(
            input,
            [weak, drop, output, kind, row, onRow](Glib::RefPtr<Gio::AsyncResult>& spliced) {
                bool done = false;
                try {
                    output->splice_finish(spliced);
                    // The bytes can be taken only from a closed stream, which the CLOSE_TARGET
                    // flag below sees to.
                    auto bytes = output->steal_as_bytes();
                    gsize size = 0;
                    auto const* data = static_cast<char const*>(bytes->get_data(size));
                    if (auto self = weak.lock()) {
                        GtkDocumentPane& shell = **self;
                        // Empty bytes can come with a null pointer, which a std::string must not
                        // be built from.
                        done = shell.pane_.acceptStampDrop(kind.raw(), std::string(data != nullptr ? data : "", size),
                                                           row, onRow);
                        // Shown again even when the drop was refused, so that the table agrees
                        // with the controller either way.
                        shell.refresh();
                    }
                } catch (Glib::Error const& error) {
                    g_warning("stamps not dropped: %s", error.what());
                }
                // Reached on success, on refusal, after an error and when the pane has gone; only
                // an accepted drop reports a move.
                drop->finish(done ? Gdk::DragAction::MOVE : Gdk::DragAction{});
            },
            Gio::OutputStream::SpliceFlags::CLOSE_SOURCE | Gio::OutputStream::SpliceFlags::CLOSE_TARGET);
    });
}

void GtkDocumentPane::showStamps() {
    // Emptying the list clears the selection. Without the guard, the handler would write -1 to
    // selectedStampRow and start a nested refresh before the row is read below.
    showingStamps_ = true;
    // Compares sizes, then names in order. Rows "a", "b" against "b", "a" differ at index 0 and
    // are rebuilt, while equal lists are left alone, so an ordinary refresh does not discard the
    // rows in view.
    bool same = stampRows_->get_n_items() == c_.stampRows.size();
    for (guint i = 0; same && i < stampRows_->get_n_items(); ++i)
        same = stampRows_->get_item(i)->get_string().raw() == c_.stampRows[i];
    if (!same) {
        stampRows_->remove_all();
        for (std::string const& name : c_.stampRows) stampRows_->append(Gtk::StringObject::create(name));
    }
    // Done after the rows are in place, since a position can only be selected once it exists.
    stampSelection_->set_selected(c_.selectedStampRow < 0 ? GTK_INVALID_LIST_POSITION
                                                          : static_cast<guint>(c_.selectedStampRow));
    showingStamps_ = false;
}

// Copies the controller's state into every tab, not just the visible one. It runs after each
// action, so a control added to the pane has to be refreshed here too, or it goes on showing old
// values.
void GtkDocumentPane::refresh() {
    GtkPaneView::refresh();
    // Given to the code field before its text binding is refreshed below.
    stampAction_.setHypertext(pane_.hypertext());
    for (GtkPopupBinding* popup : {&kind_, &name_, &user_, &userType_, &userAction_, &colour_, &colourAction_,
                                   &linkType_, &linkAction_})
        popup->refresh();
    for (GtkTextBinding* field :
         {&searchBinding_, &defaultBinding_, &suggestedBinding_, &userNameBinding_, &userDefaultBinding_,
          &userSuggestedBinding_, &userDescriptionBinding_, &colourTextBinding_, &colourNameBinding_,
          &linkNameBinding_, &linkLabelBinding_, &stampNameBinding_, &stampActionBinding_})
        field->refresh();
    for (GtkCheckBinding* box : {&key_, &sequential_, &userKey_, &visible_, &labeled_, &bold_, &dotted_, &dashed_, &linear_})
        box->refresh();
    swatch_.refresh();
    linkColour_.refresh();
    type_.set_text(c_.typeField.text);
    intrinsic_.set_text(c_.intrinsicField.text);
    documentation_.set_text(c_.docField.text);
    // The error text and colour belong to the name, so they follow the refresh of its field.
    nameTyped();
    showStamps();
    // The focus request is the address of a control's record, compared with the two fields that
    // answer to it.
    if (c_.focus == &c_.linkNameField) linkName_.grab_focus();
    // Offered to be typed over, unless the user is typing elsewhere in the pane.
    Gtk::Widget* focused = get_root() != nullptr ? get_root()->get_focus() : nullptr;
    // There is no root until the pane is in a window. Focus on any widget inside the pane counts,
    // including the name field itself.
    bool const typingHere = focused != nullptr && focused->is_ancestor(*this);
    if (c_.focus == &c_.userAttributeNameField && get_current_page() == P::kUserTab && !typingHere)
        userName_.grab_focus();
    // Cleared whether or not it was met. A request passed over because the user was busy here is
    // dropped, and does not steal the focus at a later refresh.
    c_.focus = nullptr;
}

}  // namespace weft
