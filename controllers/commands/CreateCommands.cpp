/*
 * Turns the note-making commands into undoable edits. Each doCommand first tests the document,
 * then works out which container receives the note and which note it follows, builds one action
 * and hands it over with the view's undo manager. The menu position kept by the controller is
 * shared state: the adornment commands may write it first, and the agent, adornment and map note
 * commands read it as the place for the new note. Anything that moves that position must therefore
 * run before the action is built.
 */
#include "controllers/commands/CreateCommands.h"

#include <libintl.h>

#include "actions/bundles/BundleAliasAction.h"
#include "actions/bundles/BundleDuplicateAction.h"
#include "actions/notes/MakeAdornmentAction.h"
#include "actions/notes/MakeAgentAction.h"
#include "actions/notes/MakeSeparatorAction.h"
#include "actions/notes/NodeCreateAction.h"
#include "actions/undo/UndoableLAction.h"
#include "foundation/menus/Menu.h"
#include "model/agents/AgentSpec.h"
#include "model/changes/StChanges.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/AdornmentSpec.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeSpec.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"

namespace weft {

namespace {

// Message keys and not display text: each goes through gettext where it is used. The same key
// gives both the menu title and the undo name, which keeps the two alike.
constexpr char kCreateSeparator[] = "Create Separator";
constexpr char kCreateAdornment[] = "Create Adornment";
// An adornment made for a selected note lies up and left of it.
constexpr double kBesideX = -0.5;
constexpr double kBesideY = -1.5;

// The null test comes first, so no facade is built here on a missing document.
bool ValidDocument(Hypertext* document) {
    return document != nullptr && HypertextFacade(document).Valid();
}

// Without a view state the answer is false, so callers take the branch for views other than maps.
bool ShowsMap(KlxMapViewControllerAction const& command) {
    ViewState const* state = command.viewState();
    return state != nullptr && state->isMap();
}

// Asks the map view what it can hold instead of testing the kind of view. Without a map view the
// answer is no, here and in ShowsSeparators.
bool ShowsAdornments(KlxMapViewControllerAction const& command) {
    KlxMap const* map = command.mapView();
    return map != nullptr && map->hasAdornments();
}

bool ShowsSeparators(KlxMapViewControllerAction const& command) {
    KlxMap const* map = command.mapView();
    return map != nullptr && map->hasSeparators();
}

}  // namespace

// Create Note and Create Child Note.

KlxMapViewNoteCreator KlxMapViewControllerCreateNote::mapViewNoteCreator() const {
    KlxMapViewNoteCreator creator;
    creator.setIsMap(ShowsMap(*this));
    creator.setSelected(selectedNote());
    // target() is virtual: the shown container for Create Note, the selected note for Create Child
    // Note. Container and view parent both take it, so a subclass redirects the new note by
    // overriding that one method.
    creator.setContainer(target());
    creator.setViewParent(target());
    if (controller() != nullptr) creator.setActor(controller()->mapViewController());
    creator.setShift(creatingChildNote());
    return creator;
}

void KlxMapViewControllerCreateNote::doCommand(CommandSender const*) {
    if (!ValidDocument(hypertext()) || controller() == nullptr) return;
    // The shown container must take children, whichever note receives the new one.
    if (!NodeFacade(parent()).CanReceiveChildren()) return;
    KlxMapViewNoteCreator creator = mapViewNoteCreator();
    std::unique_ptr<NodeCreateAction> action;
    if (creator.isMap()) {
        action = creator.actionForPoint(controller()->menuPos());
    } else {
        if (creator.selected() == nullptr)
            creator.setSelected(NodeFacade(parent()).YoungestSonNotAdornment());
        action = creator.action();
    }
    // Registers against target(), the same note the creator was given as container, so for a child
    // note this is the selected note and not parent(). Ownership of the action passes on here.
    KlxMapViewNoteCreator::registerCreation(std::move(action), target(), undoManager());
}

bool KlxMapViewControllerCreateChildNote::validateMenuItem(MenuItem&) {
    return !ShowsMap(*this);
}

// Create Agent.

void KlxMapViewControllerCreateAgent::doCommand(CommandSender const*) {
    Hypertext* document = hypertext();
    if (!ValidDocument(document) || controller() == nullptr) return;
    AgentSpec spec(document);
    spec.name = "agent";
    SPoint const position = controller()->menuPos();
    Node* container = parent();
    Node* elder = nullptr;
    Node* selected = selectedNote();
    if (NodeFacade(selected).Valid()) {
        // Whenever elder is set, its father is the container. Say the view shows P, which holds B,
        // which holds C, and C is selected. In a map the container stays P and elder stays null,
        // because C is not a direct child of P. In other views the container becomes B and elder
        // C.
        if (ShowsMap(*this)) {
            elder = selected->Father() == container ? selected : nullptr;
        } else {
            container = selected->Father();
            elder = selected;
        }
    }
    // Tested only now because the branch above may have replaced the container.
    if (!NodeFacade(container).CanReceiveChildren()) return;
    UndoableLAction::UndoFor(std::make_unique<MakeAgentAction>(spec, container, elder, position.x, position.y,
                                                               controller()->mapViewController()),
                             undoManager(), gettext("Create agent"));
}

// Create Alias.

bool KlxMapViewControllerCreateAlias::validateMenuItem(MenuItem&) {
    return ValidDocument(hypertext()) && NodeFacade(selectedNote()).CanBeAliased();
}

void KlxMapViewControllerCreateAlias::doCommand(CommandSender const*) {
    if (!ValidDocument(hypertext())) return;
    Node* lead = selectedNote();
    if (lead == nullptr) return;
    // A named object, so it lives until the function returns and is still held while the edit
    // runs. An unnamed temporary would end on this line.
    StChanges const batch(parent());
    // The lead note's own container comes before the shown one, so aliasing a nested note does not
    // lift the aliases out to the view's top level.
    Node* destination = lead->Father() != nullptr ? lead->Father() : parent();
    UndoableLAction::UndoFor(std::make_unique<BundleAliasAction>(lead, selectedNotes(), destination, lead),
                             undoManager(), gettext("Create Alias"));
}

// Create Separator and Create Adornment.

bool KlxMapViewControllerCreateSeparator::validateMenuItem(MenuItem& item) {
    // Where adornments show, the command makes them: the title follows what it will do.
    if (ShowsAdornments(*this)) {
        item.title = gettext(kCreateAdornment);
        return true;
    }
    if (!ShowsSeparators(*this)) return false;
    item.title = gettext(kCreateSeparator);
    return true;
}

void KlxMapViewControllerCreateSeparator::doCommand(CommandSender const* sender) {
    if (!ValidDocument(hypertext())) return;
    // Tests adornments first, as validateMenuItem does, so the command matches the title the menu
    // showed. The position must be moved before createAdornment, which reads it.
    if (ShowsAdornments(*this)) {
        placeBesideSelection();
        createAdornment(sender);
        return;
    }
    NodeSpec spec;
    spec.name = KlxMapViewNoteCreator::kUntitled;
    Node* selected = selectedNote();
    // A selected note nested deeper in the outline gets its separator among its own siblings; with
    // no valid selection the separator goes into the shown container.
    Node* container = NodeFacade(selected).Valid() ? selected->Father() : parent();
    UndoableLAction::UndoFor(std::make_unique<MakeSeparatorAction>(spec, container, selected), undoManager(),
                             gettext(kCreateSeparator));
}

void KlxMapViewControllerCreateSeparator::placeBesideSelection() {
    Node* selected = selectedNote();
    // With no valid selection the menu position stays as it was, and createAdornment then uses
    // that.
    if (!NodeFacade(selected).Valid() || controller() == nullptr) return;
    SPoint const position = NodePosition(selected).GetPosition();
    // A note at (4, 6) moves the menu position to (3.5, 4.5).
    controller()->setMenuPos(SPoint(position.x + kBesideX, position.y + kBesideY));
}

void KlxMapViewControllerCreateSeparator::createAdornment(CommandSender const*) {
    Node* container = parent();
    if (container == nullptr || controller() == nullptr) return;
    // Sort before looking for the first adornment, since elder is taken from the sorted order.
    // With ordinary notes A and B followed by adornments X and Y, first is X and elder is B. With
    // no adornments at all, elder is the container's last child.
    NodeActions(container).SortAdornments();
    Node* first = NodeFacade(container->Son()).NextAdornment();
    Node* elder = first != nullptr ? first->ElderBrother() : container->YoungestSon();
    AdornmentSpec spec;
    spec.name = KlxMapViewNoteCreator::kUntitled;
    SPoint const position = controller()->menuPos();
    StChanges const batch(container);
    UndoableLAction::UndoFor(
        std::make_unique<MakeAdornmentAction>(spec, container, elder, position.x, position.y,
                                              controller()->mapViewController()),
        undoManager(), gettext(kCreateAdornment));
}

bool KlxMapViewControllerCreateAdornment::validateMenuItem(MenuItem& item) {
    if (!ShowsAdornments(*this)) return false;
    item.title = gettext(kCreateAdornment);
    return true;
}

void KlxMapViewControllerCreateAdornment::doCommand(CommandSender const* sender) {
    if (!ValidDocument(hypertext()) || controller() == nullptr) return;
    // From a contextual menu the adornment goes where the menu was opened.
    if (!controller()->usingContextualMenu()) placeBesideSelection();
    // Calls createAdornment directly, because the inherited doCommand would move the menu position
    // to the selection even after a contextual menu.
    createAdornment(sender);
}

// Duplicate.

void KlxMapViewControllerDuplicate::doCommand(CommandSender const*) {
    Hypertext* document = hypertext();
    if (!ValidDocument(document) || !hasSelection()) return;
    HypertextFacade const facade(document);
    if (!facade.CanEdit()) return;
    // The notes come from the document's selection through the facade, while the guard above asks
    // the command's own hasSelection().
    UndoableLAction::UndoFor(std::make_unique<BundleDuplicateAction>(facade.SelectedNodes()), undoManager(),
                             gettext("Duplicate"));
}

}  // namespace weft
