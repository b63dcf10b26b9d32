/*
 * Translates between a colour text, such as "lighter red", and the state of two pop-ups and a
 * well. Set splits the text into modifier and base colour and selects both; Get joins the
 * selections again, or reads the well for a custom colour. Update works from what Get answers, so
 * it has to run after the selections and the well are in place. The remaining methods add or drop
 * special entries, partly by fixed index, which makes the order of those calls matter.
 */
#include "views/controls/ColorMenus.h"

#include <array>

#include "foundation/menus/PopupButton.h"
#include "foundation/menus/SMenu.h"
#include "model/attributes/Colors.h"
#include "model/document/Hypertext.h"

namespace weft {

namespace {

// The words colour text may begin with to change the colour after them.
constexpr std::array<char const*, 10> kModifiers = {"lightest", "lighter", "light",  "dark",   "darker",
                                                    "darkest",  "muted",   "warmer", "cooler", "pale"};

// The modifier pop-up's item that changes nothing.
constexpr int kNeutralModifier = 0;

// Light grey, for a colour the note inherits.
PColor const kNormalGrey(0xC000, 0xC000, 0xC000);

}  // namespace

// The well is held by a bare pointer that Set, Get and Enable use, so it must outlive this object.
ColorMenus::ColorMenus(Hypertext* hypertext, std::shared_ptr<PopupButton> colours,
                       std::shared_ptr<PopupButton> modifiers, ColorWell* well)
    : hypertext_(nullptr), colours_(std::move(colours)), modifiers_(std::move(modifiers)), well_(well) {
    ReInitialize(hypertext);
}

void ColorMenus::ReInitialize(Hypertext* hypertext) {
    hypertext_ = hypertext;
    SMenu colours(colours_);
    // Without a document the pop-up is built from the table NoColors gives.
    Colors* table = hypertext_ != nullptr ? hypertext_->GetColorTable() : nullptr;
    (table != nullptr ? *table : Colors::NoColors()).BuildMenu(colours);
    modifiers_->RemoveAllItems();
    // This has to be the first item, since kNeutralModifier selects it by index 0.
    modifiers_->AddItem("");
    for (char const* word : kModifiers) modifiers_->AddItem(word);
}

void ColorMenus::Set(std::string const& text) {
    std::string const modifier = Colors::GetColorModifier(text);
    std::string colour = modifier.empty() ? text : PColor::BaseColor(text);
    if (colour == "auto") colour = "automatic";
    // A name the pop-up lacks counts as custom. "normal" is exempt, because CannotBeNormal may
    // have taken it out of the pop-up.
    bool const custom = IsCustomColor(colour) || (colour != "normal" && colours_->GetMenu().IndexOf(colour) < 0);
    colours_->SelectItem(custom ? "custom" : colour);
    if (modifier.empty() || custom)
        modifiers_->SelectItem(kNeutralModifier);
    else
        modifiers_->SelectItem(modifier);
    // Without a document no name can be translated, and the well keeps what it showed.
    if (hypertext_ != nullptr) {
        PColor shown = kNormalGrey;
        if (colour == "automatic" || colour == "custom")
            shown = PColor::White();
        else if (colour == "transparent")
            shown = PColor::ClearColor();
        else if (colour != "normal")
            shown = hypertext_->TranslateColor(text);
        // The whole text was translated, modifier included, so "lighter red" shows the lighter
        // shade while the pop-up says "red".
        well_->colour = shown;
        well_->tooltip = text;
    }
    // Comes last because Get, which Update calls, reads the well when "custom" is selected.
    Update();
}

std::string ColorMenus::Get() const {
    std::string const colour = colours_->SelectedTitle();
    if (colour == "custom") return well_->colour.AsString();
    std::string const modifier = modifiers_->SelectedTitle();
    // Gives the form Set takes apart: "darker" and "red" become "darker red", and the neutral item
    // leaves just "red".
    return modifier.empty() || modifier == " " ? colour : modifier + " " + colour;
}

void ColorMenus::Update() {
    std::string const colour = Get();
    if (IsCustomColor(colour)) {
        modifiers_->SetEnabled(false);
    } else if (colour.find("normal") != std::string::npos || colour.find("transparent") != std::string::npos ||
               colour.find("automatic") != std::string::npos) {
        // The words are searched for within the text because Get may have put a modifier before
        // them: "darker normal" ends here, and after the reset Get answers "normal".
        modifiers_->SelectItem(kNeutralModifier);
        modifiers_->SetEnabled(false);
    } else {
        modifiers_->SetEnabled(true);
    }
}

void ColorMenus::Enable(bool flag) {
    colours_->SetEnabled(flag);
    modifiers_->SetEnabled(flag);
    well_->enabled = flag;
}

void ColorMenus::CanBeTransparent() {
    Colors* table = hypertext_ != nullptr ? hypertext_->GetColorTable() : nullptr;
    SMenu colours(colours_);
    if (table == nullptr || colours.IndexOf("transparent") >= 0) return;
    // A fixed index: calling CanBeAutomatic afterwards inserts at 2 and moves this entry to 4.
    colours.Insert("transparent", 3);
    CairoSurfaceOwner swatch = table->ColorSwatch("transparent");
    colours.SetIcon(3, swatch.get());
}

void ColorMenus::CannotBeTransparent() {
    SMenu colours(colours_);
    if (int const index = colours.IndexOf("transparent"); index >= 0) colours.Remove(index);
}

void ColorMenus::CanBeAutomatic() {
    MenuItem const* item = colours_->GetMenu().Item(2);
    if (item == nullptr || item->title != "automatic") colours_->InsertItem("automatic", 2);
}

void ColorMenus::CannotBeAutomatic() {
    MenuItem const* item = colours_->GetMenu().Item(2);
    if (item != nullptr && item->title == "automatic") colours_->RemoveItem(2);
}

void ColorMenus::CannotBeNormal() {
    MenuItem const* first = colours_->GetMenu().Item(0);
    // Later items move up by one, while the calls for "automatic" go on looking at index 2.
    if (first != nullptr && first->title == "normal") colours_->RemoveItem(0);
}

bool ColorMenus::IsCustomColor(std::string const& text) {
    return text.find("custom") != std::string::npos || (!text.empty() && text.front() == '#');
}

}  // namespace weft
