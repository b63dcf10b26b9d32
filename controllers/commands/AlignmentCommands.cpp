/*
 * Changes the stored geometry of the selected notes, then slides their item views to match. An
 * alignment takes a line from the first selected note and gives doAlign a rule that places one
 * other note on it; an expansion gives doExpand the map method that resizes one record. Both
 * register undo before changing anything, hold a StIgnoredMoves for the whole loop and end each
 * note with animatedMove. Shrink to fit stands apart, as it changes the text size and updates the
 * view directly.
 */
#include "controllers/commands/AlignmentCommands.h"

#include <libintl.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "actions/undo/UndoableAttributeBundle.h"
#include "actions/undo/UndoableMove.h"
#include "model/changes/StChanges.h"
#include "model/changes/StIgnoreChanges.h"
#include "model/nodes/Node.h"
#include "model/nodes/NoteHandle.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"

namespace weft {

namespace {

// The order matters: GeometryOf fills its array by these positions, and StIgnoredMoves uses the
// same index to name the attribute that changed.
constexpr std::array<char const*, 4> kGeometry = {"Xpos", "Ypos", "Width", "Height"};

std::array<double, 4> GeometryOf(Node const* note) {
    NodeFacade const facade(note);
    return {facade.GetDouble(kGeometry[0]), facade.GetDouble(kGeometry[1]), facade.GetDouble(kGeometry[2]),
            facade.GetDouble(kGeometry[3])};
}

// Ignores the document's change notices while notes are moved one attribute at a time, so the
// issuing view is not laid out for each; when it ends it reports, in one batch, every note
// whose place or size changed, so that the document's other windows and panes show them too.
class StIgnoredMoves {
public:
    // Needs at least one note, because the first one is what both scopes are opened on; the
    // callers return early for an empty selection. The geometry is captured here, so the scope
    // must be made before the first move.
    explicit StIgnoredMoves(NodeVector const& notes)
        : batch_(notes.First()), ignore_(std::in_place, notes.First()) {
        notes.Apply([this](Node* note) { before_.emplace_back(note, GeometryOf(note)); });
    }
    ~StIgnoredMoves() {
        // Ignoring has to end first, or the notices sent below would be dropped too. The batch is
        // still open, since members are destroyed after this body, so the notices fall inside it.
        ignore_.reset();
        for (auto const& [note, before] : before_) {
            std::array<double, 4> const after = GeometryOf(note);
            // Each attribute is compared exactly with its earlier value. Aligning the tops of
            // three notes therefore reports at most two Ypos changes and nothing for the other
            // attributes.
            for (std::size_t i = 0; i < kGeometry.size(); ++i)
                if (after[i] != before[i]) note->ChangedAttribute(kGeometry[i]);
        }
    }
    StIgnoredMoves(StIgnoredMoves const&) = delete;
    StIgnoredMoves& operator=(StIgnoredMoves const&) = delete;

private:
    // Declared before ignore_ so that it opens first and closes last.
    StChanges batch_;
    // Optional so that the destructor can end the ignoring ahead of the other members.
    std::optional<StIgnoreChanges> ignore_;
    std::vector<std::pair<Node*, std::array<double, 4>>> before_;
};

void SetValue(Node* note, char const* name, double value) {
    NodeFacade(note).SetDouble(name, value);
}

double ValueOf(Node const* note, char const* name) {
    return NodeFacade(note).GetDouble(name);
}

}  // namespace

bool KlxMapViewControllerAlignmentAction::canExpandInMap() const {
    KlxMap* map = mapView();
    return hasSelection() && map != nullptr && map->isMap();
}

void KlxMapViewControllerAlignmentAction::doAlign(NodeVector const& notes,
                                                  std::function<void(Node*)> const& rule) {
    if (notes.empty()) return;
    // Must come before the rule runs, while the notes still have the places that undo is to bring
    // back.
    UndoableMove::UndoFor(notes, undoManager(), gettext("Align"));
    StIgnoredMoves scope(notes);
    // Starts at 1 because the first note is the reference and stays where it is.
    for (int i = 1; i < notes.size(); ++i) {
        Node* note = notes.at(i);
        rule(note);
        animatedMove(note);
    }
}

void KlxMapViewControllerAlignmentAction::animatedMove(Node* note) {
    LayoutInfo* record = InfoFor(note);
    KlxMap* map = mapView();
    // A note without a valid record has nothing on screen to move; its stored attributes have
    // already been changed by the caller.
    if (record == nullptr || !record->IsValid() || map == nullptr) return;
    SRect frame = map->calculateSize(record);
    // The computed frame is shifted by the map's offset: with an offset of (20, 10), a frame at
    // (100, 50) is stored at (120, 60).
    frame.Offset(map->offset().x, map->offset().y);
    // The record takes the final frame at once, and only the view travels there, so code that
    // reads the record during the animation sees the end position.
    record->SetFrame(frame);
    // The completion may come after the note left the view: it finds the record again.
    AnimationContext::RunGroup(
        AnimationContext::Timing::kEaseIn,
        [record] {
            if (ItemView* view = record->ViewAnimator()) view->SetFrame(record->Frame());
        },
        [view = map->weak_from_this(), handle = NoteHandle(note)] {
            auto map = view.lock();
            Node* note = handle.Get();
            if (map == nullptr || note == nullptr) return;
            LayoutInfo* record = map->InfoFor(note);
            if (record != nullptr && record->IsValid()) record->AdjustView();
        });
}

void KlxMapViewControllerAlignmentAction::doExpand(Expansion expansion, DrawingRect drawingRect,
                                                   std::string const& undoName) {
    NodeVector const notes = selectedNotes();
    KlxMap* map = mapView();
    if (notes.empty() || map == nullptr) return;
    UndoableMove::UndoFor(notes, undoManager(), undoName);
    // Lives until every note has been resized; the changes are then reported together.
    StIgnoredMoves scope(notes);
    notes.Apply([&](Node* note) {
        LayoutInfo* record = InfoFor(note);
        if (record == nullptr || !record->IsValid()) return;
        // The expansion receives nothing but the record, so the map is attached to it beforehand.
        if (record->GetMapView() == nullptr) record->SetMapView(map->shared_from_this());
        // An empty drawing rectangle is derived from the frame, in the item's own coordinates. A
        // 100 by 40 frame with a margin of 8 is inset by 4 on each side, giving 92 by 32 at (4,
        // 4). With kKeep the rectangle is left as it is, even when empty.
        if (drawingRect == DrawingRect::kFromFrame && record->DrawingRect().IsEmpty()) {
            SRect rect(0, 0, record->Frame().Width(), record->Frame().Height());
            rect.Inset(map->margin() / 2, map->margin() / 2);
            record->SetDrawingRect(rect);
        }
        (map->*expansion)(record);
        // Follows the expansion so that the frame is computed from the new size.
        animatedMove(note);
    });
}

void KlxMapViewControllerAlignTops::doCommand(CommandSender const*) {
    NodeVector const notes = selectedNotes();
    if (notes.empty()) return;
    // Read once, before anything moves, and captured by value in the rule.
    double const top = ValueOf(notes.First(), "Ypos");
    doAlign(notes, [top](Node* note) { SetValue(note, "Ypos", top); });
}

void KlxMapViewControllerAlignBottoms::doCommand(CommandSender const*) {
    NodeVector const notes = selectedNotes();
    if (notes.empty()) return;
    double const bottom = ValueOf(notes.First(), "Ypos") + ValueOf(notes.First(), "Height");
    // The bottom edge is Ypos plus Height. If the first note has Ypos 10 and Height 5, the line is
    // at 15, and a note of Height 3 gets Ypos 12.
    doAlign(notes, [bottom](Node* note) { SetValue(note, "Ypos", bottom - ValueOf(note, "Height")); });
}

void KlxMapViewControllerAlignLeft::doCommand(CommandSender const*) {
    NodeVector const notes = selectedNotes();
    if (notes.empty()) return;
    double const left = ValueOf(notes.First(), "Xpos");
    doAlign(notes, [left](Node* note) { SetValue(note, "Xpos", left); });
}

void KlxMapViewControllerAlignRight::doCommand(CommandSender const*) {
    NodeVector const notes = selectedNotes();
    if (notes.empty()) return;
    // Held in single precision, as stored documents were aligned.
    float const right = static_cast<float>(ValueOf(notes.First(), "Xpos") + ValueOf(notes.First(), "Width"));
    // The rounded edge carries into the result: 10.1 + 5 is held as about 15.1000004, so a note of
    // Width 5 lands at about 10.1000004.
    doAlign(notes, [right](Node* note) { SetValue(note, "Xpos", right - ValueOf(note, "Width")); });
}

void KlxMapViewControllerAlignHorizontal::doCommand(CommandSender const*) {
    NodeVector const notes = selectedNotes();
    if (notes.empty()) return;
    double const centre = ValueOf(notes.First(), "Xpos") + ValueOf(notes.First(), "Width") * 0.5;
    // Only the position changes, never the width. A first note at 10 with Width 4 has its centre
    // at 12, so a note of Width 10 moves to 7.
    doAlign(notes, [centre](Node* note) { SetValue(note, "Xpos", centre - ValueOf(note, "Width") * 0.5); });
}

void KlxMapViewControllerAlignVertical::doCommand(CommandSender const*) {
    NodeVector const notes = selectedNotes();
    if (notes.empty()) return;
    double const centre = ValueOf(notes.First(), "Ypos") + ValueOf(notes.First(), "Height") * 0.5;
    // The same rule on the other axis: the centres end at one height, while each Xpos stays.
    doAlign(notes, [centre](Node* note) { SetValue(note, "Ypos", centre - ValueOf(note, "Height") * 0.5); });
}

void KlxMapViewControllerExpandHorizontal::doCommand(CommandSender const*) {
    doExpand(&KlxMap::expandHorizontally, DrawingRect::kKeep, gettext("Expand Horizontal"));
}

void KlxMapViewControllerExpandVertical::doCommand(CommandSender const*) {
    doExpand(&KlxMap::expandVertically, DrawingRect::kFromFrame, gettext("Expand Vertical"));
}

void KlxMapViewControllerExpandPropoortionately::doCommand(CommandSender const*) {
    doExpand(&KlxMap::expandProportionately, DrawingRect::kFromFrame, gettext("Expand Proportionally"));
}

// No ignore scope and no animation: the text size changes and each item redraws itself.
void KlxMapViewControllerShrinkToFit::doCommand(CommandSender const*) {
    NodeVector const notes = selectedNotes();
    KlxMap* map = mapView();
    if (notes.empty() || map == nullptr) return;
    // Registered before the loop, while MapTextSize still has its old values.
    UndoableAttribute::UndoFor(notes, undoManager(), "MapTextSize", "Shrink To Fit");
    notes.Apply([&](Node* note) {
        LayoutInfo* record = InfoFor(note);
        if (record == nullptr || !record->IsValid()) return;
        if (record->GetMapView() == nullptr) record->SetMapView(map->shared_from_this());
        map->doShrinkToFit(record);
        record->UpdateView();
    });
}

}  // namespace weft
