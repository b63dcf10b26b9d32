/*
 * Ties one note to the item that shows it in a view: questions go to the note, display requests to
 * the item's controller and view, and measured values stay in the record. Controller, map and
 * measurements sit in a separately allocated box made when a value other than the default is first
 * stored, so a record nobody has shown reads defaults. Display calls pass through the controller
 * to its view and do nothing when either is absent. Stored title measurements must be reset
 * whenever the name or text size changes, or drawing would use stale heights and widths.
 */
#include "views/framework/LayoutInfo.h"

#include <algorithm>

#include "model/attributes/DocumentSettings.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeDefaults.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeSelection.h"
#include "model/nodes/NodeText.h"
#include "views/framework/ItemViews.h"
#include "views/framework/MapViews.h"
#include "views/framework/NullLayoutInfo.h"
#include "views/framework/PassAttribute.h"
#include "views/outline/ColumnView.h"

namespace weft {

// Set during static initialisation, so initialisers in other source files must not rely on it
// being there yet.
LayoutInfo* const LayoutInfo::NullObject = new NullLayoutInfo();

LayoutInfo::LayoutInfo() : NodeFacade(nullptr) {}

LayoutInfo::LayoutInfo(Node const* note) : LayoutInfo(note, false) {}

LayoutInfo::LayoutInfo(Node const* note, bool inside) : NodeFacade(note), inside_(inside) {}

LayoutInfo::LayoutInfo(LayoutInfo const& other) = default;

LayoutInfo::~LayoutInfo() {
    // Column views are shared with copies, so a temporary copy that goes away must leave the cells
    // on screen. The copy constructor of the flag turns it false for this purpose.
    if (original_.value) DeleteColumnViews();
}

void LayoutInfo::ToggleBoolean(std::string const& name) const {
    if (Valid()) GetNode()->ToggleBoolean(name);
}

void LayoutInfo::Remove(std::string const& name) const {
    if (Valid()) GetNode()->Remove(name);
}

std::string LayoutInfo::Name() const {
    return Valid() ? GetNode()->Name() : std::string();
}

// The record's own flag can make a note count as a container in this view only; it cannot hide
// that the note is one.
bool LayoutInfo::IsContainer() const {
    return BeContainer() || NodeFacade::IsContainer();
}

bool LayoutInfo::IsRoot() const {
    return NodeFacade::IsRoot();
}

// Goes by IsValid, so a hidden note answers false even for its real ancestors.
bool LayoutInfo::IsDescendedFrom(Node const* ancestor) const {
    return IsValid() && NodeFacade::IsDescendedFrom(ancestor);
}

bool LayoutInfo::CanReceiveChildren() const {
    return NodeFacade::CanReceiveChildren();
}

bool LayoutInfo::IsSticky() const {
    return NodeFacade::IsSticky();
}

// Null both when the record has no controller and when the controller has no view yet; callers
// test this one result for both.
ItemView* LayoutInfo::View() const {
    ItemController* controller = Controller();
    return controller != nullptr ? controller->View() : nullptr;
}

ItemView* LayoutInfo::ViewAnimator() const {
    ItemView* view = View();
    return view != nullptr ? &view->Animator() : nullptr;
}

void LayoutInfo::DoPrototypeMenu(std::string const& title) {
    if (ItemController* controller = Controller()) controller->DoPrototypeMenu(title);
}

void LayoutInfo::Reinstall() {
    KlxMapView* map = Map();
    if (IsHidden() || map == nullptr) return;
    if (ItemView* view = View()) map->AddItemView(view, nullptr);
}

void LayoutInfo::BringToFront() {
    if (IsHidden()) return;
    if (IsAdornment())
        BringAdornmentToFront();
    else
        Reinstall();
}

void LayoutInfo::BringAdornmentToFront() {
    KlxMapView* map = Map();
    if (map == nullptr) return;
    LayoutInfo* top = map->TopAdornment();
    ItemView* view = View();
    // Compares notes, not records, so a copied record of the top adornment also counts as being on
    // top already.
    if (top == nullptr || top->GetNode() == GetNode() || view == nullptr) return;
    map->AddItemView(view, top->View());
}

void LayoutInfo::Edited() {
    ResetTitleCache();
    if (ItemController* controller = Controller()) controller->FinishedEditing();
}

// Stricter than Valid: a hidden note still answers for its name and text but is not valid for
// display.
bool LayoutInfo::IsValid() const {
    return Valid() && !GetNode()->IsHidden();
}

std::string LayoutInfo::GetShortString(std::string const& name) const {
    return Valid() ? GetNode()->GetShortString(name) : std::string();
}

bool LayoutInfo::AllChildrenAreAdornments() const {
    // A note without children answers true, since no child is found that is something else.
    return !AnyChild([](Node* child) { return !child->IsAdornment(); });
}

std::string LayoutInfo::GetDefaultValueOf(std::string const& name) const {
    return Valid() ? NodeDefaults(GetNode()).GetDefaultValueOf(name) : std::string();
}

bool LayoutInfo::GetDefaultAsBoolean(std::string const& name) const {
    return Valid() && NodeDefaults(GetNode()).GetDefaultAsBoolean(name);
}

bool LayoutInfo::NeedsView() const {
    // A new record is visible but not in use, so it asks for no view until SetInUse(true).
    return !Inside() && Visible() && InUse();
}

bool LayoutInfo::IsSelected() const {
    return Valid() && NodeSelection(GetNode()).IsSelected();
}

void LayoutInfo::Select() {
    NodeSelection(GetNode()).Select();
}

void LayoutInfo::Select(bool extend) {
    NodeSelection(GetNode()).Select(extend);
}

void LayoutInfo::ToggleSelection() {
    NodeSelection(GetNode()).ToggleSelection();
}

NodeVector LayoutInfo::GetSelectedCells() const {
    return Valid() ? NodeSelection(GetNode()).GetSelectedCells() : NodeVector();
}

std::string LayoutInfo::DebugName() const {
    return Name();
}

bool LayoutInfo::IsUntitled() const {
    return NodeName(GetNode()).IsUntitled();
}

std::string LayoutInfo::HoverTitle() const {
    return Valid() ? NodeName(GetNode()).HoverTitle() : std::string();
}

SPoint LayoutInfo::GetPosition() const {
    return NodePosition(GetNode()).GetPosition();
}

bool LayoutInfo::HasText() const {
    return Valid() && NodeText(GetNode()).HasText();
}

std::string LayoutInfo::GetText() const {
    return Valid() ? NodeText(GetNode()).GetText() : std::string();
}

bool LayoutInfo::NewlyCreated() const {
    return Valid() && GetNode()->NewlyCreated();
}

void LayoutInfo::NewlyCreated(bool flag) {
    if (Valid()) GetNode()->NewlyCreated(flag);
}

bool LayoutInfo::UsingPrototypes() const {
    Node* root = Root();
    if (!Valid() || root == nullptr) return false;
    // In tree order, up to the first note that has a prototype or is marked as one. The mark's
    // definition is found once: most documents have no prototype, and every note is walked.
    PassAttribute const marked(root, "IsPrototype");
    // Held for the whole walk, including the early return, so that the chain followed by Next
    // stays as it is.
    std::shared_lock structure = root->ReadStructure();
    Node* sentinel = root->Sentinel();
    for (Node* note = root; note != nullptr && note != sentinel; note = note->Next())
        if (note->GetPrototype() != nullptr || marked.Boolean(note)) return true;
    return false;
}

bool LayoutInfo::OpaqueAdornments() const {
    DocumentSettings const* settings = GetPreferences();
    return settings != nullptr && settings->GetBoolean("OpaqueAdornments");
}

bool LayoutInfo::ShouldUnderlineAliases() const {
    DocumentSettings const* settings = GetPreferences();
    return settings != nullptr && settings->GetBoolean("UnderlineAliases");
}

float LayoutInfo::Scale() const {
    KlxMapView const* map = Map();
    // 32 is the unscaled size: without a map ScaleFactor gives 1, and a map scale of 48 gives 1.5.
    return map != nullptr ? static_cast<float>(map->MapScale()) : 32.0f;
}

double LayoutInfo::ScaleFactor() const {
    return Scale() * (1.0 / 32);
}

double LayoutInfo::Margin() const {
    KlxMapView const* map = Map();
    return map != nullptr ? map->Margin() : 0;
}

SRect LayoutInfo::BodyFrame() const {
    SRect body = Frame();
    // Half the margin comes off each side: with a margin of 6, a frame 100 wide gives a body 94
    // wide.
    body.Inset(Margin() / 2, Margin() / 2);
    return body;
}

SRect LayoutInfo::Bounds() const {
    ItemView* view = View();
    SRect bounds = view != nullptr ? view->Bounds() : SRect();
    bounds.Inset(Margin() / 2, Margin() / 2);
    return bounds;
}

void LayoutInfo::MoveBy(SPoint const& delta) {
    // The record moves at once while the view follows through its animator, so Frame already gives
    // the destination during the animation.
    OffsetFrame(delta.x, delta.y);
    if (ItemView* view = View()) view->Animator().SetFrame(Frame());
}

void LayoutInfo::SetNeighborhood(bool inside) {
    // Leaving early when nothing changes avoids starting another fade on the view.
    if (inside == neighborhood_) return;
    neighborhood_ = inside;
    if (ItemView* view = View()) view->Animator().SetAlpha(inside ? 1.0 : 0.8);
}

void LayoutInfo::NeedsDisplay() {
    if (!Valid()) return;
    if (ItemView* view = View()) view->SetNeedsDisplay();
}

void LayoutInfo::EditName() {
    if (ItemController* controller = Controller()) controller->BeginEditingName();
}

namespace {
LayoutInfo::TextWindowOpener& Opener() {
    // Made on first use, so an opener can be installed even during static initialisation; it is
    // empty until then.
    static LayoutInfo::TextWindowOpener opener;
    return opener;
}
}  // namespace

void LayoutInfo::SetTextWindowOpener(TextWindowOpener opener) {
    Opener() = std::move(opener);
}

void LayoutInfo::OpenTextWindowFor(Node* note, std::shared_ptr<KlxMapView> const& view) {
    if (note != nullptr && Opener()) Opener()(note, view);
}

void LayoutInfo::OpenTextWindow() {
    OpenTextWindowFor(GetNode(), shown_.Get().mapView);
}

void LayoutInfo::CancelEditing() {
    if (ItemController* controller = Controller()) controller->CancelEditing();
}

void LayoutInfo::UpdateView() {
    // Hidden notes are skipped here, whereas NeedsDisplay still marks their views for redrawing.
    if (IsInvalid()) return;
    if (ItemView* view = View()) view->ValuesHaveChanged();
}

void LayoutInfo::AdjustView() {
    // Cleared before the controller is called, so that anything it measures starts afresh.
    ResetTitleCache();
    if (ItemController* controller = Controller()) controller->AdjustView();
}

void LayoutInfo::SetController(std::shared_ptr<ItemController> controller) {
    // Stored before SetInfo, so a controller that asks the record for its controller or view in
    // that call finds itself.
    shown_.Keep(&ShownFields::controller, controller);
    if (controller) controller->SetInfo(this);
}

void LayoutInfo::ResetTitleCache() {
    // Without a box the measurements already read 0, so none is allocated just to clear it.
    ShownFields* shown = shown_.IfKept();
    if (shown == nullptr) return;
    shown->titleHeight = shown->titleWidth = shown->subtitleHeight = 0;
    shown->titleKey = 0;
}

void LayoutInfo::CacheTextSize(double size) {
    if (size == TextSize()) return;
    ResetTitleCache();
    SetTextSize(size);
}

void LayoutInfo::WillResize() {
    // The cast gives null for a missing note or one that is not an adornment, and nothing happens.
    if (auto* adornment = dynamic_cast<Adornment*>(GetNode())) adornment->WillResize();
}

void LayoutInfo::DidResize() {
    if (auto* adornment = dynamic_cast<Adornment*>(GetNode())) adornment->DidResize();
}

void LayoutInfo::SetPosition(int x, int y) {
    // Storing 0, 0 in a record without a box allocates nothing; once a box exists, zeros are
    // written like other values.
    shown_.Keep(&ShownFields::x, x);
    shown_.Keep(&ShownFields::y, y);
}

bool LayoutInfo::IsInTimeline() const {
    // A type of -1 becomes 4294967295 and fails the test. A record never given a type reads 0 and
    // so counts as in the timeline.
    return static_cast<std::uint32_t>(TimelineItemType()) <= 1;
}

void LayoutInfo::SetStyle(std::shared_ptr<PStyle> style) {
    if (style != shown_.Get().style) shown_.Keep(&ShownFields::style, style);
}

ColumnView* LayoutInfo::GetColumnView(int index) const {
    ColumnViews const& columns = shown_.Get().columnViews;
    if (index < 1 || index > static_cast<int>(columns.size())) return nullptr;
    return columns[index - 1].get();
}

void LayoutInfo::AddColumnView(int index, std::shared_ptr<ColumnView> view) {
    if (!view) return;
    ColumnViews& columns = shown_.Kept().columnViews;
    // Out-of-range positions go to the nearest end: with two cells, 0 becomes 1 and 9 becomes 3.
    int const position = std::clamp(index, 1, static_cast<int>(columns.size()) + 1);
    ItemView* item = View();
    KeyView* name = item != nullptr ? item->NameField() : nullptr;
    if (position == 1) {
        if (name != nullptr) name->SetNextKeyView(view.get());
    } else {
        // Positions count from 1 and the vector from 0, so the cell before position 3 is at index
        // 1.
        columns[position - 2]->SetNextKeyView(view.get());
    }
    view->SetNextKeyView(name);
    columns.insert(columns.begin() + (position - 1), std::move(view));
}

void LayoutInfo::DeleteColumnViews() {
    ShownFields* shown = shown_.IfKept();
    if (shown == nullptr) return;
    for (auto const& view : shown->columnViews) view->RemoveFromSuperview();
    shown->columnViews.clear();
}

int LayoutInfo::ColumnsInUse(int n) {
    ShownFields* shown = shown_.IfKept();
    if (shown == nullptr) return 0;
    ColumnViews& columns = shown->columnViews;
    int const before = static_cast<int>(columns.size());
    // A negative n removes all cells. With five cells, n = 3 leaves three and n = 7 leaves five;
    // both answer 5, and no cells are added here.
    while (static_cast<int>(columns.size()) > std::max(n, 0)) {
        columns.back()->RemoveFromSuperview();
        columns.pop_back();
    }
    return before;
}

NullLayoutInfo::NullLayoutInfo() {
    // Assigned in the body because a derived class cannot initialise base members in its
    // initialiser list. Being in use but not visible, the record fails the test in
    // LayoutInfo::NeedsView.
    visible_ = false;
    inUse_ = true;
    expanded_ = false;
    linkable_ = false;
    neighborhood_ = false;
}

}  // namespace weft
