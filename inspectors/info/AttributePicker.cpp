/*
 * Keeps a set of attribute names as one text and lets it be changed by typing or by check boxes.
 * Selecting a category loads its attribute names into the table controller; a row's cell then
 * reads and toggles its name through the delegate, which is the picker itself. A change goes
 * through setCurrentValue, which stores the text and tells the picker's delegate, while redrawing
 * the token field is a separate step. Notes are looked up through their handles at each use, so
 * lookups on a deleted note come back empty.
 */
#include "inspectors/info/AttributePicker.h"

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"

namespace weft {

namespace {

// A note the user has not deleted: hidden notes wait only for an undo.
Node* Living(NoteHandle const& handle) {
    Node* note = handle.Get();
    return note != nullptr && !NodeFacade(note).IsHidden() ? note : nullptr;
}

// The names of a text joined by ";", trimmed, without empty ones.
ArgList NamesOf(std::string const& text) {
    return ArgList(text, ';');
}

}  // namespace

void KeyAttributePickerCell::forAttributeInNode(std::string const& name, Node* note) {
    attribute_ = name;
    node_ = NoteHandle(note);
}

bool KeyAttributePickerCell::isKeyAttribute(std::string const& name) const {
    if (Living(node_) == nullptr || delegate_ == nullptr) return false;
    return NamesOf(delegate_->currentValue()).Has(name);
}

void KeyAttributePickerCell::setObjectValue(bool) {
    if (Living(node_) == nullptr || delegate_ == nullptr) return;
    ArgList names = NamesOf(delegate_->currentValue());
    // With "A;B", toggling A gives "B"; toggling it again gives "B;A", as a name returns at the
    // end.
    if (!names.RemoveOne(attribute_)) names.push_back(attribute_);
    delegate_->setCurrentValue(names.ToString(";"));
    // setCurrentValue does not redraw the token field, so update has to follow it.
    delegate_->update();
}

void AttributePickerController::setAttributes(ArgList attributes, Node* note) {
    attributes_ = std::move(attributes);
    node_ = NoteHandle(note);
}

KeyAttributePickerCell AttributePickerController::cellForRow(int row) const {
    KeyAttributePickerCell cell;
    cell.setDelegate(delegate_);
    cell.forAttributeInNode(attributes_.at(row), Living(node_));
    return cell;
}

AttributePicker::AttributePicker() {
    categoryTableController.setController(this);
    attributePickerController.setDelegate(this);
}

AttributePicker::~AttributePicker() {
    // The table controllers are destroyed only after this body, so their pointers back to the
    // picker are cleared while it is still whole.
    attributePickerController.setDelegate(nullptr);
    categoryTableController.setController(nullptr);
}

Node* AttributePicker::node() const {
    return Living(node_);
}

Hypertext* AttributePicker::hypertext() const {
    Node* note = node();
    return note != nullptr ? NodeFacade(note).GetHypertext() : nullptr;
}

void AttributePicker::awake() {
    Node* note = node();
    // Loading categories drops the selection without calling didChangeCategory, so the attribute
    // table keeps its rows until a category is chosen.
    categoryTableController.setCategories(note != nullptr ? AttributeInfo(note).Categories()
                                                          : std::vector<std::string>());
    updateTokenField();
}

void AttributePicker::setCurrentValue(std::string const& value) {
    currentValue_ = value;
    tellDelegate();
}

void AttributePicker::tellDelegate() {
    if (delegate_ != nullptr) delegate_->attributePicker(*this);
}

void AttributePicker::updateTokenField() {
    tokenField = NamesOf(currentValue()).ToString(";");
    if (shell_ != nullptr) shell_->showTokens(tokenField);
}

std::string AttributePicker::chosenCategory() const {
    if (hypertext() == nullptr) return {};
    return categoryTableController.categoryAt(categoryTableController.selectedRow());
}

void AttributePicker::didChangeCategory() {
    Node* note = node();
    if (note == nullptr || !AttributeInfo(note).Valid()) return;
    ArgList names;
    for (std::string const& name : AttributeInfo(note).AttributesFor(chosenCategory())) names.Add(name, ';');
    attributePickerController.setAttributes(names, note);
    if (shell_ != nullptr) shell_->reloadAttributeTable();
}

void AttributePicker::scrollAttributeListTo(std::string const& name) {
    int const row = attributePickerController.attributes().IndexOf(name);
    if (row >= 0 && shell_ != nullptr) shell_->scrollAttributeListTo(row);
}

void AttributePicker::controlTextDidChange(std::string const& text) {
    tokenField = text;
    ArgList names;
    names.Add(text, ' ');
    // The typed text is split at spaces but stored with ";" between the names. The token field
    // keeps what was typed, as updateTokenField is not called here.
    setCurrentValue(names.ToString(";"));
    if (shell_ != nullptr) shell_->reloadAttributeTable();
    selectChosenAttribute();
}

std::string AttributePicker::removePlaceholders(std::string text) {
    static std::string const kPlaceholder = "\xEF\xBF\xBC";  // U+FFFC
    while (text.compare(0, kPlaceholder.size(), kPlaceholder) == 0) text.erase(0, kPlaceholder.size());
    // The size test comes first because the subtraction would wrap round for a text shorter than
    // the three-byte mark. Marks inside the text stay.
    while (text.size() >= kPlaceholder.size() &&
           text.compare(text.size() - kPlaceholder.size(), kPlaceholder.size(), kPlaceholder) == 0)
        text.erase(text.size() - kPlaceholder.size());
    return text;
}

void AttributePicker::selectChosenAttribute() {
    std::optional<std::string> typed = shell_ != nullptr ? shell_->fieldEditorText() : std::nullopt;
    Node* note = node();
    if (!typed || note == nullptr) return;
    std::string const name = removePlaceholders(*typed);
    AttributeInfo const info(note);
    if (name.empty() || !info.HasAttribute(name)) return;
    Attribute* attribute = info.GetAttribute(name);
    // A name that is itself a category selects that category, others the one they belong to.
    std::string const category = attribute->IsAttributeCategory() ? name : info.GetCategoryFor(name);
    for (int row = 0; row < categoryTableController.numberOfRows(); ++row) {
        if (categoryWithIndex(row) != category) continue;
        // Selecting the row loads that category's attributes through didChangeCategory, so the
        // scroll below looks for the name in the new list.
        selectCategoryWithIndex(row);
        break;
    }
    scrollAttributeListTo(name);
}

std::vector<std::string> AttributePicker::completionsForSubstring(std::string const& substring, int* selected) const {
    if (selected != nullptr) *selected = -1;
    Node* note = node();
    if (note == nullptr) return {};
    ArgList const chosen = NamesOf(currentValue());
    std::vector<std::string> names;
    for (std::string const& name : AttributeInfo(note).AttributesStartingWith(substring))
        if (!chosen.Has(name)) names.push_back(name);
    // A single remaining name is preselected: if three match and two are already chosen, *selected
    // is 0. With none or several it stays -1.
    if (names.size() == 1 && selected != nullptr) *selected = 0;
    return names;
}

}  // namespace weft
