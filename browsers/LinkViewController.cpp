/*
 * Keeps a note and a selected row index, and carries out the browser's commands on that note's
 * outbound links. The links are fetched again for each use, so the index is resolved against the
 * current list and may turn out to name no link. The editing methods share one path: take the
 * chosen link, stop if there is none, change it, then report the change to its source note.
 * Deletion goes instead through an undoable action and needs a living undo manager, while moves
 * exchange two links in the document's order.
 */
#include "browsers/LinkViewController.h"

#include <libintl.h>

#include <algorithm>
#include <mutex>

#include "actions/links/DeleteLinkAction.h"
#include "actions/links/LinkEditAction.h"
#include "actions/undo/UndoableLAction.h"
#include "foundation/menus/SMenu.h"
#include "model/changes/ChangeBits.h"
#include "model/document/Hypertext.h"
#include "model/links/Link.h"
#include "model/links/LinkStyle.h"
#include "model/links/LinkTypes.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeSelection.h"

namespace weft {

Node* LinkViewCell::getNode(Link const* link, bool inbound) {
    return inbound ? link->Source() : link->Dest();
}

LinkViewCell LinkViewCell::forLink(Link const* link, bool inbound) {
    LinkViewCell cell;
    // A null link gives a blank row.
    if (link == nullptr) return cell;
    Node* other = getNode(link, inbound);
    if (inbound) {
        cell.name = NodeFacade(other).DisplayName();
        cell.toolTip = NodeFacade(other).GetString("Path");
    } else if (link->IsWebLink()) {
        // A web link has a fixed, translated label in place of a destination's name. Only outbound
        // rows come this way, as the inbound case is taken first.
        cell.name = gettext("(web link)");
        cell.toolTip = NodeFacade(link->Source()).GetString("URL");
    } else {
        cell.name = NodeFacade(other).DisplayName();
        cell.toolTip = NodeFacade(other).GetString("Path");
        cell.alias = other != nullptr && other->IsAlias();
    }
    cell.anchorText = link->AnchorText();
    cell.linkType = link->Name();
    cell.badge = NodeFacade(other).GetString("Badge");
    return cell;
}

LinkViewController::LinkViewController(std::weak_ptr<platform::UndoManager> undoManager)
    : undoManager_(std::move(undoManager)) {}

void LinkViewController::forNote(Node* note) {
    note_ = NoteHandle(note);
    // The old index counted through the former note's links and means nothing for the new one.
    selected_ = -1;
}

LinkBundle LinkViewController::links() const {
    Node* note = note_.Get();
    // With no note the bundle is empty, so there are no rows and no chosen link, and the callers
    // need no check of their own.
    return note != nullptr ? NodeLinks(note).OutboundLinks() : LinkBundle();
}

int LinkViewController::numberOfRows() const {
    return static_cast<int>(links().size());
}

LinkViewCell LinkViewController::cellAt(int row) const {
    LinkBundle const all = links();
    if (row < 0 || static_cast<std::size_t>(row) >= all.size()) return {};
    return LinkViewCell::forLink(all.at(static_cast<std::size_t>(row)), false);
}

void LinkViewController::selectRow(int row) {
    // A row outside the list clears the selection instead of being clamped to the nearest row.
    selected_ = row >= 0 && row < numberOfRows() ? row : -1;
}

Link* LinkViewController::chosenLink() const {
    LinkBundle const all = links();
    // The range is tested again here because links may have gone since the row was selected.
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= all.size()) return nullptr;
    return all.at(static_cast<std::size_t>(selected_));
}

void LinkViewController::select(Link const* link) {
    LinkBundle const all = links();
    // A link that isn't in the list leaves the earlier selection as it was.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all.at(i) == link) selected_ = static_cast<int>(i);
}

LinkViewController::Controls LinkViewController::enableButtons() const {
    Controls controls;
    int const rows = numberOfRows();
    Link const* link = chosenLink();
    if (selected_ >= 0) {
        controls.deleteEnabled = true;
        controls.styleEnabled = true;
        controls.upEnabled = selected_ != 0;
        controls.downEnabled = true;
        if (link != nullptr) controls.color = link->GetColorString();
    }
    // The last row can't move down: with 3 rows and row 2 selected, 2 + 1 equals 3.
    if (selected_ + 1 == rows) controls.downEnabled = false;
    // Without a link the remaining settings keep their defaults, so the text fields are off and
    // the colour is "black".
    if (link == nullptr) return controls;
    LinkStyle const style = link->GetStyle();
    controls.bold = style.IsBold();
    controls.dashed = style.IsDashed();
    controls.dotted = style.IsDotted();
    controls.linear = style.IsLinear();
    controls.arrowType = link->ArrowType();
    controls.linkType = link->Name();
    controls.fieldsEnabled = true;
    controls.url = link->URL();
    controls.target = link->Target();
    controls.title = link->Title();
    controls.cssClass = link->GetCSSClass();
    controls.guard = link->Guard();
    return controls;
}

Node* LinkViewController::followLink(int row) {
    LinkBundle const all = links();
    if (row < 0 || static_cast<std::size_t>(row) >= all.size()) return nullptr;
    Node* destination = all.at(static_cast<std::size_t>(row))->Dest();
    // A link without a destination leaves the document's selection alone, and the caller gets
    // null.
    if (destination != nullptr) NodeSelection(destination).Select(false);
    return destination;
}

bool LinkViewController::removeChosen() {
    Link* link = chosenLink();
    // Locking keeps the undo manager alive for the whole step. If it is already gone, the link
    // isn't deleted, since the deletion could not be undone.
    auto manager = undoManager_.lock();
    if (link == nullptr || manager == nullptr) return false;
    UndoableLAction::UndoFor(std::make_unique<DeleteLinkAction>(link), manager, gettext("Delete link"));
    return true;
}

void LinkViewController::deleteLink() {
    int const row = selected_;
    if (!removeChosen()) return;
    // Moves to the row above: deleting row 3 selects row 2. Deleting row 0 asks for row 0 again,
    // which now holds the next link, or clears the selection when no link is left.
    selectRow(std::max(row - 1, 0));
}

void LinkViewController::forwardDelete() {
    int const row = selected_;
    if (!removeChosen()) return;
    int const rows = numberOfRows();
    // Stays on the same row, where the next link has moved up. Past the end it falls back to the
    // last row: deleting row 2 of 3 leaves 2 rows, and min(2, 1) selects row 1.
    selectRow(rows == 0 ? -1 : std::min(row, rows - 1));
}

// Both rows must lie within the links; promoteLink and demoteLink check that before they call.
void LinkViewController::swapRows(int a, int b) {
    LinkBundle const all = links();
    Node* note = note_.Get();
    if (note == nullptr || note->GetHypertext() == nullptr) return;
    Link* moved = all.at(static_cast<std::size_t>(a));
    note->GetHypertext()->ExchangeLinks(moved, all.at(static_cast<std::size_t>(b)));
    changed(moved);
    // The selection follows the moved link, so repeated moves carry the same link along.
    selectRow(b);
}

void LinkViewController::promoteLink() {
    // Row 0 has no row above it, and -1, no selection, fails the same test.
    if (selected_ > 0 && selected_ < numberOfRows()) swapRows(selected_, selected_ - 1);
}

void LinkViewController::demoteLink() {
    if (selected_ >= 0 && selected_ < numberOfRows() - 1) swapRows(selected_, selected_ + 1);
}

void LinkViewController::updateMenus() {
    Node* note = node();
    Hypertext* document = note != nullptr ? note->GetHypertext() : nullptr;
    Link const* link = chosenLink();
    // The new object works on this controller's own pop-ups and colour well, the same ones
    // colorChosen reads.
    colorMenus_ = std::make_unique<ColorMenus>(document, menus_.color, menus_.colorModifier, &menus_.well);
    colorMenus_->Enable(link != nullptr);
    colorMenus_->Set(link != nullptr ? link->GetColorString() : "black");
    SMenu types(menus_.linkType);
    // Emptied first, so that types from an earlier link or document don't linger when there is no
    // document to fill the menu from.
    types.Clear();
    if (document != nullptr && document->GetLinkTypes() != nullptr)
        document->GetLinkTypes()->BuildMenu(&types, link != nullptr ? link->Name() : std::string());
    // Comes after the menu is built, so that no type stays chosen when there is no link.
    if (link == nullptr) menus_.linkType->SelectItem(-1);
    menus_.linkType->SetEnabled(link != nullptr);
}

void LinkViewController::linkTypeChosen() {
    std::string const name = menus_.linkType->SelectedTitle();
    // An empty title means nothing is chosen in the pop-up, and the link keeps its type.
    if (!name.empty()) setLinkType(name);
}

void LinkViewController::colorChosen(bool fromWell) {
    // There is nothing to read the pop-ups through until updateMenus has run once, so a choice
    // made before that is ignored.
    if (chosenLink() == nullptr || colorMenus_ == nullptr) return;
    // Held as a string of its own, because the pop-ups change below and updateMenus replaces
    // colorMenus_.
    std::string const colour = fromWell ? menus_.well.colour.AsString() : colorMenus_->Get();
    if (fromWell) {
        // A colour from the well makes the pop-up say "custom" and puts the modifier back to its
        // item 0.
        menus_.color->SelectItem("custom");
        menus_.colorModifier->SelectItem(0);
    }
    setColor(colour);
    updateMenus();
}

void LinkViewController::changed(Link const* link) {
    // A link may have no source node, in which case there is nobody to tell.
    if (Node* source = link->SourceNode()) source->Changed(ChangedLink);
}

void LinkViewController::setLinkType(std::string const& name) {
    Link* link = chosenLink();
    if (link == nullptr) return;
    // Has to run before SetName, while the link's Name() still gives the old type to move from.
    LinkEditAction::MovePrototype(link, link->Name(), name);
    link->SetName(name);
    changed(link);
}

void LinkViewController::setColor(std::string const& colour) {
    Link* link = chosenLink();
    if (link == nullptr) return;
    link->SetColor(colour);
    changed(link);
}

void LinkViewController::setStyle(Style which, bool on) {
    Link* link = chosenLink();
    if (link == nullptr) return;
    // Each case sets one flag and leaves the others alone, so a link can be bold and dashed at
    // once.
    switch (which) {
        case Style::kBold: link->SetBold(on); break;
        case Style::kDashed: link->SetDashed(on); break;
        case Style::kDotted: link->SetDotted(on); break;
        case Style::kLinear: link->SetLinear(on); break;
    }
    changed(link);
}

void LinkViewController::useDefault() {
    Link* link = chosenLink();
    if (link == nullptr) return;
    {
        // One hold, so that a save on another thread takes the link before or after, never half.
        std::lock_guard guard(link->Lock());
        link->SetStyle(LinkStyle(0));
        link->SetColor("normal");
    }
    // The hold has ended with the inner block, so the source note is told without this method
    // still holding the link's lock.
    changed(link);
}

void LinkViewController::setArrowType(int type) {
    Link* link = chosenLink();
    if (link == nullptr) return;
    // With an argument ArrowType sets the type; without one, as in enableButtons, it reads it.
    link->ArrowType(type);
    changed(link);
}

void LinkViewController::edited(Field field, std::string const& text) {
    Link* link = chosenLink();
    if (link == nullptr) return;
    switch (field) {
        case Field::kURL: link->SetURL(text); break;
        case Field::kTarget: link->SetTarget(text); break;
        case Field::kTitle: link->SetTitle(text); break;
        case Field::kClass: link->SetCSSClass(text); break;
        case Field::kGuard: link->SetGuard(text); break;
    }
    // Reported for every field, even when the text equals the old value, as no comparison is made.
    changed(link);
}

}  // namespace weft
