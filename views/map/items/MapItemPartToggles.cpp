/*
 * Handles the widgets that flip a boolean attribute or drag the title bar's height, registering
 * undo before the attribute is written. The toggles act on the press, while the checkbox waits for
 * a release over it. The title bar writes its height on every drag, with one flag, cleared on
 * press and release, keeping a whole drag to a single undo step.
 */
#include "views/map/items/MapItemPartToggles.h"

#include <algorithm>

#include "actions/undo/UndoableAttributeBundle.h"
#include "model/changes/ChangeBits.h"
#include "views/map/items/MapItemController.h"
#include "views/map/items/MapItemEditing.h"
#include "views/map/items/MapItemGeometry.h"
#include "views/map/items/MapItemView.h"

namespace weft {

namespace {

// The lowest title bar, in map units.
constexpr double kMinimumTitleHeight = 0.1;

}  // namespace

bool MapItemPartToggle::MouseDown(ItemMouseEvent const&) {
    LayoutInfo* record = Info();
    if (record == nullptr) return true;
    UndoableAttribute::UndoFor(NodeVector(record->GetNode()), UndoManager(), attribute_, undoName_);
    record->SetBoolean(attribute_, !record->GetBoolean(attribute_));
    record->Changed(ChangedShape);
    return true;
}

// The attribute was already flipped on the press, so the release only clears the tracking code and
// redraws.
bool MapItemPartLockWidget::MouseUp(ItemMouseEvent const&) {
    if (LayoutInfo* record = Info()) {
        record->SetTracking(kNoPart);
        View()->SetNeedsDisplay();
    }
    return true;
}

SRect MapItemPartCheckbox::ActiveRect() const {
    return Geometry() != nullptr ? Geometry()->checkboxRect() : SRect();
}

bool MapItemPartCheckbox::MouseDown(ItemMouseEvent const&) {
    LayoutInfo* record = Info();
    if (record == nullptr) return true;
    if (!record->IsSelected()) record->Select(false);
    record->SetTracking(kCode);
    record->SetCheckboxHighlight(true);
    // An open editor is closed at the press, before a release can change the note.
    if (MapItemEditing* editing = View()->editing()) editing->closeEditor();
    View()->SetNeedsDisplay();
    return true;
}

bool MapItemPartCheckbox::MouseDragged(ItemMouseEvent const& event) {
    if (LayoutInfo* record = Info()) {
        // The highlight follows the pointer, showing whether a release at this point would flip
        // the box.
        record->SetCheckboxHighlight(ActiveRect().HitBy(event.location));
        View()->SetNeedsDisplay();
    }
    return true;
}

bool MapItemPartCheckbox::MouseUp(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    if (record == nullptr) return true;
    record->SetCheckboxHighlight(false);
    if (ActiveRect().HitBy(event.location)) {
        UndoableAttribute::UndoFor(NodeVector(record->GetNode()), UndoManager(), "Checked", "Check");
        record->SetBoolean("Checked", !record->GetBoolean("Checked"));
    }
    return true;
}

bool MapItemPartAdjustTitleBar::MouseDown(ItemMouseEvent const&) {
    hasPostedUndo_ = false;
    return true;
}

bool MapItemPartAdjustTitleBar::MouseDragged(ItemMouseEvent const& event) {
    LayoutInfo* record = Info();
    if (record == nullptr) return true;
    if (!hasPostedUndo_) {
        hasPostedUndo_ = true;
        UndoableAttribute::UndoFor(NodeVector(record->GetNode()), UndoManager(), "TitleHeight",
                                   "Title Height");
    }
    double const scale = record->Scale();
    // Points cannot be turned into map units without a scale, so the height stays as it is.
    if (scale == 0) return true;
    double const y = event.location.y;
    // An agent's bar is measured up from the body's bottom: with the bottom at 100, y = 70 and
    // scale 2, it is 15 high. For other notes it runs down from the top: with a margin of 8, y =
    // 44 and scale 2, it is (44 - 4) / 2 = 20.
    double height =
        record->IsAgent() ? (View()->bodyRect().Bottom() - y) / scale : (y - Margin() * 0.5) / scale;
    height = std::max(height, kMinimumTitleHeight);
    // Applied last, so the note's own height wins over the minimum: a note 0.05 high gets a bar of
    // 0.05.
    height = std::min(height, record->GetDouble("Height"));
    record->SetDouble("TitleHeight", height);
    record->ResetTitleCache();
    View()->SetNeedsDisplay();
    // The bar's edge has moved, so cursor areas set for its old place no longer fit.
    if (MapItemController* controller = Controller()) controller->invalidateCursorRects();
    View()->adjust();
    return true;
}

bool MapItemPartAdjustTitleBar::MouseUp(ItemMouseEvent const&) {
    hasPostedUndo_ = false;
    return true;
}

}  // namespace weft
