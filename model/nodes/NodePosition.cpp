/*
 * Works out where notes lie on the map and moves them between containers. CalculateMapPosition
 * takes a first guess from the new neighbours through FindAPlaceNear and lets AvoidCollision push
 * it clear of the siblings. Moves come in two layers: MoveTo only posts an action built by the
 * installed maker, while DoMoveTo changes the tree and the position at once through
 * DoMoveToInternal. Positions live in the note's Xpos and Ypos attributes, and a note's place
 * among its siblings is kept separately by the tree.
 */
#include "model/nodes/NodePosition.h"

#include <algorithm>
#include <vector>

#include "model/document/ActionContext.h"
#include "model/edits/LAction.h"
#include "model/edits/MoveActionMaker.h"
#include "model/nodes/AdornmentList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"
#include "model/changes/StChanges.h"
#include "platform/Log.h"

namespace weft {

namespace {

// Gap left between notes placed side by side.
constexpr double kGap = 0.5;
// How far right a colliding point may be pushed before it wraps to a new row.
constexpr double kRowLength = 100;

double X(Node const* note) {
    return note->GetDouble("Xpos");
}
double Y(Node const* note) {
    return note->GetDouble("Ypos");
}
double W(Node const* note) {
    return note->GetDouble("Width");
}
double H(Node const* note) {
    return note->GetDouble("Height");
}

// The rectangle scaled by 10, so that overlaps are judged as the map draws them.
SRect TenfoldRect(Node const* note) {
    double const x = X(note), y = Y(note);
    return {x * 10, y * 10, (x + W(note)) * 10, (y + H(note)) * 10};
}

}  // namespace

double NodePosition::RightEdge() const {
    return GetDouble("Xpos") + GetWidth();
}

// All four edges count as inside.
bool NodePosition::HitBy(SPoint const& point) const {
    double const x = GetDouble("Xpos"), y = GetDouble("Ypos");
    return point.x >= x && point.x <= x + GetWidth() && point.y >= y && point.y <= y + GetHeight();
}

// Steps right by one unit until no sibling is overlapped; the row never changes. A note without a
// father overlaps nothing, so it stays put.
void NodePosition::ChoosePosition() const {
    while (OverlapsSiblings()) SetDouble("Xpos", GetDouble("Xpos") + 1);
}

bool NodePosition::OverlapsSiblings() const {
    Node const* note = GetNode();
    Node const* father = Father();
    if (Invalid() || father == nullptr) return false;
    SRect const own = TenfoldRect(note);
    for (Node const* sibling = father->Son(); sibling != nullptr; sibling = sibling->Brother()) {
        // Adornments lie beneath or among notes by design of the map, and separators and hidden
        // notes take no room, so none of them blocks a place.
        if (sibling == note || sibling->IsAdornment() || sibling->IsSeparator() || sibling->IsHidden())
            continue;
        if (own.Overlaps(TenfoldRect(sibling))) return true;
    }
    return false;
}

// Starts half a unit to the right of this note and moves only when a sibling has exactly the same
// corner; overlaps are not looked at. From x = 2 and width 3 the first try is 5.5, and if a
// sibling sits there the next is 6, half a unit further down.
void NodePosition::ChoosePositionNear(double& x, double& y) const {
    x = GetDouble("Xpos") + GetWidth() + kGap;
    y = GetDouble("Ypos");
    Node const* father = Father();
    if (father == nullptr) return;
    Node const* sibling = father->Son();
    while (sibling != nullptr) {
        if (X(sibling) == x && Y(sibling) == y) {
            x += kGap;
            y += kGap;
            // Starts again from the first child, because the shifted point may match a sibling
            // already passed.
            sibling = father->Son();
        } else {
            sibling = sibling->Brother();
        }
    }
}

// Compares in reading order, by row and then by column: 1 when the given point comes after this
// note, -1 when before, 0 when equal. For a note at (5, 2), the point (0, 3) gives 1 and (9, 1)
// gives -1.
int NodePosition::ComparePosition(double x, double y) const {
    double const ownX = GetDouble("Xpos"), ownY = GetDouble("Ypos");
    if (y != ownY) return y > ownY ? 1 : -1;
    if (x != ownX) return x > ownX ? 1 : -1;
    return 0;
}

bool NodePosition::IsBefore(Node const* other) const {
    switch (ComparePosition(X(other), Y(other))) {
        case -1:
            return false;
        case 1:
            return true;
        default:
            return GetID().Compare(other->GetID()) != 0;
    }
}

// Finds the child after which a note at this point belongs, or none when it belongs first. The
// walk ends at the first child not before the point, so it relies on the children standing in map
// order. A note already in this container keeps its elder sibling whatever the point.
Node* NodePosition::PreceedsInMap(Node const* note, double x, double y) const {
    if (note != nullptr && note->Father() == GetNode()) return note->ElderBrother();
    Node* candidate = nullptr;
    for (Node* child = Son(); child != nullptr; child = child->Brother()) {
        if (child != note && !NodePosition(child).IsBefore(x, y)) break;
        candidate = child;
    }
    if (candidate != nullptr && candidate == note) return candidate->ElderBrother();
    return candidate;
}

void NodePosition::AvoidCollision(Node const* parent, SPoint& point) const {
    Node const* note = GetNode();
    if (parent == nullptr || IsHidden()) return;
    double const w = GetWidth(), h = GetHeight();
    bool const inAgent = FatherIsAgent();
    // The children are read as they stand while no note can leave: an agent places its aliases
    // on the work queue while the main thread edits.
    auto hold = parent->ReadStructure();
    std::vector<Node const*> siblings;
    for (Node const* child = parent->Son(); child != nullptr; child = child->Brother()) {
        if (child == note || child->IsAdornment() || child->IsSeparator() || child->IsHidden()) continue;
        // Aliases of one note gathered by an agent may lie on one another.
        if (inAgent && child->GetOriginal() == note->GetOriginal()) continue;
        siblings.push_back(child);
    }
    // The lowest edge of any sibling, or the point's own row if that is lower. A note put on this
    // row cannot collide again, which is what ends the search after a wrap.
    double bottom = point.y;
    for (Node const* sibling : siblings) bottom = std::max(bottom, Y(sibling) + H(sibling));

    double const startX = point.x;
    double x = startX;
    for (std::size_t i = 0; i < siblings.size();) {
        Node const* sibling = siblings[i];
        double const sx = X(sibling), sy = Y(sibling), sw = W(sibling);
        // Touching a sibling's left or top edge counts as a collision, while starting exactly at
        // its right or bottom edge does not.
        bool const collides = sy <= point.y + h && point.y < sy + H(sibling) && sx <= x + w && x < sx + sw;
        if (!collides) {
            ++i;
            continue;
        }
        // The gap alone is added for a sibling without width, so x still moves on.
        x = sw > 0 ? sx + sw + kGap : sx + kGap;
        if (x > startX + kRowLength) {
            point.y = bottom;
            x = startX;
        }
        // The new x may hit a sibling already checked, so the search begins again. With a note of
        // width 3 at x = 0 and siblings of width 3 at 0 and 3.5 in the same row, x goes to 3.5 and
        // then to 7.
        i = 0;
    }
    point.x = x;
}

void NodePosition::FindAPlaceNear(Node const* previous, Node const* next, SPoint& point) const {
    if (previous == nullptr && next == nullptr) {
        point = {0, 0};
    } else if (previous == nullptr) {
        point = {X(next) - (GetWidth() + kGap), Y(next)};
    } else if (next != nullptr) {
        // The midpoint makes sense only when the next note lies to the right: between x = 2 and x
        // = 8 the note gets 5. When the next one starts a new row, the note goes beside the
        // previous one instead.
        if (X(next) > X(previous))
            point = {(X(previous) + X(next)) / 2, (Y(previous) + Y(next)) / 2};
        else
            point = {X(previous) + W(previous) + kGap, Y(previous)};
    } else {
        point = {X(previous) + W(previous) + kGap, Y(previous)};
        double minX, minY, maxX, maxY;
        NodePosition(previous->Father()).GetMapBounds(minX, minY, maxX, maxY);
        // A row is at least 20 wide before it wraps. With children from x = 0 to 12, a place at
        // 16.5 is kept; with children reaching x = 30, a place at 34.5 moves to x = 0 below the
        // lowest corner.
        maxX = std::max(maxX, minX + 20);
        if (point.x >= maxX) point = {minX, maxY + kGap + GetHeight()};
    }
}

// Without neighbours the note takes the origin and no collision test is made. With a null parent,
// or the container the note is already in, the point stays as the caller passed it.
void NodePosition::CalculateMapPosition(Node const* parent, Node const* previous, Node const* next,
                                        SPoint& point) const {
    if (previous == nullptr && next == nullptr) {
        point = {0, 0};
        return;
    }
    if (parent == nullptr || parent == Father()) return;
    point = GetPosition();
    FindAPlaceNear(previous, next, point);
    AvoidCollision(parent, point);
}

void NodePosition::DoMoveTo(Node* parent, Node* elder) const {
    SPoint point;
    CalculateMapPosition(parent, elder, elder != nullptr ? elder->Brother() : nullptr, point);
    DoMoveToInternal(parent, elder, point.x, point.y);
}

// Passes on the present elder sibling, which holds its place when the container stays the same. In
// another container DoMoveToInternal drops that elder and the note becomes the first child.
void NodePosition::DoMoveTo(Node* parent, double x, double y) const {
    DoMoveToInternal(parent, ElderBrother(), x, y);
}

void NodePosition::DoMoveToInternal(Node* parent, Node* elder, double x, double y) const {
    Node* note = GetNode();
    if (parent == nullptr || Invalid()) return;
    // An elder that is invalid, hidden or in another container cannot anchor the note, which then
    // goes in as the first child.
    if (elder != nullptr && (!elder->IsValid() || elder->IsHidden())) elder = nullptr;
    if (elder != nullptr && elder->Father() != parent) {
        platform::Log(platform::LogLevel::Warning, "Invalid elder moving " + note->Name());
        elder = nullptr;
    }

    StChanges batch(note);
    // The old neighbours and position are read before anything changes, since the tests at the end
    // compare against them.
    Node* const oldElder = note->ElderBrother();
    Node* const oldFather = note->Father();
    // A note that arrives from another document does not count as having a new container.
    bool const otherDocument = note->GetHypertext() != parent->GetHypertext();
    bool const newFather = !otherDocument && parent != oldFather;
    // The old container is told while the note still belongs to it.
    if ((otherDocument || newFather) && oldFather != nullptr) oldFather->Changed(Node::ChangedChildren);
    // The note and its subtree change documents before being hooked under the new parent.
    if (otherDocument) note->SetHypertext(parent->GetHypertext());

    double const oldX = GetDouble("Xpos"), oldY = GetDouble("Ypos");
    SetPosition(x, y);
    if (elder != nullptr)
        elder->AddBrother(note);
    else
        parent->AddFirstSon(note);

    bool const reordered = note->ElderBrother() != oldElder;
    if (reordered || newFather) parent->Changed(Node::ChangedChildren);
    // A note dropped back on the same spot, after the same elder, reports no change.
    if (reordered || newFather || x != oldX || y != oldY) note->Changed(Node::ChangedNode);
}

namespace {

MoveActionMaker::Kind DropKind(bool duplicate, bool alias) {
    // Alias wins when both flags are set.
    if (alias) return MoveActionMaker::Kind::kAlias;
    return duplicate ? MoveActionMaker::Kind::kDuplicate : MoveActionMaker::Kind::kMove;
}

}  // namespace

// Changes nothing itself: the maker builds an action for the note and the others moving with it,
// and posting it does the rest. Without an installed maker, or when the note cannot be edited, the
// call has no effect.
void NodePosition::MoveTo(Node* parent, Node* elder, bool duplicate, bool alias,
                          NodeVector const& others) const {
    Node* note = GetNode();
    auto maker = MoveActionMaker::Installed();
    if (Invalid() || !note->CanEdit() || !maker) return;
    PostAction(maker->MakeAfter(DropKind(duplicate, alias), note, others, parent, elder));
}

// A note moved out of its container lands just after it; otherwise it keeps its elder sibling.
void NodePosition::MoveTo(Node* parent, double x, double y, bool duplicate, bool alias,
                          NodeVector const& others) const {
    Node* note = GetNode();
    auto maker = MoveActionMaker::Installed();
    if (Invalid() || !note->CanEdit() || !maker) return;
    Node* father = Father();
    // For a note in a box that stands on a shelf, a move to the shelf makes the box its elder
    // sibling.
    Node* elder = father != nullptr && parent != nullptr && parent == NodeFacade(father).Father()
                      ? father
                      : ElderBrother();
    PostAction(maker->MakeAt(DropKind(duplicate, alias), note, others, parent, elder, x, y));
}

SRect NodePosition::MapCoordinatesRect() const {
    double const x = GetDouble("Xpos"), y = GetDouble("Ypos");
    return {x, y, x + GetWidth(), y + GetHeight()};
}

void NodePosition::GetPosition(double& x, double& y) const {
    x = GetDouble("Xpos");
    y = GetDouble("Ypos");
}

SPoint NodePosition::GetPosition() const {
    return {GetDouble("Xpos"), GetDouble("Ypos")};
}

void NodePosition::SetPosition(double x, double y) const {
    SetDouble("Xpos", x);
    SetDouble("Ypos", y);
}

// Counts from 1, so the eldest child gives 1 and the third gives 3.
int NodePosition::SiblingOrder() const {
    int order = 1;
    for (Node const* elder = ElderBrother(); elder != nullptr; elder = elder->ElderBrother()) ++order;
    return order;
}

// The adornments are stored in the current action context, not in the note, so OldAdornments finds
// them only while that context is current and gives an empty list without one.
void NodePosition::RememberOldAdornments() const {
    if (std::shared_ptr<ActionContext> context = NodeActions(GetNode()).CurrentContext(); context && Valid())
        context->SetOldAdornments(GetNode(), AdornmentList(GetNode()).OnAdornments());
}

void NodePosition::ClearOldAdornments() const {
    if (std::shared_ptr<ActionContext> context = NodeActions(GetNode()).CurrentContext())
        context->SetOldAdornments(GetNode(), NodeVector());
}

NodeVector NodePosition::OldAdornments() const {
    std::shared_ptr<ActionContext> context = NodeActions(GetNode()).CurrentContext();
    return context ? context->OldAdornments(GetNode()) : NodeVector();
}

// The new container's add action runs before the adornment actions. The caller supplies the
// adornments the note lay on before the move, as they can no longer be worked out from its
// position.
void NodePosition::JustMoved(bool newFather, NodeVector const& oldAdornments) const {
    NodeActions actions(GetNode());
    if (newFather) actions.OnAdd(Father());
    actions.OnAdornments(oldAdornments);
}

bool NodePosition::FatherIsAgent() const {
    Node const* father = Father();
    return father != nullptr && father->IsAgent();
}

// Bounds the children's top-left corners, not their full rectangles: children at (2, 1) and (8, 5)
// give 2 to 8 and 1 to 5, whatever their widths. Without children all four values are 0.
void NodePosition::GetMapBounds(double& minX, double& minY, double& maxX, double& maxY) const {
    minX = minY = maxX = maxY = 0;
    Node const* child = Son();
    if (child == nullptr) return;
    // Starting from the first child keeps the zeros set above out of the bounds.
    minX = maxX = X(child);
    minY = maxY = Y(child);
    for (child = child->Brother(); child != nullptr; child = child->Brother()) {
        minX = std::min(minX, X(child));
        maxX = std::max(maxX, X(child));
        minY = std::min(minY, Y(child));
        maxY = std::max(maxY, Y(child));
    }
}

}  // namespace weft
