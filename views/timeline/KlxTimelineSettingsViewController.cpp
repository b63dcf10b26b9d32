/*
 * Holds the state of the timeline settings and carries each change to the container's attributes
 * and the view. ForIn comes first: it binds the view and the container and loads the fields and
 * pop-ups from the attributes. After that each setter stores its value, writes it and calls
 * Relayout, in that order, so the new layout is made from the new value. The three colours share
 * one path, in which SetColor turns the controls into text, writes it and shows it again.
 */
#include "views/timeline/KlxTimelineSettingsViewController.h"

#include <algorithm>
#include <array>

#include "foundation/menus/PopupButton.h"
#include "foundation/menus/SMenu.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Colors.h"
#include "model/document/Hypertext.h"
#include "model/nodes/NodeFacade.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/TimelineInfo.h"

namespace weft {

namespace {

// Get puts the chosen word in front of the colour name, so these words become part of the stored
// attribute text.
constexpr std::array<char const*, 10> kModifiers = {"lightest", "lighter", "light",  "dark",   "darker",
                                                    "darkest",  "muted",   "warmer", "cooler", "pale"};

}  // namespace

KlxTimelineSettingsViewController::ColorControls::ColorControls()
    : button(std::make_shared<PopupButton>()), modButton(std::make_shared<PopupButton>()) {}

// The document is kept because Set looks up and translates colour text through it, so Fill has to
// come before Set. Without a document or a colour table the menu is built from NoColors.
void KlxTimelineSettingsViewController::ColorControls::Fill(Hypertext* hypertext) {
    document = hypertext;
    SMenu colours(button);
    Colors* table = document != nullptr ? document->GetColorTable() : nullptr;
    (table != nullptr ? *table : Colors::NoColors()).BuildMenu(colours);
    modButton->RemoveAllItems();
    // The empty entry stands for no modifier; Set and SetColor select it by its empty title.
    modButton->AddItem("");
    for (char const* word : kModifiers) modButton->AddItem(word);
}

// With "red" in the table, "darker red" selects "red" and "darker". A base that is neither
// "normal" nor in the table shows as "custom" with no modifier, and then the well alone carries
// the colour.
void KlxTimelineSettingsViewController::ColorControls::Set(std::string const& text) {
    std::string const base = PColor::BaseColor(text);
    Colors* table = document != nullptr ? document->GetColorTable() : nullptr;
    bool const named = base == "normal" || (table != nullptr && table->Has(base));
    button->SelectItem(named ? base : "custom");
    modButton->SelectItem(named ? PColor::Modifier(text) : "");
    if (document != nullptr) well = document->TranslateColor(text);
}

// "custom" yields the well's colour as text and ignores the modifier. Otherwise "red" with
// "darker" gives "darker red", and "red" with the empty modifier gives plain "red".
std::string KlxTimelineSettingsViewController::ColorControls::Get() const {
    std::string const colour = button->SelectedTitle();
    if (colour == "custom") return well.AsString();
    std::string const modifier = modButton->SelectedTitle();
    return modifier.empty() ? colour : modifier + " " + colour;
}

void KlxTimelineSettingsViewController::ColorControls::CannotBeNormal() {
    // ForIn and setScaleColor both come here again and again; once the item is gone the index is
    // negative and nothing is removed.
    int const index = button->GetMenu().IndexOf("normal");
    if (index >= 0) button->RemoveItem(index);
}

KlxTimelineSettingsViewController::KlxTimelineSettingsViewController()
    : startAttributeButton(std::make_shared<PopupButton>()),
      endAttributeButton(std::make_shared<PopupButton>()) {}

KlxTimelineSettingsViewController::~KlxTimelineSettingsViewController() = default;

void KlxTimelineSettingsViewController::ForIn(Node* container,
                                              std::shared_ptr<TimelineSettingsView> mapView) {
    // The view and container are replaced before the test below, so a call without a layout or
    // container still rebinds both but leaves the controls' values as they were.
    mapView_ = std::move(mapView);
    node_ = container;
    LayoutMap* layout = mapView_ ? mapView_->GetLayout() : nullptr;
    if (layout == nullptr || container == nullptr) return;
    TimelineInfo const& timeline = layout->GetTimeline();
    // The least width fills what the port shows right of the dated area's start and one margin. A
    // port of 900 with XStart 200 and Margin 20 gives 680; a port of 250 would give 30, so 100 is
    // used.
    double const visible = mapView_->PortRect().Width() - (timeline.XStart() + timeline.Margin());
    widthMinimum = static_cast<int>(std::max(100.0, visible));
    width = static_cast<int>(timeline.Width());
    NodeFacade const facade(container);
    labelOpacity = static_cast<int>(facade.GetLong("TimelineBandLabelOpacity"));
    labels = facade.GetString("TimelineBandLabels");
    start = facade.GetString("TimelineStart");
    end = facade.GetString("TimelineEnd");
    aliases = facade.GetBoolean("TimelineAliases") ? 1 : 0;
    descendants = facade.GetBoolean("TimelineDescendants") ? 1 : 0;
    AttributeInfo const attributes(container);
    SMenu startMenu(startAttributeButton);
    attributes.BuildDateMenu(startMenu, facade.GetString("TimelineStartAttribute"));
    SMenu endMenu(endAttributeButton);
    attributes.BuildDateMenu(endMenu, facade.GetString("TimelineEndAttribute"));
    // The colour pop-ups are filled once, from the first container's document, and later calls
    // only change what they show. The date menus above are built on every call.
    if (!colorsMade_) {
        for (ColorControls* controls : {&scaleColor, &bandColor, &labelColor})
            controls->Fill(facade.GetHypertext());
        colorsMade_ = true;
    }
    scaleColor.Set(facade.GetString("TimelineScaleColor"));
    scaleColor.CannotBeNormal();
    bandColor.Set(facade.GetString("TimelineColor"));
    labelColor.Set(facade.GetString("TimelineBandLabelColor"));
}

void KlxTimelineSettingsViewController::popoverDidClose() {
    if (mapView_ != nullptr) mapView_->PopoverDidClose();
}

SRect KlxTimelineSettingsViewController::AnchorRect() const {
    if (!mapView_) return {};
    SRect anchor = mapView_->Bounds();
    anchor.Inset(32, 32);
    return anchor;
}

void KlxTimelineSettingsViewController::Relayout() {
    if (mapView_) mapView_->DoLayoutAndRedraw();
}

void KlxTimelineSettingsViewController::Write(std::string const& attribute, std::string const& text) {
    NodeFacade(node_).Set(attribute, text);
    Relayout();
}

// widthMinimum and widthMaximum are not applied here, so the caller keeps the value within them.
void KlxTimelineSettingsViewController::setWidth(int value) {
    width = value;
    // Only the view's record changes: the width is neither saved nor undone.
    if (LayoutMap* layout = mapView_ ? mapView_->GetLayout() : nullptr) layout->GetTimeline().SetWidth(value);
    Relayout();
}

void KlxTimelineSettingsViewController::SetColor(ColorControls& controls, std::string const& attribute,
                                                 Sender sender) {
    std::string value = controls.Get();
    // A colour picked in the well overrides the pop-ups, which are moved to "custom" so that they
    // agree with it. For the other senders Get has already joined the two pop-ups' titles.
    if (sender == Sender::kWell) {
        value = controls.well.AsString();
        controls.button->SelectItem("custom");
        controls.modButton->SelectItem("");
    }
    NodeFacade(node_).Set(attribute, value);
    // Showing the written text again brings the well into line after a choice made in a pop-up.
    controls.Set(value);
    Relayout();
}

void KlxTimelineSettingsViewController::setScaleColor(Sender sender) {
    scaleColor.CannotBeNormal();
    SetColor(scaleColor, "TimelineScaleColor", sender);
}

void KlxTimelineSettingsViewController::setBandColor(Sender sender) {
    SetColor(bandColor, "TimelineColor", sender);
}

void KlxTimelineSettingsViewController::setLabelColor(Sender sender) {
    SetColor(labelColor, "TimelineBandLabelColor", sender);
}

void KlxTimelineSettingsViewController::setLabelOpacity(int value) {
    labelOpacity = value;
    // Write takes only text, so the number is set through the facade and Relayout is called
    // directly; the two switches below do the same.
    NodeFacade(node_).SetLong("TimelineBandLabelOpacity", value);
    Relayout();
}

void KlxTimelineSettingsViewController::setLabels(std::string const& text) {
    labels = text;
    Write("TimelineBandLabels", text);
}

void KlxTimelineSettingsViewController::setStart(std::string const& text) {
    start = text;
    Write("TimelineStart", text);
}

void KlxTimelineSettingsViewController::setEnd(std::string const& text) {
    end = text;
    Write("TimelineEnd", text);
}

void KlxTimelineSettingsViewController::setAliases(int value) {
    aliases = value;
    // Any value but 0 counts as on, while the field keeps the number it was given.
    NodeFacade(node_).SetBoolean("TimelineAliases", value != 0);
    Relayout();
}

void KlxTimelineSettingsViewController::setDescendants(int value) {
    descendants = value;
    NodeFacade(node_).SetBoolean("TimelineDescendants", value != 0);
    Relayout();
}

void KlxTimelineSettingsViewController::setStartAttribute() {
    // The choice has no field of its own: the button's selection is the state, so it must be
    // changed before this call.
    Write("TimelineStartAttribute", startAttributeButton->SelectedTitle());
}

void KlxTimelineSettingsViewController::setEndAttribute() {
    Write("TimelineEndAttribute", endAttributeButton->SelectedTitle());
}

}  // namespace weft
