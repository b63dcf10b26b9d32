/*
 * Turns one attribute of a node into the state of a table cell and writes the user's edits back.
 * showAttribute loads the value, setLabel records it in shown_ and styles it, and
 * adjustFieldPositions picks the controls by type. Edits go to the node through NodeFacade, then
 * refresh either the table or just this cell's label. shown_ is what later edits are compared with
 * or built on, so it has to match what the user sees. Without a node nothing is written.
 */
#include "textpane/ValueCellView.h"

#include <glib.h>

#include "actions/undo/UndoableAttributeBundle.h"
#include "foundation/time/STime.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/ValueList.h"
#include "model/collections/NodeVector.h"
#include "model/expressions/LogicalResult.h"
#include "model/expressions/SetList.h"
#include "model/nodes/NodeDefaults.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeLook.h"
#include "textpane/AttributeView.h"
#include "views/map/WebAddress.h"

namespace weft {

namespace {

// The change facet a value edit reports.
constexpr std::uint64_t kValueChanged = 1;

}  // namespace

// Binds the cell to a row and may be called again for another attribute or node. The node and
// table are kept as plain pointers, so both must outlive their use here or be replaced by a new
// call.
void ValueCellView::showAttribute(std::string attrib, Node* node, int row, AttributeView* table) {
    attrib_ = std::move(attrib);
    node_ = node;
    row_ = row;
    table_ = table;
    if (node_ == nullptr) {
        display_.label = {};
        return;
    }
    display_.editable = true;
    std::set<std::string> values = ValueList(node_, attrib_).Values();
    menuButton_.setMenuLimit(NodeDefaults(node_).UniqueValueLimit());
    // Only a set passes its stored value to the menu along with the choices; a string or a list
    // passes the choices alone, and other types empty the menu.
    int const type = attributeType();
    if (!hasValueMenu())
        menuButton_.setValues({});
    else if (type == kSet)
        menuButton_.setValues(std::move(values), NodeFacade(node_).GetString(attrib_));
    else
        menuButton_.setValues(std::move(values));
    // The label comes first because adjustFieldPositions reads shown_ to decide whether the web
    // button is enabled.
    setLabel(attributeValue());
    adjustFieldPositions();
}

// A type number outside the enum, such as -1 or 13, counts as a string, so an unknown type still
// gets a plain text field.
int ValueCellView::attributeType() const {
    if (node_ == nullptr) return kString;
    int const type = AttributeInfo(node_).GetAttributeType(attrib_);
    return type < kString || type > kInterval ? kString : type;
}

bool ValueCellView::hasValueMenu() const {
    int const type = attributeType();
    // The node check matters here: without a node the type reads as kString, which would otherwise
    // offer a menu.
    return node_ != nullptr && (type == kString || type == kSet || type == kList);
}

bool ValueCellView::readOnly() const {
    return node_ == nullptr || AttributeInfo(node_).AttributeIsReadOnly(attrib_);
}

std::string ValueCellView::attributeValue() const {
    if (node_ == nullptr) return {};
    NodeLook const look(node_);
    return look.GetFormattedString(attrib_, NodeFacade(node_).GetString("KeyAttributeDateFormat"));
}

// Sets the baseline that changeTextValue compares with, so every newly displayed value should come
// through here. Read-only wins over an immediate value when the style is chosen. The check mark is
// worked out for every type, but shows only where adjustFieldPositions turns the checkbox on.
void ValueCellView::setLabel(std::string const& text) {
    shown_ = text;
    bool const locked = readOnly();
    std::string font = node_ != nullptr ? NodeLook(node_).KeyAttributeFont() : std::string();
    if (font.empty()) font = AttributeCellView::kKeyAttributeFont;
    CellLook::Style style = CellLook::Style::Normal;
    if (locked)
        style = CellLook::Style::ReadOnly;
    else if (node_ != nullptr && NodeDefaults(node_).HasImmediate(attrib_))
        style = CellLook::Style::Immediate;
    display_.label = {text, style, font, AttributeCellView::kFontSize};
    display_.checked = LogicalResult(text).IsTrue();
    display_.controlsEnabled = !locked;
    display_.editable = !locked;
}

// The node is used unchecked in the colour and file branches. That holds because attributeType
// returns kString without a node, so neither branch is reached then.
void ValueCellView::adjustFieldPositions() {
    int const type = attributeType();
    display_.textField = type != kBoolean;
    display_.checkbox = type == kBoolean;
    display_.swatch = type == kColor;
    if (display_.swatch) display_.swatchColour = NodeFacade(node_).GetColor(attrib_);
    display_.urlButton = type == kFile || type == kURL;
    display_.fileMenu = type == kFile;
    // An empty file value opens the browse sheet; an empty address opens nothing.
    display_.urlButtonEnabled = type == kFile || !shown_.empty();
    // This tests the stored path, not the label, and the type test comes first so that the node is
    // read only for files.
    display_.openEnabled = type == kFile && !NodeFacade(node_).GetString(attrib_).empty();
    display_.menuButton = hasValueMenu();
    display_.swatchWidth = display_.swatch ? kSwatchWidth : 0;
    display_.urlButtonWidth = display_.urlButton ? kURLButtonWidth : 0;
    display_.acceptsFiles = type == kFile;
    menuButton_.reveal(false);
}

// Callers run this before they write, while the node still holds the old value. Without a table
// there is no undo manager, and the edit goes ahead unrecorded.
void ValueCellView::registerUndo(char const* name) const {
    if (table_ == nullptr || node_ == nullptr) return;
    UndoableAttribute::UndoFor(NodeVector(node_), table_->undoManager(), attrib_, name);
}

void ValueCellView::changeTextValue(std::string const& text) {
    // A field committed as it was shown writes nothing, so a date shown in a shorter form
    // keeps its stored time.
    if (node_ != nullptr && text != shown_) {
        registerUndo(kUndoName);
        changeStringValue(text);
    }
    // Committing an unchanged field still moves on to the next row.
    updateAndSelectNextRow();
}

// The kNormal text is a command, not a value: it removes the node's own entry instead of storing
// the word. Typing it into the field does the same as choosing it in the menu. Only the label's
// text changes here; shown_ keeps the old value until the cell is shown again.
void ValueCellView::changeStringValue(std::string const& value) {
    if (node_ == nullptr) return;
    if (value == MenuButton::kNormal)
        NodeFacade(node_).Remove(attrib_);
    else
        NodeFacade(node_).Set(attrib_, value);
    display_.label.text = value;
}

// Ends field editing before anything else, even without a node. A menu choice replaces a string's
// value but changes one member of a set or list.
void ValueCellView::changeValue() {
    isEditing_ = false;
    if (node_ == nullptr) return;
    registerUndo(kUndoName);
    std::string const value = menuButton_.value();
    int const type = attributeType();
    if (type == kSet || type == kList)
        changeSetValue(value);
    else if (type == kString)
        changeStringValue(value);
    updateAndSelectNextRow();
}

void ValueCellView::changeSetValue(std::string const& value) {
    NodeFacade const facade(node_);
    if (value == MenuButton::kNormal) {
        facade.Remove(attrib_);
        return;
    }
    // An empty choice stores an explicit empty value, unlike kNormal, which removes the entry.
    if (value.empty()) {
        facade.Set(attrib_, std::string());
        facade.Changed(kValueChanged);
        return;
    }
    // The members are parsed from the displayed text, not read again from the node, so the toggle
    // applies to the list the user was looking at. Members are separated by semicolons both when
    // read and when written.
    SetList members(shown_, ';');
    members.Toggle(value, ';');
    facade.Set(attrib_, members.ToString(";"));
    facade.Changed(kValueChanged);
}

void ValueCellView::changeBoolean(bool checked) {
    if (node_ == nullptr) return;
    registerUndo(kUndoName);
    NodeFacade(node_).SetBoolean(attrib_, checked);
    NodeFacade(node_).Changed(kValueChanged);
    // The label and check mark are not set here; they follow when the table shows its rows again.
    reload();
}

void ValueCellView::changeColor(PColor const& colour) {
    if (node_ == nullptr || !AttributeInfo(node_).IsColorAttribute(attrib_)) return;
    registerUndo(kUndoName);
    NodeFacade(node_).Set(attrib_, colour.AsString());
    NodeFacade(node_).Changed(kValueChanged);
    // Refreshes only this cell's label, with the string as the node now stores it, and leaves the
    // table alone.
    setLabel(NodeFacade(node_).GetString(attrib_));
}

void ValueCellView::changeFont(std::string const& family) {
    if (node_ == nullptr || attributeType() != kFont) return;
    NodeFacade(node_).Set(attrib_, family);
    if (table_ != nullptr) table_->updatePreservingSelection();
}

// An empty displayed value means there is nothing to open, and the caller browses instead. A
// leading tilde becomes the home directory: with /home/u, "~/a.txt" gives "/home/u/a.txt".
std::optional<std::string> ValueCellView::fileToOpen() const {
    if (node_ == nullptr || shown_.empty()) return std::nullopt;
    std::string path = NodeFacade(node_).GetString(attrib_);
    if (path.starts_with("~")) path = g_get_home_dir() + path.substr(1);
    return path;
}

void ValueCellView::browsedFile(std::string const& path) {
    if (node_ == nullptr) return;
    NodeFacade(node_).SetString(attrib_, path);
    // The cell refreshes itself here without the table: the label first, then the controls, so
    // that "Open" becomes available once a path is stored.
    setLabel(attributeValue());
    adjustFieldPositions();
}

std::optional<std::string> ValueCellView::webAddress() const {
    if (node_ == nullptr) return std::nullopt;
    std::string const url = NodeFacade(node_).GetString(attrib_);
    if (!IsWebAddress(url)) return std::nullopt;
    return url;
}

// False means only that the cell does not take files. A URI that names no local file returns true
// but writes nothing and registers no undo.
bool ValueCellView::performDragOperation(std::string const& uri) {
    if (node_ == nullptr || attributeType() != kFile) return false;
    gchar* path = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
    if (path == nullptr) return true;
    // The path is copied before g_free, since GLib allocated it and the caller has to release it.
    std::string const file(path);
    g_free(path);
    registerUndo(kDropUndoName);
    changeStringValue(file);
    reload();
    return true;
}

// A string completes against the whole field, because the field is one value. A set or list
// completes only the word being typed, because the field holds several members.
std::vector<std::string> ValueCellView::completions(std::string const& wholeText,
                                                    std::string const& partialWord) const {
    int const type = attributeType();
    if (node_ == nullptr) return {};
    if (type == kString) return menuButton_.valueArrayFor(wholeText);
    if (type == kSet || type == kList) return menuButton_.valueArrayFor(partialWord);
    return {};
}

std::string ValueCellView::shortDate() {
    return STime().AsExportString("l");
}

std::string ValueCellView::shortDateTime() {
    return STime().AsExportString("l t");
}

void ValueCellView::reload() const {
    if (table_ != nullptr) table_->reloadData();
}

// Callers do this last, since the table may bind this cell to another attribute while it updates.
void ValueCellView::updateAndSelectNextRow() const {
    if (table_ != nullptr) table_->updateAndSelectNextRow();
}

}  // namespace weft
