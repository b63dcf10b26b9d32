/*
 * Keeps a chosen category and attribute in step with two pop-ups whose contents come from the
 * document's AttributeInfo. The update methods carry the state into the pop-ups, and the
 * hasChanged methods carry a user's selection back into the state. The category has to be settled
 * first, because the attribute pop-up is filled from it. Either pop-up may be absent, and its
 * update then does nothing.
 */
#include "views/controls/KlxAttributePicker.h"

#include "foundation/menus/PopupButton.h"
#include "foundation/menus/SMenu.h"
#include "model/attributes/AttributeInfo.h"
#include "views/controls/Hypertextable.h"

namespace weft {

Hypertext* KlxAttributePicker::hypertext() const {
    return model_ != nullptr ? model_->hypertext() : nullptr;
}

void KlxAttributePicker::updateCategoryButton() {
    if (!categoryButton_) return;
    SMenu menu(categoryButton_);
    menu.Clear();
    AttributeInfo(hypertext()).BuildCategoriesMenu(menu);
    // The attribute's own category is tried first; the default steps in only if that lookup gives
    // an empty name.
    if (category_.empty()) category_ = findCategoryFor(attribute_);
    if (category_.empty()) category_ = defaultCategory();
    categoryButton_->SelectItem(category_);
}

void KlxAttributePicker::updateAttributeButton() {
    if (!attributeButton_) return;
    SMenu menu(attributeButton_);
    menu.Clear();
    AttributeInfo(hypertext()).BuildMenu(menu, category_);
    // After a change of category the old attribute is usually not in the new list, so the first
    // item becomes the chosen attribute.
    if (attribute_.empty() || menu.IndexOf(attribute_) < 0) {
        attributeButton_->SelectItem(0);
        attribute_ = attributeButton_->SelectedTitle();
    } else {
        attributeButton_->SelectItem(attribute_);
    }
}

// Only records the choice: the attribute pop-up lists the old category until updateAttributeButton
// is called.
void KlxAttributePicker::categoryHasChanged() {
    category_ = categoryButton_ ? categoryButton_->SelectedTitle() : std::string();
}

void KlxAttributePicker::attributeHasChanged() {
    attribute_ = attributeButton_ ? attributeButton_->SelectedTitle() : std::string();
}

void KlxAttributePicker::findAttributeNamed(std::string const& text) {
    if (text.empty()) return;
    AttributeInfo const info(hypertext());
    std::vector<std::string> const names = info.AttributesStartingWith(text);
    if (names.empty()) return;
    category_ = info.CategoryForAttribute(names.front());
    if (category_.empty()) return;
    if (categoryButton_) categoryButton_->SelectItem(category_);
    // The pop-up must be rebuilt for the new category before the name can be selected in it. The
    // rebuild may set the attribute to the first item, which the last two steps replace with the
    // one found.
    updateAttributeButton();
    if (attributeButton_) attributeButton_->SelectItem(names.front());
    attributeHasChanged();
}

std::string KlxAttributePicker::findCategoryFor(std::string const& name) const {
    return name.empty() ? defaultCategory() : AttributeInfo(hypertext()).CategoryForAttribute(name);
}

std::string KlxAttributePicker::defaultCategory() const {
    return AttributeInfo(hypertext()).HasUserAttributes() ? "User" : "General";
}

std::vector<std::string> KlxAttributePicker::completionsFor(Hypertext* hypertext, std::string const& text,
                                                           int& preselected) {
    std::vector<std::string> names = AttributeInfo(hypertext).AttributesStartingWith(text);
    // Several matches or none leave nothing preselected.
    preselected = names.size() == 1 ? 0 : -1;
    return names;
}

}  // namespace weft
