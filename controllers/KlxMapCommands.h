#pragma once

#include "controllers/KlxMapHelper.h"
#include "controllers/KlxMapViewControllerParts.h"
#include "views/map/MapParts.h"

namespace weft {

// The one object through which the items of a view reach the view's controller without
// knowing it: most requests go on to the controller, a few keep view-state settings, and one
// brings the view up to date after a note was made. Main thread only.
class KlxMapCommands : public KlxMapHelper, public MapCommands, public MapCommandHelper {
public:
    // Handed on to the controller.
    void deleteForward() override;
    void cancelOperation() override;
    void cancelEditing() override;
    bool import(DropData const& drop, Node* parent, Node* elder) override;
    void ignoreMouseDuringPopover() override;
    bool ignoreClicks() const override;
    Node* dragging() const override;
    void setDragging(Node* note) override;
    void displayHoverExpressionFor(LayoutInfo* record) override;
    void hideHoverExpressionFor(LayoutInfo* record) override;
    void nextColumn() override;
    void previousColumn() override;
    void indent() override;
    void outdent() override;
    // The summary-table command acts on the selection, which holds the note whose widget was hit.
    void editSummaryTable(Node* note) override;

    // Lays out, restacks and redraws the view, then selects and scrolls to the note.
    void didCreate(Node* note) override;
    void doExpand(Node* note) override { toggleExpand(note); }
    // The note's record learns that the note was edited.
    void edited(Node* note) const;

    // View-state settings.
    bool hasShadow() const;
    // Only an outline shows columns.
    bool hasColumns() const;
    void toggleUseColumns() override;
    void updateColumns() const { viewStateHasChanged(); }

private:
    void run(std::string_view selector) const;
};

}  // namespace weft
