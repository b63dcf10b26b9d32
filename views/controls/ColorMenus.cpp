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

}  // namespace

ColorMenus::ColorMenus(Hypertext* hypertext, std::shared_ptr<PopupButton> colours,
                       std::shared_ptr<PopupButton> modifiers, ColorWell* well)
    : hypertext_(nullptr), colours_(std::move(colours)), modifiers_(std::move(modifiers)), well_(well) {
    ReInitialize(hypertext);
}

void ColorMenus::ReInitialize(Hypertext* hypertext) {
    hypertext_ = hypertext;
    SMenu colours(colours_);
    Colors* table = hypertext_ != nullptr ? hypertext_->GetColorTable() : nullptr;
    (table != nullptr ? *table : Colors::NoColors()).BuildMenu(colours);
    modifiers_->RemoveAllItems();
    modifiers_->AddItem("");
    for (char const* word : kModifiers) modifiers_->AddItem(word);
}

void ColorMenus::Set(std::string const& text) {
    std::string const modifier = PColor::Modifier(text);
    std::string const base = PColor::BaseColor(text);
    bool const named = base == "normal" || (hypertext_ != nullptr && hypertext_->GetColorTable() != nullptr &&
                                            hypertext_->GetColorTable()->Has(base));
    colours_->SelectItem(named ? base : "custom");
    modifiers_->SelectItem(named ? modifier : "");
    if (hypertext_ != nullptr) well_->colour = hypertext_->TranslateColor(text);
}

std::string ColorMenus::Get() const {
    std::string const colour = colours_->SelectedTitle();
    if (colour == "custom") return well_->colour.AsString();
    std::string const modifier = modifiers_->SelectedTitle();
    return modifier.empty() || modifier == " " ? colour : modifier + " " + colour;
}

void ColorMenus::CannotBeNormal() {
    MenuItem const* first = colours_->GetMenu().Item(0);
    if (first != nullptr && first->title == "normal") colours_->RemoveItem(0);
}

void ColorMenus::CannotBeTransparent() {
    SMenu colours(colours_);
    if (int const index = colours.IndexOf("transparent"); index >= 0) colours.Remove(index);
}

}  // namespace weft
