/*
 * Moves the reader through the document from the map view. Each command collects the notes and
 * objects it needs, returns quietly if one is missing, and leaves the move itself to the KlxMap.
 */
#include "controllers/commands/ReadingCommands.h"

#include <memory>

#include "formats/settings/Prefs.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/document/WeftwanderFacade.h"
#include "model/reading/History.h"
#include "views/map/KlxMap.h"

namespace weft {

namespace {

// A text link at the start of the note's text first when the document keeps the old default,
// then the first plain link.
Link* DefaultLinkOf(Node* note, Hypertext* document) {
    WeftwanderFacade reading(note);
    Prefs const* prefs = document != nullptr ? Prefs::Of(document) : nullptr;
    if (prefs != nullptr && Prefs::UseLegacyDefaultQuirk(*prefs)) {
        // Position 0 is the start of the text. Without a text link there, the search falls through
        // to the plain link below.
        if (Link* link = reading.ShortestTextLinkAt(0, {})) return link;
    }
    return reading.FirstBasicLink({});
}

}  // namespace

bool KlxMapViewControllerNavigateAction::validateMenuItem(MenuItem&) {
    return selectedNote() != nullptr;
}

void KlxMapViewControllerNavigateAction::doCommand(CommandSender const*) {
    Node* note = selectedNote();
    KlxMap* map = mapView();
    if (note == nullptr || map == nullptr) return;
    // Validation asks only for a selected note, so a note without a default link gets this far and
    // nothing happens.
    if (Link* link = DefaultLinkOf(note, hypertext())) map->navigate(link);
}

void KlxMapViewControllerNavigateBackAction::doCommand(CommandSender const*) {
    KlxMap* map = mapView();
    Hypertext* document = hypertext();
    if (selectedNote() == nullptr || map == nullptr || document == nullptr) return;
    std::shared_ptr<History> history = document->GetHistory();
    std::shared_ptr<HistoryItem> previous;
    // The item is read only after Pop succeeds, and its node may still be null.
    if (history == nullptr || !history->Pop(previous)) return;
    if (Node* note = previous->GetNode()) map->goBackTo(note);
}

void KlxMapViewControllerCoverPageAction::doCommand(CommandSender const*) {
    KlxMap* map = mapView();
    Node* container = parent();
    if (map == nullptr || container == nullptr) return;
    Node* first = HypertextFacade(container).FirstNode();
    if (first == nullptr) return;
    // Restart comes before the visit, so that clearing cannot wipe out what the visit records.
    WeftwanderFacade(first).Restart();
    map->visit(first);
}

}  // namespace weft
