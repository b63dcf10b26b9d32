/*
 * Builds the four tabs of the properties pane and wires their inputs to the controller. A user's
 * choice runs through a binding into the controller's Controls, then into the matching controller
 * call, and last into a refresh of the whole pane, as one choice may change what other controls
 * show. The buttons skip the first step. The Controls are held by reference and must outlive the
 * pane.
 */
#include "inspectors/gtk/GtkPropertiesPane.h"

#include <gtkmm/box.h>

namespace weft {

GtkPropertiesPane::GtkPropertiesPane(InspectorQuickstampController& pane)
    : GtkPaneView(pane),
      pane_(pane),
      c_(pane.controls()),
      prototype_(c_.prototypeButton, [this] { pane_.changePrototype(); refresh(); }),
      isPrototype_("Prototype", c_.isPrototypeButton, [this] { pane_.changeIsPrototype(); refresh(); }),
      isTemplate_("Template", c_.isTemplateButton, [this] { pane_.changeIsTemplate(); refresh(); }),
      isSeparator_("Separator", c_.isSeparatorButton, [this] { pane_.changeIsSeparator(); refresh(); }),
      lock_("Locked", c_.lockButton, [this] { pane_.changeLock(); refresh(); }),
      sticky_("Sticky", c_.stickyButton, [this] { pane_.changeSticky(); refresh(); }),
      kind_(c_.attributeKind, [this] { pane_.chosenAttributeKind(); refresh(); }),
      name_(c_.attributeName, [this] { pane_.chosenAttributeName(); refresh(); }),
      search_([this](std::string const& text) {
          // The call needs an index to pass, but nothing reads it afterwards: the field gets the
          // completions alone.
          int preselected = -1;
          return pane_.picker().completions(text, preselected);
      }),
      searchBinding_(search_, c_.searchField, pane, [this] { pane_.findAttribute(); refresh(); }),
      valueBinding_(value_, c_.textField, pane, [this] { pane_.setValue(); refresh(); }) {
    prototypeTab_.row("Prototype", prototype_.widget());
    // The order of the addTab calls fixes the page numbers sent to selectTab: Prototype 0,
    // Quickstamp 1, Info 2, More 3.
    addTab(prototypeTab_, "Prototype");

    quickstampTab_.row("Find", search_);
    quickstampTab_.row("Category", kind_.widget());
    quickstampTab_.row("Attribute", name_.widget());
    quickstampTab_.row("Value", value_);
    quickstampTab_.row("Now", shared_);
    quickstampTab_.row(inheritance_);
    // The boxes are managed, so GTK frees them with their parent; the labels and buttons in them
    // are members of this pane.
    auto* defaults = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    defaults->append(defaultLabel_);
    defaults->append(defaultValue_);
    quickstampTab_.row(*defaults);
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    buttons->append(apply_);
    buttons->append(copy_);
    buttons->append(useDefault_);
    quickstampTab_.row(*buttons);
    addTab(quickstampTab_, "Quickstamp");

    infoTab_.row(isPrototype_.widget());
    infoTab_.row(isTemplate_.widget());
    infoTab_.row(isSeparator_.widget());
    addTab(infoTab_, "Info");
    moreTab_.row(lock_.widget());
    moreTab_.row(sticky_.widget());
    addTab(moreTab_, "More");

    apply_.signal_clicked().connect([this] { pane_.applyQuickstamp(); refresh(); });
    copy_.signal_clicked().connect([this] { pane_.copyValue(); refresh(); });
    useDefault_.signal_clicked().connect([this] { pane_.copyDefaultValue(); refresh(); });
}

void GtkPropertiesPane::refresh() {
    GtkPaneView::refresh();
    prototype_.refresh();
    for (GtkCheckBinding* box : {&isPrototype_, &isTemplate_, &isSeparator_, &lock_, &sticky_}) box->refresh();
    kind_.refresh();
    name_.refresh();
    searchBinding_.refresh();
    valueBinding_.refresh();
    // Labels have no binding, so their text is copied from the Controls here.
    shared_.set_text(c_.valueLabel.text);
    inheritance_.set_text(c_.inheritanceLabel.text);
    defaultLabel_.set_text(c_.defaultLabel.text);
    defaultValue_.set_text(c_.defaultValueLabel.text);
    useDefault_.set_sensitive(c_.defaultButtonEnabled);
}

}  // namespace weft
