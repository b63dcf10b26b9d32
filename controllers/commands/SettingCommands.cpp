/*
 * Carries out small commands on the selected notes, the view state or the document's settings. The
 * toggles read the present value and write its opposite, with validateMenuItem showing the state
 * as a checkmark or in the title. Other commands pass the request to the controller, the window,
 * the map or an item view. Where one command serves several menu items, the sender's title tells
 * it which was chosen.
 */
#include "controllers/commands/SettingCommands.h"

#include <libintl.h>

#include <memory>
#include <string>

#include "actions/undo/UndoableAttributeBundle.h"
#include "controllers/MapCoordinator.h"
#include "controllers/commands/CommandSender.h"
#include "formats/settings/Prefs.h"
#include "foundation/menus/Menu.h"
#include "model/agents/Stamp.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/BuiltInPrototypes.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "views/framework/DrawingPolicy.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemView.h"

namespace weft {

namespace {

bool IsValid(Node* note) {
    return note != nullptr && NodeFacade(note).Valid();
}

bool IsOutline(KlxMapViewControllerAction const& command) {
    KlxMap* map = command.mapView();
    return map != nullptr && map->isOutline();
}

std::string TitleOf(CommandSender const* sender) {
    // A command run without a sender gets an empty title instead of failing.
    return sender != nullptr ? sender->title : std::string();
}

}  // namespace

bool KlxMapViewControllerEditName::validateMenuItem(MenuItem&) {
    return selectedNote() != nullptr;
}

void KlxMapViewControllerEditName::doCommand(CommandSender const*) {
    Node* note = selectedNote();
    if (note == nullptr) return;
    if (LayoutInfo* record = InfoFor(note)) record->EditName();
}

bool KlxMapViewControllerStrikeThrough::validateMenuItem(MenuItem&) {
    return hasSelection();
}

void KlxMapViewControllerStrikeThrough::doCommand(CommandSender const*) {
    NodeVector const notes = selectedNotes();
    // The undo step must come before the write below, while the notes still have their old values.
    // A shared value of 0 then writes true, and other values write false.
    UndoableAttribute::UndoFor(notes, undoManager(), "NameStrike", gettext("Strike Through"));
    // Mixed counts as struck, so a mixed selection is unstruck.
    notes.SetBoolean("NameStrike", notes.SharedBoolean("NameStrike") == 0);
}

bool KlxMapViewControllerSmartQuotes::validateMenuItem(MenuItem& item) {
    Node* note = selectedNote();
    // The checkmark is set even when the item is then refused for a selection of another size. A
    // missing or invalid note shows as unchecked.
    item.checked = IsValid(note) && NodeFacade(note).GetBoolean("SmartQuotes");
    return selectedNotes().size() == 1;
}

void KlxMapViewControllerSmartQuotes::doCommand(CommandSender const*) {
    Node* note = selectedNote();
    if (!IsValid(note)) return;
    NodeFacade(note).SetBoolean("SmartQuotes", !NodeFacade(note).GetBoolean("SmartQuotes"));
    // The controller is told after the write, so that it finds the new value if it reads the
    // attribute.
    controller()->smartQuotesHaveChanged();
}

bool KlxMapViewControllerCheckboxAction::validateMenuItem(MenuItem& item) {
    ViewState* state = viewState();
    DrawingPolicy* drawing = drawingPolicy();
    item.checked = state != nullptr && state->usingCheckboxes();
    return drawing != nullptr && drawing->CanHaveCheckbox();
}

void KlxMapViewControllerCheckboxAction::doCommand(CommandSender const*) {
    ViewState* state = viewState();
    KlxMap* map = mapView();
    if (state == nullptr || map == nullptr) return;
    // Reads the old state once and uses the opposite throughout, so that the view state and the
    // drawing policy agree: if checkboxes were off, both receive true.
    bool const using_ = !state->usingCheckboxes();
    state->setUsingCheckboxes(using_);
    controller()->viewStateHasChanged();
    if (DrawingPolicy* drawing = drawingPolicy()) drawing->UseCheckbox(using_);
    // Layout comes last, after the view state and the policy have changed, or it would still work
    // from the old setting.
    map->doLayoutAndRedraw();
}

bool KlxMapViewControllerColumnAction::validateMenuItem(MenuItem& item) {
    ViewState* state = viewState();
    item.checked = state != nullptr && state->showingColumns();
    return IsOutline(*this);
}

void KlxMapViewControllerColumnAction::doCommand(CommandSender const*) {
    KlxMap* map = mapView();
    // The map's own commands object does the switching; without a map or that object nothing
    // changes.
    if (map != nullptr && map->commands() != nullptr) map->commands()->toggleUseColumns();
}

bool KlxMapViewControllerColumnEdit::validateMenuItem(MenuItem&) {
    return IsOutline(*this);
}

void KlxMapViewControllerColumnEdit::doCommand(CommandSender const*) {
    Node* note = selectedNote();
    if (note == nullptr) return;
    LayoutInfo* record = InfoFor(note);
    if (record == nullptr || !record->IsValid()) return;
    // The cast gives null for a missing view or one that is not a MapItemView, and then no editing
    // starts. The subclass's column() picks the column.
    if (auto* item = dynamic_cast<MapItemView*>(record->View())) item->editColumn(column());
}

int KlxMapViewControllerPreviousColumn::column() const {
    KlxMap* map = mapView();
    // Columns count from 1, so the count is also the number of the last one: 4 columns give 4.
    // Without a map the result is 0, which is no column's number.
    return map != nullptr ? map->columnCount() : 0;
}

void KlxMapViewControllerBuiltInPrototype::doCommand(CommandSender const* sender) {
    BuiltInPrototypes::Create(hypertext(), TitleOf(sender));
}

void KlxMapViewControllerBuiltInTemplate::doCommand(CommandSender const* sender) {
    // The command owns the template maker, which is destroyed on return, so each run asks the
    // controller for one.
    std::unique_ptr<TemplateMaker> templates = controller()->builtInTemplates();
    if (templates == nullptr) return;
    std::string const title = TitleOf(sender);
    // The comparisons are exact and come before the import, so a user template titled "HTML"
    // cannot be reached from here, while "html" would go to ImportTemplate.
    if (title == "HTML") {
        templates->ForPage();
    } else if (title == "OPML") {
        templates->ForOPML();
    } else if (title == "Scrivener") {
        templates->ForScrivener();
    } else {
        templates->ImportTemplate(title);
    }
}

bool KlxMapViewControllerStamp::validateMenuItem(MenuItem&) {
    return hasSelection();
}

void KlxMapViewControllerStamp::doCommand(CommandSender const* sender) {
    Hypertext* document = hypertext();
    if (document == nullptr) return;
    Stamp const stamp = AttributeInfo(document).GetStamp(TitleOf(sender));
    MapCoordinator* window = coordinator();
    // The progress bar is optional: without a window or a bar the stamp is applied all the same.
    StampProgress* progress = window != nullptr ? window->progressBarView() : nullptr;
    if (progress != nullptr) {
        stamp.ApplyTo(selectedNotes(), *progress);
    } else {
        stamp.ApplyTo(selectedNotes());
    }
}

void KlxMapViewControllerFind::doCommand(CommandSender const*) {
    // Not the menu item: once the bar hides, the keys go back to the view's window.
    if (MapCoordinator* window = coordinator()) window->performFindPanelAction();
}

bool KlxMapViewControllerHideKeyAttributes::validateMenuItem(MenuItem& item) {
    Node* note = selectedNote();
    if (note == nullptr) return false;
    NodeFacade const facade(note);
    // The title is set although the item is refused, so the disabled item itself says why.
    if (facade.GetString("KeyAttributes").empty()) {
        item.title = gettext("No Key Attributes");
        item.checked = false;
        return false;
    }
    // The title gives the action and not the state: when HideKeyAttributes is true, it offers to
    // show them.
    item.title = facade.GetBoolean("HideKeyAttributes") ? gettext("Show Key Attributes")
                                                        : gettext("Hide Key Attributes");
    return true;
}

void KlxMapViewControllerHideKeyAttributes::doCommand(CommandSender const*) {
    Node* note = selectedNote();
    if (note == nullptr) return;
    NodeFacade(note).SetBoolean("HideKeyAttributes", !NodeFacade(note).GetBoolean("HideKeyAttributes"));
}

bool KlxMapViewControllerTextWindow::validateMenuItem(MenuItem&) {
    // Adornments do not count towards the limit: 9 notes with 2 adornments are accepted, 10 notes
    // are refused, and so is a selection of adornments alone.
    int const count = selectedNotes().RemoveAdornments().size();
    return count > 0 && count <= kMostWindows;
}

void KlxMapViewControllerTextWindow::doCommand(CommandSender const*) {
    SPoint cascade(0, 0);
    // Each call takes the point returned by the call before, starting from (0, 0), so the windows
    // follow the order of the selection.
    for (Node* note : selectedNotes()) cascade = controller()->openTextWindow(note, cascade);
}

Prefs* KlxMapViewControllerUseGuides::getPreferences() const {
    return Prefs::Of(hypertext());
}

bool KlxMapViewControllerUseGuides::validateMenuItem(MenuItem& item) {
    Prefs* settings = getPreferences();
    KlxMap* map = mapView();
    // All three conditions are tested before the checkmark is touched, so a refused item keeps the
    // one it had.
    if (settings == nullptr || map == nullptr || !map->isMap()) return false;
    item.checked = settings->GetBoolean("UsingGuides");
    return true;
}

void KlxMapViewControllerUseGuides::doCommand(CommandSender const*) {
    // The settings pointer can be null, and then the command leaves the guides as they are.
    if (Prefs* settings = getPreferences())
        settings->SetBoolean("UsingGuides", !settings->GetBoolean("UsingGuides"));
}

}  // namespace weft
