/*
 * Keeps one browser's settings and grouping, answers for its rows and carries out the edits made
 * in its table. bindTo comes first: until it has copied a view state there is no shown note, and
 * the setters that write to that copy do nothing. A setting that affects the grouping is written
 * to the copy, marks the grouping stale through needsSort_ and is reported to the controller. The
 * regroup itself waits for update, called directly or through updateInBackground. Row numbers
 * refer to the grouping as last built, so a stale flag alone does not shift them. Cell edits and
 * moves register their undo step before they write.
 */
#include "browsers/KlxAttributeBrowserModel.h"

#include <libintl.h>

#include "actions/bundles/BundleDeleteAction.h"
#include "actions/undo/UndoableAttributeBundle.h"
#include "actions/undo/UndoableLAction.h"
#include "browsers/KlxAttributeBrowserCellView.h"
#include "browsers/KlxAttributeBrowserController.h"
#include "controllers/commands/FontChoice.h"
#include "export/NodeExport.h"
#include "foundation/menus/PopupButton.h"
#include "foundation/text/UnicodeString.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/AttributeType.h"
#include "model/attributes/ValueList.h"
#include "model/agents/Stamp.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextSelection.h"
#include "model/expressions/Action.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeLook.h"
#include "model/nodes/NodeMaker.h"
#include "platform/MainQueue.h"
#include "views/controls/KlxAttributePicker.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/ColumnLayout.h"
#include "views/framework/ViewState.h"

namespace weft {

// The grouping keeps a pointer back to this model, which therefore must not be copied or moved to
// another address.
KlxAttributeBrowserModel::KlxAttributeBrowserModel() {
    categories_.SetModel(this);
}

// Defined here because the header only declares ViewState, and unique_ptr needs the complete type
// to delete it.
KlxAttributeBrowserModel::~KlxAttributeBrowserModel() = default;

// Takes its own copy of the state, so later changes made through the setters go to that copy. The
// old grouping is dropped at once, since it belongs to the previous state.
void KlxAttributeBrowserModel::bindTo(ViewState& state) {
    needsSort_ = true;
    categories_.Reset();
    // An empty container is filled in on the caller's state before the copy is taken, so both hold
    // the same path: the parent's path, or "/" when there is no parent.
    if (state.container().empty()) {
        Node* parent = state.parent();
        state.setContainer(parent != nullptr ? NodeExport(parent).PathName() : std::string("/"));
    }
    viewState_ = state.copy();
    category_ = AttributeInfo(node()).CategoryForAttribute(state.attribute());
    secondaryAttribute_ = state.sortAttribute().empty() ? std::string("DisplayName") : state.sortAttribute();
    if (viewState_->container().empty()) update();
}

// Cheap to call often: it returns at once unless the grouping is stale. With no shown note the
// grouping is left empty and the flag stays set, so a later call tries again.
void KlxAttributeBrowserModel::update() {
    if (!needsSort_) return;
    categories_.Reset();
    if (node() == nullptr) return;
    // Notes are gathered before they are sorted, and the flag is cleared last, once the grouping
    // is complete.
    categories_.Pick();
    categories_.Sort();
    needsSort_ = false;
}

// Queues a small task behind the document's agent work, which then hops to the main thread to
// regroup and refresh the controller. The task holds a weak pointer, so waiting work does not keep
// a closed browser alive. The model must be owned by a shared_ptr, or that pointer is empty from
// the start.
void KlxAttributeBrowserModel::updateInBackground() {
    std::weak_ptr<KlxAttributeBrowserModel> weak = weak_from_this();
    auto regroup = [weak] {
        // A browser closed meanwhile has nothing left to regroup.
        platform::RunOnMain(weak, [](KlxAttributeBrowserModel& model) {
            model.update();
            if (model.controller_ != nullptr) model.controller_->update();
        });
    };
    Hypertext* document = hypertext();
    if (document != nullptr) {
        HypertextFacade(document).OnAgentQueue(std::move(regroup));
    } else {
        // With no document there is no queue to wait for, so the hop to the main thread is
        // requested directly.
        regroup();
    }
}

Node* KlxAttributeBrowserModel::node() const {
    return viewState_ != nullptr ? viewState_->parent() : nullptr;
}

// Checks that the shown note is still valid before asking it for its document; callers treat null
// as nothing to do.
Hypertext* KlxAttributeBrowserModel::hypertext() const {
    Node* shown = node();
    return shown != nullptr && NodeFacade(shown).Valid() ? NodeFacade(shown).GetHypertext() : nullptr;
}

// Resolves the container path, starting from the shown note. A path that finds no note falls back
// to the root, so null comes back only when the shown note is missing or invalid, or when there is
// no root to give.
Node* KlxAttributeBrowserModel::containerNode() const {
    Node* shown = node();
    if (shown == nullptr || NodeFacade(shown).Invalid()) return nullptr;
    // The whole document's path names no note: looking for one would read every note's name.
    std::string const path = container();
    if (path == "/") return NodeFacade(shown).Root();
    Node* found = NodeExport(shown).HTPath(path);
    return found != nullptr ? found : NodeFacade(shown).Root();
}

Node* KlxAttributeBrowserModel::selectedNode() const {
    Hypertext* document = hypertext();
    return document != nullptr ? HypertextFacade(document).SelectedNode() : nullptr;
}

// Setters change this model's own copy of the view state, so the controller has to be told after a
// change. Without a controller the change stays in the copy.
void KlxAttributeBrowserModel::recordViewState() {
    if (controller_ != nullptr) controller_->updateViewState();
}

std::string KlxAttributeBrowserModel::container() const {
    return viewState_ != nullptr ? viewState_->container() : std::string();
}

// Changes the shown note as well as the path.
void KlxAttributeBrowserModel::setContainer(std::string const& path) {
    if (viewState_ == nullptr) return;
    needsSort_ = true;
    viewState_->setContainer(path);
    // Runs after the path is stored because containerNode reads it back, and resolves it through
    // the old parent. If nothing is found the old parent stays.
    if (Node* found = containerNode()) viewState_->setParent(found);
    recordViewState();
}

std::string KlxAttributeBrowserModel::attribute() const {
    return viewState_ != nullptr ? viewState_->attribute() : std::string();
}

// Besides marking the grouping stale, looks up the category of the new attribute, so category_
// follows the attribute even when the caller did not go through a picker.
void KlxAttributeBrowserModel::setAttribute(std::string const& name) {
    if (viewState_ == nullptr) return;
    needsSort_ = true;
    viewState_->setAttribute(name);
    recordViewState();
    category_ = AttributeInfo(node()).CategoryForAttribute(name);
}

void KlxAttributeBrowserModel::setSortAttribute(std::string const& name) {
    if (viewState_ == nullptr) return;
    needsSort_ = true;
    viewState_->setSortAttribute(name);
    // Kept beside the view state because sortAttribute and secondaryAttribute return this member
    // by reference.
    secondaryAttribute_ = name;
    recordViewState();
    sortCategory_ = AttributeInfo(node()).CategoryForAttribute(name);
}

bool KlxAttributeBrowserModel::sortDirection() const {
    return viewState_ != nullptr && viewState_->sortDirection();
}

// True sorts in descending order; the new order appears at the next update.
void KlxAttributeBrowserModel::changeSorting(bool descending) {
    if (viewState_ == nullptr) return;
    needsSort_ = true;
    viewState_->setSortDirection(descending);
    recordViewState();
}

std::string KlxAttributeBrowserModel::query() const {
    return viewState_ != nullptr ? viewState_->query() : std::string();
}

void KlxAttributeBrowserModel::setQuery(std::string const& text) {
    if (viewState_ == nullptr) return;
    needsSort_ = true;
    viewState_->setQuery(text);
    recordViewState();
}

std::string KlxAttributeBrowserModel::action() const {
    return viewState_ != nullptr ? viewState_->action() : std::string();
}

void KlxAttributeBrowserModel::setAction(std::string const& text) {
    if (viewState_ == nullptr) return;
    needsSort_ = true;
    viewState_->setAction(text);
    recordViewState();
}

std::string KlxAttributeBrowserModel::summaryAttribute() const {
    return viewState_ != nullptr ? viewState_->summaryAttribute() : std::string();
}

void KlxAttributeBrowserModel::setSummaryAttribute(std::string const& name) {
    if (viewState_ == nullptr) return;
    needsSort_ = true;
    viewState_->setSummaryAttribute(name);
    recordViewState();
}

std::string KlxAttributeBrowserModel::summaryMethod() const {
    return viewState_ != nullptr ? viewState_->summaryMethod() : std::string();
}

// The menu title "none" is stored as an empty string, so summaryMethod returns empty for no
// summary.
void KlxAttributeBrowserModel::setSummaryMethod(std::string const& method) {
    if (viewState_ == nullptr) return;
    needsSort_ = true;
    viewState_->setSummaryMethod(method == "none" ? std::string() : method);
    recordViewState();
}

std::string KlxAttributeBrowserModel::columnString() const {
    return viewState_ != nullptr ? viewState_->columnString() : std::string();
}

// Leaves needsSort_ alone: a change of columns does not cause a regroup.
void KlxAttributeBrowserModel::setColumnString(std::string const& text) {
    if (viewState_ == nullptr) return;
    viewState_->setColumnString(text);
    recordViewState();
}

// A label is only a caption for the query, so the grouping does not become stale.
void KlxAttributeBrowserModel::setQueryLabel(std::string const& label) {
    if (viewState_ != nullptr) viewState_->setQueryLabel(label);
}

void KlxAttributeBrowserModel::setActionLabel(std::string const& label) {
    if (viewState_ != nullptr) viewState_->setActionLabel(label);
}

// A label that was set wins. Without one, an empty query reads "no query" and any other query
// reads "untitled".
std::string KlxAttributeBrowserModel::queryLabel() const {
    std::string const label = viewState_ != nullptr ? viewState_->queryLabel() : std::string();
    if (!label.empty()) return label;
    return query().empty() ? gettext("no query") : gettext("untitled");
}

// Follows the same rule as queryLabel, with the action's text deciding between the two fallbacks.
std::string KlxAttributeBrowserModel::actionLabel() const {
    std::string const label = viewState_ != nullptr ? viewState_->actionLabel() : std::string();
    if (!label.empty()) return label;
    return action().empty() ? gettext("no action") : gettext("untitled");
}

// Rows without a note, such as headers, get a fixed gray.
PColor KlxAttributeBrowserModel::colorForRow(long row) const {
    Node* note = nodeForRow(row);
    return note != nullptr ? NodeLook(note).GetOutlineColor() : PColor::Gray(8);
}

// Rows without a note get the default font's name at the requested size; a note's row uses the
// note's own name font.
SFont KlxAttributeBrowserModel::fontForRow(long row, double size) const {
    Node* note = nodeForRow(row);
    if (note == nullptr) return SFont(SFont().Name(), static_cast<float>(size));
    return NodeLook(note).GetNameFont(size);
}

// An empty name gives 0 without a lookup.
int KlxAttributeBrowserModel::attributeType(std::string const& name) const {
    if (name.empty()) return 0;
    return AttributeInfo(node()).GetAttributeType(name);
}

bool KlxAttributeBrowserModel::isBooleanAttribute(std::string const& name) const {
    return !name.empty() && attributeType(name) == AttributeType::kBoolean;
}

bool KlxAttributeBrowserModel::isColorAttribute(std::string const& name) const {
    return !name.empty() && attributeType(name) == AttributeType::kColor;
}

// Sets and lists both count, so one kind of editor can serve either.
bool KlxAttributeBrowserModel::isListAttribute(std::string const& name) const {
    int const type = name.empty() ? 0 : attributeType(name);
    return type == AttributeType::kSet || type == AttributeType::kList;
}

bool KlxAttributeBrowserModel::isURLAttribute(std::string const& name) const {
    return !name.empty() && attributeType(name) == AttributeType::kURL;
}

// The picker refreshes first and its category is read afterwards, so category_ takes the value the
// refreshed button settled on. The attribute itself is not changed here.
void KlxAttributeBrowserModel::updateAttributeCategoryButton(KlxAttributePicker& picker) {
    picker.updateCategoryButton();
    category_ = picker.category();
}

void KlxAttributeBrowserModel::updateSortAttributeCategoryButton(KlxAttributePicker& picker) {
    picker.updateCategoryButton();
    sortCategory_ = picker.category();
}

// The attribute button is refreshed before its value is read. setAttribute then marks the grouping
// stale and sets category_ again from the chosen attribute.
void KlxAttributeBrowserModel::updateAttributes(KlxAttributePicker& picker) {
    if (picker.category() != category_) category_ = picker.category();
    picker.updateAttributeButton();
    setAttribute(picker.attribute());
}

// The counterpart of updateAttributes for the secondary sort, ending in setSortAttribute.
void KlxAttributeBrowserModel::updateSortAttributes(KlxAttributePicker& picker) {
    if (picker.category() != sortCategory_) sortCategory_ = picker.category();
    picker.updateAttributeButton();
    setSortAttribute(picker.attribute());
}

// Rebuilds both menus from the current settings: the first lists the attributes of the table's
// columns, the second the methods that suit the summary attribute.
void KlxAttributeBrowserModel::updateSummary(PopupButton& attributes, PopupButton& methods) {
    attributes.RemoveAllItems();
    ColumnLayout const layout(columnString());
    // Columns are numbered from 1, so the last one is Columns() itself.
    for (int column = 1; column <= layout.Columns(); ++column) attributes.AddItem(layout.GetAttribute(column));
    attributes.SelectItem(summaryAttribute());
    // Turns the empty stored value back into the title the menu shows.
    std::string const method = summaryMethod().empty() ? std::string("none") : summaryMethod();
    methods.RemoveAllItems();
    methods.AddItem("none");
    methods.AddItem("Count");
    // Arithmetic needs numbers: a text attribute is offered "none" and "Count", a number attribute
    // also "Total", "Mean", "Minimum" and "Maximum".
    if (AttributeInfo(node()).IsNumberAttribute(summaryAttribute())) {
        for (char const* more : {"Total", "Mean", "Minimum", "Maximum"}) methods.AddItem(more);
    }
    methods.SelectItem(method);
    if (viewState_ != nullptr) viewState_->setSummaryMethod(methods.SelectedTitle());
}

// Offers the whole document first, then the paths of notes that can act as containers. Aliases,
// adornments and notes without children are left out.
void KlxAttributeBrowserModel::updateContainer(PopupButton& containers) const {
    containers.RemoveAllItems();
    containers.AddItem("entire document");
    Node* shown = node();
    if (shown != nullptr && NodeFacade(shown).Valid()) {
        NodeFacade(NodeFacade(shown).Root()).ApplyToChildren([&containers](Node* child) {
            NodeFacade const facade(child);
            if (facade.IsAlias() || facade.IsAdornment() || !facade.HasChildren()) return;
            containers.AddItem(NodeExport(child).PathName());
        });
    }
    std::string const path = container();
    // The first item's title is a phrase and not a path, so it has to be selected by position.
    if (path.empty() || path == "/") {
        containers.SelectItem(0);
    } else {
        containers.SelectItem(path);
    }
}

// Compares lowercased copies but returns values as they are spelled in the document. Typing "re"
// offers "Red"; typing "red" still offers it, while typing "Red" does not, because an exact match
// has nothing left to complete. Empty input offers nothing instead of listing all values.
std::vector<std::string> KlxAttributeBrowserModel::tokenCompletions(std::string const& attribute,
                                                                   std::string const& partial) const {
    std::vector<std::string> offered;
    Hypertext* document = hypertext();
    if (document == nullptr || partial.empty()) return offered;
    std::string const typed = UnicodeString(partial).Lowercase().UTF8();
    for (std::string const& value : ValueList(document->Root(), attribute).Values())
        if (UnicodeString(value).Lowercase().UTF8().starts_with(typed) && value != partial) offered.push_back(value);
    return offered;
}

// A negative row means no row and clears the document's selection. A row without a note, such as a
// header, leaves the selection as it was.
void KlxAttributeBrowserModel::selectNodeAtRow(long row) {
    Hypertext* document = hypertext();
    if (document == nullptr) return;
    if (row < 0) {
        HypertextSelection(document).Clear();
        return;
    }
    if (Node* note = nodeForRow(row)) HypertextSelection(document).Select(NodeVector(note));
}

std::string KlxAttributeBrowserModel::undoMessageFor(std::string const& attribute) {
    return std::string(gettext("Change ")) + " " + attribute;
}

// The edit methods below write only after this returns, so the undo step is registered while the
// old value still stands. A null result means that no step was registered and nothing should be
// written.
Node* KlxAttributeBrowserModel::editedNode(KlxAttributeBrowserCellView const& cell) {
    if (cell.attribute.empty()) return nullptr;
    Node* note = nodeForRow(cell.row);
    if (note == nullptr) return nullptr;
    auto undo = controller_ != nullptr ? controller_->undoManager() : nullptr;
    UndoableAttribute::UndoFor(NodeVector(note), undo, cell.attribute, undoMessageFor(cell.attribute));
    return note;
}

void KlxAttributeBrowserModel::booleanEdited(KlxAttributeBrowserCellView const& cell) {
    if (Node* note = editedNode(cell)) NodeFacade(note).SetBoolean(cell.attribute, cell.checkboxValue());
}

// Colours are stored as text, so the colour well's value is converted before it is set.
void KlxAttributeBrowserModel::colorEdited(KlxAttributeBrowserCellView const& cell) {
    if (Node* note = editedNode(cell)) NodeFacade(note).Set(cell.attribute, cell.colorWellValue().AsString());
}

void KlxAttributeBrowserModel::listEdited(KlxAttributeBrowserCellView const& cell) {
    if (Node* note = editedNode(cell)) NodeFacade(note).Set(cell.attribute, cell.listValue());
}

void KlxAttributeBrowserModel::textEdited(KlxAttributeBrowserCellView const& cell) {
    if (Node* note = editedNode(cell)) NodeFacade(note).Set(cell.attribute, cell.textValue());
}

// Makes an unnamed note beside the one at the row and gives it the same grouping value, so that it
// starts in the same category. Negative rows, header rows and a missing document give -1.
long KlxAttributeBrowserModel::createNodeAtRow(long row) {
    needsSort_ = true;
    Hypertext* document = hypertext();
    if (row < 0 || document == nullptr || isGroupRow(row)) return -1;
    Node* beside = nodeForRow(row);
    NodeFacade const neighbour(beside);
    // Placed half a unit to the right of its neighbour at the same height: with Xpos 2 and Width
    // 3, the new note starts at 5.5.
    double const x = neighbour.GetDouble("Xpos") + neighbour.GetDouble("Width") + 0.5;
    double const y = neighbour.GetDouble("Ypos");
    Node* made = NodeMaker(document).Make("", containerNode(), beside, x, y);
    if (made != nullptr) NodeFacade(made).Set(attribute(), neighbour.GetString(attribute()));
    // Runs after the grouping value is set, so the action sees that value and may replace it.
    performActionOn(made);
    if (controller_ != nullptr) controller_->update();
    // Looked up after the controller's update, because a grouping built before the note existed
    // cannot contain it.
    return made != nullptr ? rowForNode(made) : -1;
}

// Does nothing for a null note or an empty action, so createNodeAtRow can pass its result on
// unchecked.
void KlxAttributeBrowserModel::performActionOn(Node* note) {
    if (note != nullptr && !action().empty()) Action::Do(note, action());
}

// Marking the grouping stale does not rebuild it, so the row still finds the note the table is
// showing.
void KlxAttributeBrowserModel::deleteNodeAtRow(long row) {
    needsSort_ = true;
    Node* note = nodeForRow(row);
    if (row < 0 || note == nullptr) return;
    // The selection is cleared while the note is still in place, before the deletion can leave it
    // pointing at a removed row.
    if (controller_ != nullptr) controller_->clearSelection();
    // Named so that it lasts until the function returns and also covers the controller's update;
    // an unnamed temporary would end on this line.
    StAnimationDuration const immediate(0);
    auto undo = controller_ != nullptr ? controller_->undoManager() : nullptr;
    // With an undo manager the deletion goes through an undoable action; without one the note is
    // hidden directly.
    if (undo) {
        UndoableLAction::UndoFor(std::make_unique<BundleDeleteAction>(NodeVector(note)), undo, gettext("Delete"));
    } else {
        note->Hide(true);
    }
    if (controller_ != nullptr) controller_->update();
}

void KlxAttributeBrowserModel::move(Node* moved, Node* target) {
    needsSort_ = true;
    if (moved == nullptr || target == nullptr) return;
    auto undo = controller_ != nullptr ? controller_->undoManager() : nullptr;
    UndoableAttribute::UndoFor(NodeVector(moved), undo, attribute(), gettext("Move"));
    NodeFacade(moved).Set(attribute(), NodeFacade(target).GetString(attribute()));
    NodeFacade(moved).DocumentHasChanged();
}

void KlxAttributeBrowserModel::changeFont(FontChoice const& choice) {
    Hypertext* document = hypertext();
    if (document == nullptr) return;
    NodeVector const notes = HypertextSelection(document).SelectedNodes();
    // Leaves before an undo step is registered, so an empty selection adds none.
    if (notes.empty()) return;
    auto undo = controller_ != nullptr ? controller_->undoManager() : nullptr;
    UndoableFontChange::UndoFor(notes, undo, "OutlineTextSize", gettext("Change Font"));
    // Each note is converted from its own current font, so one choice can give different results
    // across a mixed selection.
    for (Node* note : notes) {
        NodeLook const look(note);
        SFont const named(look.NameFont(), static_cast<float>(look.GetNameFont(13).GetSize()));
        SFont const converted = choice.convertFont(named);
        look.SetString("NameFont", converted.Name());
        look.SetBoolean("NameBold", converted.IsBold());
    }
}

// Applies to the notes selected in the document, not to a table row.
void KlxAttributeBrowserModel::applyStamp(std::string const& name) {
    Hypertext* document = hypertext();
    if (document == nullptr) return;
    AttributeInfo(document).GetStamp(name).ApplyTo(HypertextSelection(document).SelectedNodes());
}

// Writes the rows of the grouping as last built, without calling update, so a stale grouping is
// exported as it stands. Every row ends in a newline, including the last.
platform::AttributedString KlxAttributeBrowserModel::exportString() const {
    platform::TextAttributes group;
    group.fontFamily = "HelveticaNeue";
    group.fontSize = 24;
    // Copied from the header style so that the summary differs from the category's name only in
    // colour.
    platform::TextAttributes summary = group;
    summary.colour = PColor::Gray(8);
    platform::TextAttributes note;
    note.fontFamily = "HelveticaNeue";
    note.fontSize = 11;
    platform::TextAttributes const plain;
    ColumnLayout const layout(columnString());
    platform::AttributedString text;
    for (long row = 0; row < rows(); ++row) {
        if (isGroupRow(row)) {
            text.Append(textForRow(row), group);
            text.Append("\t", plain);
            text.Append(groupInfoForRow(row), summary);
        } else {
            text.Append(textForRow(row), note);
            // The plain row text stands for column 1, so the named columns begin at 2: a layout of
            // three columns gives a line with two tabs.
            for (int column = 2; column <= layout.Columns(); ++column) {
                text.Append("\t", plain);
                text.Append(textForRow(row, layout.GetAttribute(column)), note);
            }
        }
        text.Append("\n", plain);
    }
    return text;
}

}  // namespace weft
