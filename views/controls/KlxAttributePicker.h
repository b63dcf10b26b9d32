#pragma once

#include <memory>
#include <string>
#include <vector>

namespace weft {

class Hypertext;
class Hypertextable;
class PopupButton;

// Chooses one attribute of a document with a category pop-up, an attribute pop-up listing the
// category's attributes and, where its owner has one, a search field taking the start of a
// name. The chosen category and attribute are its own state; the pop-ups only show them. The
// owner hands it the pop-ups and a model naming the document, and calls it on the controls'
// actions.
class KlxAttributePicker {
public:
    void setCategoryButton(std::shared_ptr<PopupButton> button) { categoryButton_ = std::move(button); }
    void setAttributeButton(std::shared_ptr<PopupButton> button) { attributeButton_ = std::move(button); }
    void setModel(Hypertextable const* model) { model_ = model; }
    Hypertext* hypertext() const;

    std::string const& category() const { return category_; }
    void setCategory(std::string category) { category_ = std::move(category); }
    std::string const& attribute() const { return attribute_; }
    void setAttribute(std::string attribute) { attribute_ = std::move(attribute); }

    // Rebuilds the category pop-up and selects the category, taking the attribute's own or the
    // default one while none is chosen.
    void updateCategoryButton();
    // Rebuilds the attribute pop-up for the category and selects the attribute, or takes the
    // first one when the category has no such attribute.
    void updateAttributeButton();
    void categoryHasChanged();
    void attributeHasChanged();
    // Shows the first attribute, in the order of the attribute tree, whose name begins with the
    // text, whatever its case; nothing for a text no name begins with.
    void findAttributeNamed(std::string const& text);
    // "General" for a name that is no attribute; the default category for an empty one.
    std::string findCategoryFor(std::string const& name) const;
    // "User" once the document has user attributes, else "General".
    std::string defaultCategory() const;

    // The search field's completions of its whole text; the one to preselect is 0 for a single
    // name, else -1.
    std::vector<std::string> completions(std::string const& text, int& preselected) const {
        return completionsFor(hypertext(), text, preselected);
    }
    // The same for any field that takes a document's attribute name.
    static std::vector<std::string> completionsFor(Hypertext* hypertext, std::string const& text, int& preselected);

private:
    std::shared_ptr<PopupButton> categoryButton_;
    std::shared_ptr<PopupButton> attributeButton_;
    Hypertextable const* model_ = nullptr;
    std::string category_;
    std::string attribute_;
};

}  // namespace weft
