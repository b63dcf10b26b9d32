/*
 * Holds the state of the grid controls and carries it to and from a note's attributes. forIn()
 * registers the undo step and takes the note; update() reads the attributes into the controls and
 * has the pop-over redraw. Each change method writes what its control holds and then calls
 * update(), so the controls end up showing what the note returns.
 */
#include "controllers/editors/GridController.h"

#include <cmath>
#include <cstdlib>

#include "actions/undo/UndoableAttributeBundle.h"
#include "controllers/editors/EditorPopover.h"
#include "foundation/menus/PopupButton.h"
#include "model/collections/NodeVector.h"
#include "model/nodes/NodeLook.h"
#include "platform/UndoManager.h"

namespace weft {

namespace {

// The whole number a field's text starts with, as a text field gives its integer value.
long IntegerValue(std::string const& text) {
    // Text with no leading number gives 0, and anything after the number is ignored: "12 rows"
    // gives 12.
    return std::strtol(text.c_str(), nullptr, 10);
}

}  // namespace

GridController::GridController(EditorPopover& popover) : popover_(popover) {
    controls_.colorButton = std::make_shared<PopupButton>();
    controls_.colorModButton = std::make_shared<PopupButton>();
}

GridController::~GridController() = default;

void GridController::forIn(Node* note, std::shared_ptr<platform::UndoManager> undoManager) {
    // The labels stay out of the step: undoing the grid leaves labels typed meanwhile.
    UndoableAttributeBundle::UndoFor(
        NodeVector(note), undoManager,
        {"GridRows", "GridColumns", "GridColor", "GridOpacity", "GridLabelFont", "GridLabelSize"},
        "Set Grid");
    node_ = note;
    undoManager_ = undoManager;
    if (!popover_.isShown()) {
        popover_.show();
        update();
    }
}

Hypertext* GridController::hypertext() const {
    return NodeLook(node_).GetHypertext();
}

void GridController::update() {
    if (node_ == nullptr) return;
    NodeLook const look(node_);
    // Made on the first update rather than in the constructor, because the menus need the note's
    // hypertext.
    if (!colorMenus_)
        colorMenus_.emplace(hypertext(), controls_.colorButton, controls_.colorModButton,
                            &controls_.colorWell);
    controls_.rowField = std::to_string(look.GetLong("GridRows"));
    controls_.columnField = std::to_string(look.GetLong("GridColumns"));
    colorMenus_->Set(look.GetString("GridColor"));
    controls_.opacityField = static_cast<double>(look.GetLong("GridOpacity"));
    controls_.fontButton = look.GetString("GridLabelFont");
    controls_.labelField = look.GetString("GridLabels");
    double const size = look.GetDouble("GridLabelSize");
    // The field shows whole points only, so 10.5 appears as 10. A size that is not finite shows as
    // 0, since converting it to long would be undefined.
    controls_.labelSizeField = std::to_string(std::isfinite(size) ? static_cast<long>(size) : 0L);
    popover_.refresh();
}

void GridController::changeRows() {
    if (node_ == nullptr) return;
    NodeLook(node_).SetLong("GridRows", IntegerValue(controls_.rowField));
    update();
}

void GridController::changeColumns() {
    if (node_ == nullptr) return;
    NodeLook(node_).SetLong("GridColumns", IntegerValue(controls_.columnField));
    update();
}

// The fraction is cut off, not rounded: 42.9 is stored as 42.
void GridController::changeOpacity() {
    if (node_ == nullptr) return;
    double const value = controls_.opacityField;
    NodeLook(node_).SetLong("GridOpacity", std::isfinite(value) ? static_cast<long>(value) : 0L);
    update();
}

void GridController::changeLabels() {
    if (node_ == nullptr) return;
    NodeLook(node_).Set("GridLabels", controls_.labelField);
    update();
}

void GridController::changeLabelSize() {
    if (node_ == nullptr) return;
    NodeLook(node_).SetLong("GridLabelSize", IntegerValue(controls_.labelSizeField));
    update();
}

void GridController::changeColor(ColorSender sender) {
    if (node_ == nullptr || !colorMenus_) return;
    // The menus supply the text for either button. For the well its own colour replaces that text,
    // and the buttons are moved to "custom" with no modifier to match.
    std::string text = colorMenus_->Get();
    if (sender == ColorSender::kColorWell) {
        text = controls_.colorWell.colour.AsString();
        controls_.colorButton->SelectItem("custom");
        controls_.colorModButton->SelectItem("");
    }
    NodeLook(node_).Set("GridColor", text);
    update();
}

// Changes nothing, despite the name: it only reads the font to start from. A note must have been
// given to forIn() first.
GridController::LabelFont GridController::setFont() const {
    NodeLook const look(node_);
    return {look.GetString("GridLabelFont"), look.GetDouble("GridLabelSize")};
}

// Keeps the fraction that changeLabelSize() cannot: 10.5 is stored as 10.5, though the size field
// then shows 10.
void GridController::changeFont(std::string const& name, double size) {
    if (node_ == nullptr) return;
    NodeLook const look(node_);
    look.Set("GridLabelFont", name);
    look.SetDouble("GridLabelSize", size);
    update();
}

}  // namespace weft
