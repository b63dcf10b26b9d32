/*
 * Shows the attribute picker's core in a GTK pop-over and runs one showing of it from a key
 * attributes view. Typed text and toggled boxes go to the core, which writes back through the
 * shell calls; syncing_ marks those writes so that they are not taken for user input. When the
 * picker closes, names it reports as unknown go to a second pop-over, which shares ownership of
 * the showing. Both pop-overs are made with new and delete themselves once closed.
 */
#include "inspectors/info/gtk/GtkAttributePicker.h"

#include <gtkmm/checkbutton.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/signallistitemfactory.h>
#include <glibmm/main.h>

#include "model/nodes/NodeFacade.h"
#include "textpane/gtk/GtkKeyAttributesView.h"

namespace weft {

namespace {

// A negative row means no scrolling; cast to guint, -1 would become 4294967295.
void ScrollTo(Gtk::ListView& list, int row) {
    if (row >= 0) gtk_widget_activate_action(GTK_WIDGET(list.gobj()), "list.scroll-to-item", "u", static_cast<guint>(row));
}

// One showing of the key attribute picker: it tells the pane of each change.
class KeyPickerShowing : public AttributePicker::Delegate {
public:
    KeyPickerShowing(Node* note, std::function<void()> changed) : changed_(std::move(changed)) {
        picker_->setNode(note);
        picker_->setDelegate(this);
        picker_->awake();
    }
    // picker() hands out shared ownership, so the picker can outlive this object and must not keep
    // a pointer to it.
    ~KeyPickerShowing() override { picker_->setDelegate(nullptr); }
    void attributePicker(AttributePicker&) override {
        if (changed_) changed_();
    }
    std::shared_ptr<KeyAttributePicker> const& picker() const { return picker_; }

private:
    std::shared_ptr<KeyAttributePicker> picker_ = std::make_shared<KeyAttributePicker>();
    std::function<void()> changed_;
};

// The pop-over offering the undefined names for creation, one row each, beside the picker's
// anchor. It goes once closed, having created what was checked.
class GtkUnknownAttributes : public Gtk::Popover {
public:
    GtkUnknownAttributes(std::shared_ptr<KeyPickerShowing> showing, std::vector<std::string> const& names)
        : showing_(std::move(showing)) {
        core_.setHypertext(showing_->picker()->hypertext());
        core_.forAttributes(names);
        core_.setPicker(showing_->picker().get());
        box_.set_margin(6);
        for (int row = 0; row < core_.numberOfRows(); ++row) {
            UnknownAttributeSpec const& spec = core_.specs()[static_cast<std::size_t>(row)];
            auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
            auto* create = Gtk::make_managed<Gtk::CheckButton>(spec.name);
            // Set before the handler is connected, so filling the row does not reach
            // changeCreate(). The handlers keep the row's index, which holds because the rows are
            // built once.
            create->set_active(spec.create);
            create->set_hexpand(true);
            create->signal_toggled().connect([this, row, create] { core_.changeCreate(row, create->get_active()); });
            std::vector<Glib::ustring> titles(std::begin(KlxUnknownAttributePopover::kTypeTitles),
                                              std::end(KlxUnknownAttributePopover::kTypeTitles));
            auto* type = Gtk::make_managed<Gtk::DropDown>(Gtk::StringList::create(titles));
            type->set_selected(static_cast<guint>(spec.typeItem));
            type->property_selected().signal_changed().connect(
                [this, row, type] { core_.changeType(row, static_cast<int>(type->get_selected())); });
            line->append(*create);
            line->append(*type);
            box_.append(*line);
        }
        set_child(box_);
        signal_closed().connect([this] {
            core_.popoverWillClose();
            // Deletion waits for the main loop because this handler and the signal still being
            // emitted belong to the object; unparent() undoes the set_parent() made in pick().
            Glib::signal_idle().connect_once([this] {
                unparent();
                delete this;
            });
        });
    }

private:
    // Declared before core_, so the picker behind core_'s raw pointer is still there when core_ is
    // destroyed.
    std::shared_ptr<KeyPickerShowing> showing_;
    KlxUnknownAttributePopover core_;
    Gtk::Box box_{Gtk::Orientation::VERTICAL, 4};
};

}  // namespace

GtkAttributePicker::GtkAttributePicker(AttributePicker& core)
    : core_(core),
      tokens_([this](std::string const& text) {
          int selected = -1;
          // Completes just the last token: "Name;Col" looks up "Col". Without a separator the
          // whole text is used.
          std::string const typed = text.substr(text.find_last_of("; ") == std::string::npos
                                                    ? 0
                                                    : text.find_last_of("; ") + 1);
          return core_.completionsForSubstring(typed, &selected);
      }),
      categories_(core.categoryTableController) {
    tokens_.set_placeholder_text("Attributes");
    tokens_.signal_changed().connect([this] {
        if (!syncing_) core_.controlTextDidChange(tokens_.get_text());
    });
    auto rows = Gtk::SignalListItemFactory::create();
    rows->signal_setup().connect([this](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto* box = Gtk::make_managed<Gtk::CheckButton>();
        box->signal_toggled().connect([this, box] {
            if (syncing_) return;
            // GTK reuses a box for other rows, so its present row is looked up here instead of
            // being captured at setup.
            for (auto const& [row, shown] : rows_) {
                if (shown != box) continue;
                KeyAttributePickerCell cell = core_.attributePickerController.cellForRow(row);
                cell.setObjectValue(box->get_active());
                // Reads the cell again, so the box ends up with the controller's value rather than
                // the click's.
                showRow(*box, row);
                break;
            }
        });
        item->set_child(*box);
    });
    rows->signal_bind().connect([this](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto* box = dynamic_cast<Gtk::CheckButton*>(item->get_child());
        int const row = static_cast<int>(item->get_position());
        rows_[row] = box;
        showRow(*box, row);
    });
    rows->signal_unbind().connect([this](Glib::RefPtr<Gtk::ListItem> const& item) {
        auto found = rows_.find(static_cast<int>(item->get_position()));
        // The position may already be bound to another box, whose entry has to stay.
        if (found != rows_.end() && found->second == item->get_child()) rows_.erase(found);
    });
    attributes_.set_model(attributeSelection_);
    attributes_.set_factory(rows);
    attributeScroll_.set_child(attributes_);
    Gtk::ScrolledWindow* const scrolls[] = {&categories_, &attributeScroll_};
    for (Gtk::ScrolledWindow* scroll : scrolls) {
        scroll->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
        scroll->set_size_request(170, 260);
        tables_.append(*scroll);
    }
    box_.append(tokens_);
    box_.append(tables_);
    set_child(box_);
    // Comes last because the shell calls use the field and list set up above.
    core_.setShell(this);
}

GtkAttributePicker::~GtkAttributePicker() {
    core_.setShell(nullptr);
}

// Fills a box from the controller's cell. syncing_ ends as false rather than at its earlier value,
// so a caller cannot count on it staying set across this call.
void GtkAttributePicker::showRow(Gtk::CheckButton& box, int row) {
    KeyAttributePickerCell const cell = core_.attributePickerController.cellForRow(row);
    syncing_ = true;
    box.set_label(cell.attribute());
    box.set_active(cell.objectValue());
    syncing_ = false;
}

void GtkAttributePicker::showTokens(std::string const& text) {
    // Equal text is left alone, since set_text() would disturb the cursor of a user who is typing.
    if (tokens_.get_text().raw() == text) return;
    syncing_ = true;
    tokens_.set_text(text);
    syncing_ = false;
}

void GtkAttributePicker::reloadAttributeTable() {
    std::vector<Glib::ustring> names;
    for (std::string const& name : core_.attributePickerController.attributes()) names.emplace_back(name);
    bool same = names.size() == attributeNames_->get_n_items();
    for (guint i = 0; same && i < names.size(); ++i) same = attributeNames_->get_string(i) == names[i];
    if (!same) {
        // New names make the list bind its rows again, and binding calls showRow(), so the loop
        // below is not needed.
        attributeNames_->splice(0, attributeNames_->get_n_items(), names);
        return;
    }
    // With the names unchanged, refreshing the bound boxes is enough and leaves the scroll
    // position alone; other rows read their cell when bound.
    for (auto const& [row, box] : rows_) showRow(*box, row);
}

void GtkAttributePicker::scrollAttributeListTo(int row) {
    ScrollTo(attributes_, row);
}

std::optional<std::string> GtkAttributePicker::fieldEditorText() const {
    // Only typing changes the text: the token being typed is the last.
    std::string const text = tokens_.get_text();
    auto const separator = text.find_last_of("; ");
    // Text ending in a separator gives an empty string, not an empty optional.
    return separator == std::string::npos ? text : text.substr(separator + 1);
}

void GtkKeyAttributePicker::pick(Node* note, std::function<void()> changed) {
    auto showing = std::make_shared<KeyPickerShowing>(note, std::move(changed));
    auto* popover = new GtkAttributePicker(*showing->picker());
    popover->set_parent(anchor_);
    popover->set_position(Gtk::PositionType::BOTTOM);
    // Captures the anchor widget, not this, so the GtkKeyAttributePicker may be gone by then but
    // the widget may not. The captured showing keeps the core alive until popover is destroyed.
    popover->signal_closed().connect([popover, showing, &anchor = anchor_] {
        std::vector<std::string> const unknown = showing->picker()->popoverWillClose();
        if (!unknown.empty()) {
            auto* offer = new GtkUnknownAttributes(showing, unknown);
            offer->set_parent(anchor);
            offer->set_position(Gtk::PositionType::BOTTOM);
            offer->popup();
        }
        Glib::signal_idle().connect_once([popover] {
            popover->unparent();
            delete popover;
        });
    });
    popover->popup();
    popover->tokenField().grab_focus();
}

void GtkKeyAttributePicker::Install() {
    GtkKeyAttributesView::InstallPicker(
        [](Gtk::Widget& anchor) { return std::make_shared<GtkKeyAttributePicker>(anchor); });
}

}  // namespace weft
