/*
 * Keeps what one view shows (its type, container, selection, expanded notes and settings) together
 * with the policies that draw it, lay it out and handle its commands. The methods that switch the
 * view type fetch drawing and layout policies from a table of makers shared by all states, fall
 * back on empty ones, and then, for the types that need it, pass the kept settings on. A new state
 * holds empty policies until setPolicies or such a switch replaces them. Notes are held by
 * handles, and reading them leaves out the destroyed and the hidden.
 */
#include "views/framework/ViewState.h"

#include <cctype>
#include <map>
#include <mutex>

#include "model/collections/NodeFinder.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"
#include "views/framework/ColumnLayout.h"
#include "views/framework/LayoutInfo.h"

namespace weft {

namespace {

// The name is what viewTypeString answers; the title word begins a tab's title, or stands alone
// when no container is shown.
struct ViewTypeRow {
    char const* name;
    char const* titleWord;
};

// By view type number, 0 to 6. A treemap's tab names its view as every other tab does.
constexpr ViewTypeRow kRows[] = {
    {"map", "Map"},       {"outline", "Outline"},  {"chart", "Chart"}, {"attributeBrowser", "Attributes"},
    {"timeline", "Time"}, {"treemap", "Treemap"}, {"---", ""}};

ViewTypeRow const* RowOf(std::int32_t type) {
    return type >= 0 && type < static_cast<std::int32_t>(std::size(kRows)) ? &kRows[type] : nullptr;
}

std::mutex gMakersLock;
// Made on first use and never deleted, so it is there however early or late in the program's life
// a maker is installed or asked for. Hold gMakersLock while touching it.
std::map<ViewState::ViewType, ViewState::PolicyMaker>& Makers() {
    static auto* makers = new std::map<ViewState::ViewType, ViewState::PolicyMaker>();
    return *makers;
}

// Answers a copy, so the lock is released before the maker runs; a maker may then install others
// without locking the same mutex twice.
ViewState::PolicyMaker MakerFor(ViewState::ViewType type) {
    std::lock_guard guard(gMakersLock);
    auto found = Makers().find(type);
    return found != Makers().end() ? found->second : ViewState::PolicyMaker();
}

std::vector<NoteHandle> Handles(NodeVector const& notes) {
    std::vector<NoteHandle> handles;
    for (Node* note : notes) handles.emplace_back(note);
    return handles;
}

// The note a handle holds while it is shown: a hidden note reads as none, as a destroyed one.
Node* Shown(NoteHandle const& handle) {
    Node* note = handle.Get();
    return note != nullptr && !note->IsHidden() ? note : nullptr;
}

// The order is kept and the handles are not changed: a note hidden now is left out of this answer
// and is back in its place once it is shown again.
NodeVector Notes(std::vector<NoteHandle> const& handles) {
    NodeVector notes;
    for (auto const& handle : handles)
        if (Node* note = Shown(handle)) notes.Add(note);
    return notes;
}

// Notes 12 and 7 give "12 7 ", with a space after the last as well; nodesFromString reads this
// form back.
std::string IDList(NodeVector const& notes) {
    std::string text;
    for (Node* note : notes) text += std::to_string(note->GetID().GetID()) + " ";
    return text;
}

}  // namespace

Node* ViewState::parent() const {
    return Shown(parent_);
}

// An empty maker removes the type's entry, and later switches to that type get the empty policies.
// States that already have their policies keep them.
void ViewState::InstallPolicyMaker(ViewType type, PolicyMaker maker) {
    std::lock_guard guard(gMakersLock);
    if (maker)
        Makers()[type] = std::move(maker);
    else
        Makers().erase(type);
}

// The empty drawing policy is also the mark by which setPolicies knows that the real ones are
// still to be made.
ViewState::ViewState()
    : drawingPolicy_(std::make_shared<NoDrawingPolicy>()),
      layoutPolicy_(std::make_shared<NoLayoutPolicy>()),
      commandPolicy_(std::make_unique<MapCommandPolicy>()) {}

// The policies are cloned because methods such as updateScale change them in place, and a shared
// one would carry the change into the other state. A field added to the class must be added here
// too, or copies start with its default.
ViewState::ViewState(ViewState const& other)
    : drawingPolicy_(other.drawingPolicy_->Clone()),
      layoutPolicy_(other.layoutPolicy_->Clone()),
      commandPolicy_(other.commandPolicy_->Clone()),
      viewType_(other.viewType_),
      usingCheckboxes_(other.usingCheckboxes_),
      showColumns_(other.showColumns_),
      columnString_(other.columnString_),
      scale_(other.scale_),
      scrollPos_(other.scrollPos_),
      textTab_(other.textTab_),
      attribute_(other.attribute_),
      container_(other.container_),
      query_(other.query_),
      action_(other.action_),
      queryLabel_(other.queryLabel_),
      actionLabel_(other.actionLabel_),
      summaryAttribute_(other.summaryAttribute_),
      summaryMethod_(other.summaryMethod_),
      sortDirection_(other.sortDirection_),
      sortAttribute_(other.sortAttribute_),
      treemapExpression_(other.treemapExpression_),
      treemapColorExpression_(other.treemapColorExpression_),
      treemapBorderColorExpression_(other.treemapBorderColorExpression_),
      treemapColorStart_(other.treemapColorStart_),
      treemapColorEnd_(other.treemapColorEnd_),
      parent_(other.parent_),
      selection_(other.selection_),
      expanded_(other.expanded_),
      splitRatio_(other.splitRatio_) {}

// Replaces all three policies, so settings meant for them must be handed over after this call, not
// before. A maker may give only one of drawing and layout; the other falls back by itself. The
// view type is left for the caller to set.
void ViewState::become(ViewType type, std::unique_ptr<CommandPolicy> command) {
    Policies made;
    if (PolicyMaker maker = MakerFor(type)) made = maker();
    setDrawingPolicy(made.drawing ? made.drawing : std::make_shared<NoDrawingPolicy>());
    setLayoutPolicy(made.layout ? made.layout : std::make_shared<NoLayoutPolicy>());
    setCommandPolicy(std::move(command));
}

void ViewState::beMap() {
    become(kMap, std::make_unique<MapCommandPolicy>());
    viewType_ = kMap;
}

// Asks no maker and has no fallback: both kept policies must be there, since updateScale and
// copying use them without a check.
void ViewState::beMapWith(Policies kept) {
    setDrawingPolicy(std::move(kept.drawing));
    setLayoutPolicy(std::move(kept.layout));
    setCommandPolicy(std::make_unique<MapCommandPolicy>());
    viewType_ = kMap;
}

void ViewState::beOutline() {
    // The new policies know nothing of this state's checkboxes or columns, so these are passed on
    // afresh at each switch. Hidden columns become a layout of an empty text, while columnString_
    // keeps them for when they are shown again.
    become(kOutline, std::make_unique<OutlineCommandPolicy>());
    drawingPolicy_->UseCheckbox(usingCheckboxes_);
    layoutPolicy_->UseCheckbox(usingCheckboxes_);
    drawingPolicy_->UseColumnLayout(
        std::make_unique<ColumnLayout>(showColumns_ ? columnString_ : std::string()));
    updateColumnLayout();
    viewType_ = kOutline;
}

void ViewState::beChart() {
    become(kChart, std::make_unique<OutlineCommandPolicy>());
    drawingPolicy_->UseCheckbox(usingCheckboxes_);
    layoutPolicy_->UseCheckbox(usingCheckboxes_);
    viewType_ = kChart;
}

void ViewState::beAttributeBrowser() {
    become(kAttributeBrowser, std::make_unique<OutlineCommandPolicy>());
    viewType_ = kAttributeBrowser;
}

void ViewState::beTimeline() {
    become(kTimeline, std::make_unique<OutlineCommandPolicy>());
    viewType_ = kTimeline;
}

void ViewState::beTreemap() {
    become(kTreemap, std::make_unique<MapCommandPolicy>());
    // The expressions and colours live in the state, so they outlast a switch to another view type
    // and back.
    layoutPolicy_->SetWeightExpression(treemapExpression_);
    drawingPolicy_->SetColorExpression(treemapColorExpression_);
    drawingPolicy_->SetBorderColorExpression(treemapBorderColorExpression_);
    drawingPolicy_->SetTreemapColors(treemapColorStart_, treemapColorEnd_);
    viewType_ = kTreemap;
}

void ViewState::setPolicies() {
    // Policies already made are left alone, which lets this be called repeatedly without losing
    // what they hold. A type number not listed below keeps the empty ones.
    if (!drawingPolicy_->IsNoDrawingPolicy()) return;
    switch (viewType_) {
        case kMap:
            beMap();
            break;
        case kOutline:
            beOutline();
            break;
        case kChart:
            beChart();
            break;
        case kAttributeBrowser:
            beAttributeBrowser();
            break;
        case kTimeline:
            beTimeline();
            break;
        case kTreemap:
            beTreemap();
            break;
        default:
            break;
    }
}

std::string ViewState::viewTypeString() const {
    ViewTypeRow const* row = RowOf(viewType_);
    return row != nullptr ? row->name : "???";
}

void ViewState::setDrawingPolicy(std::shared_ptr<DrawingPolicy> policy) {
    if (policy != drawingPolicy_) drawingPolicy_ = std::move(policy);
}

void ViewState::setLayoutPolicy(std::shared_ptr<LayoutPolicy> policy) {
    if (policy != layoutPolicy_) layoutPolicy_ = std::move(policy);
}

void ViewState::setCommandPolicy(std::unique_ptr<CommandPolicy> policy) {
    if (policy != commandPolicy_) commandPolicy_ = std::move(policy);
}

void ViewState::activate() {
    if (drawingPolicy_) drawingPolicy_->UseCheckbox(usingCheckboxes_);
}

bool ViewState::hasAdornments() const {
    return drawingPolicy_ && drawingPolicy_->IsMap();
}

bool ViewState::hasShadow() const {
    return drawingPolicy_ && drawingPolicy_->HasShadow();
}

SRect ViewState::columnRectFor(LayoutInfo const* record, int column) const {
    return drawingPolicy_->ColumnRect(record, record->DrawingRect(), column);
}

void ViewState::updateScale(double scale) {
    // The factor is 1/32, so a scale of 32 gives the base size itself: a base of 12 at scale 48
    // gives 18. Both policies get the same size, or text would be drawn at another size than it
    // was laid out for.
    double const size = drawingPolicy_->BaseTextSize(hypertext()) * scale * 0.03125;
    drawingPolicy_->SetTextSize(size);
    layoutPolicy_->SetTextSize(size);
}

NodeVector ViewState::selection() const {
    return Notes(selection_);
}

void ViewState::setSelection(NodeVector const& notes) {
    selection_ = Handles(notes);
}

NodeVector ViewState::expanded() const {
    return Notes(expanded_);
}

void ViewState::setExpanded(NodeVector const& notes) {
    expanded_ = Handles(notes);
}

// Goes through expanded(), so a hidden note answers false even while its handle is kept. The list
// is built anew on each call.
bool ViewState::isExpanded(Node const* note) const {
    return note != nullptr && expanded().Has(note);
}

std::string ViewState::selectionString() const {
    return IDList(selection());
}

std::string ViewState::expandedString() const {
    return IDList(expanded());
}

NodeVector ViewState::nodesFromString(std::string const& text, Hypertext* document) {
    NodeVector notes;
    if (document == nullptr) return notes;
    NodeFinder const finder(document);
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        std::size_t const start = at;
        std::uint64_t number = 0;
        // Stops at the first digit that takes the number past 32 bits, so the 64-bit sum cannot
        // overflow however long the run of digits is.
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && number <= UINT32_MAX)
            number = number * 10 + (text[at++] - '0');
        bool const ended = at >= text.size() || std::isspace(static_cast<unsigned char>(text[at]));
        // Ends at the end of the text or at the first word that is not a whole 32-bit number,
        // keeping the notes found so far: "12 7x 9" looks up 12 only. A number that finds no note
        // is skipped and reading goes on.
        if (at == start || !ended || number > UINT32_MAX) break;
        if (Node* note = finder.Find(static_cast<std::uint32_t>(number))) notes.Add(note);
    }
    return notes;
}

std::string ViewState::title() const {
    if (viewType_ == kAttributeBrowser) {
        // At the top the path is left out: attribute "Color" gives "Color" there and "Color:
        // /Projects" in that container, where no attribute gives "Attributes in /Projects".
        bool const top = container_.empty() || container_ == "/";
        if (top) return attribute_.empty() ? "Attribute Browser" : attribute_;
        return attribute_.empty() ? "Attributes in " + container_ : attribute_ + ": " + container_;
    }
    ViewTypeRow const* row = RowOf(viewType_);
    std::string const word = row != nullptr ? row->titleWord : "";
    Node* shown = parent();
    return shown != nullptr ? word + ": " + NodeName(shown).DisplayName() : word;
}

// The container's name without the view's word, which is used only when the container is gone or
// hidden.
std::string ViewState::shortTitle() const {
    if (Node* shown = parent()) return NodeName(shown).DisplayName();
    ViewTypeRow const* row = RowOf(viewType_);
    return row != nullptr ? row->titleWord : "";
}

// Reached through the container, so it is null when that is unset, destroyed or hidden;
// updateScale passes this null on to BaseTextSize.
Hypertext* ViewState::hypertext() const {
    Node* shown = parent();
    return shown != nullptr ? shown->GetHypertext() : nullptr;
}

}  // namespace weft
