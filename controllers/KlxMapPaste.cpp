/*
 * Turns the pasteboard's content into notes by one of two routes. Both canPaste and import look
 * first for the clipping kind that belongs to the document, and fall back on the installed
 * importer. Each route builds an action and hands it to UndoableLAction::UndoFor with the
 * controller's undo manager, or a null one without a controller. Where the controller shows a map,
 * the action also gets the menu position.
 */
#include "controllers/KlxMapPaste.h"

#include <memory>

#include "actions/notes/NodeCreateAction.h"
#include "actions/notes/NodePasteAction.h"
#include "actions/undo/MenuNames.h"
#include "actions/undo/UndoableLAction.h"
#include "controllers/commands/Actionable.h"
#include "exchange/import/Importer.h"
#include "formats/document/Clipping.h"
#include "views/map/KlxMap.h"

namespace weft {

namespace {

constexpr char kUntitled[] = "untitled";

// False without a controller, without a view, and for a KlxMap whose isMap() is false.
bool ShowsMap(Actionable const* controller) {
    KlxMap const* map = controller != nullptr ? controller->mapView() : nullptr;
    return map != nullptr && map->isMap();
}

}  // namespace

std::string KlxMapPaste::scrapType() const {
    return Clipping(hypertext_).ScrapType();
}

bool KlxMapPaste::canPaste() {
    std::string const scrap = scrapType();
    if (!scrap.empty() && has(scrap)) return true;
    Importer::Maker const& make = Importer::Installed();
    if (!make) return false;
    // Made without a note or a father, just to be asked; Import() is not called on it.
    std::unique_ptr<Importer> importer = make(*this, nullptr, nullptr);
    return importer != nullptr && importer->CanPaste();
}

void KlxMapPaste::import(Actionable* controller, Node* father, Node* elder) {
    // Set before scrapType, which derives the kind from the document. Without a controller the
    // document set earlier stays.
    if (controller != nullptr) hypertext_ = controller->hypertext();
    std::string const scrap = scrapType();
    if (!scrap.empty() && has(scrap))
        importClipping(controller, father, elder);
    else
        importOther(controller, father, elder);
}

void KlxMapPaste::importClipping(Actionable* controller, Node* father, Node* elder) {
    std::string const clip = stringForType(scrapType()).value_or(std::string());
    std::unique_ptr<LAction> paste;
    if (ShowsMap(controller))
        paste = std::make_unique<NodePasteAction>(clip, father, elder, controller->menuPos());
    else
        paste = std::make_unique<NodePasteAction>(clip, father, elder);
    auto undo = controller != nullptr ? controller->undoManager() : nullptr;
    UndoableLAction::UndoFor(std::move(paste), undo, menu::Paste());
}

void KlxMapPaste::importOther(Actionable* controller, Node* father, Node* elder) {
    Importer::Maker const& make = Importer::Installed();
    if (!make || father == nullptr) return;
    auto actor = controller != nullptr ? controller->mapViewController() : nullptr;
    std::unique_ptr<NodeCreateAction> create;
    if (ShowsMap(controller)) {
        SPoint const at = controller->menuPos();
        create = std::make_unique<NodeCreateAction>(kUntitled, father, elder, at.x, at.y, actor);
    } else {
        create = std::make_unique<NodeCreateAction>(kUntitled, father, elder, actor);
    }
    // The importer works on the note the action has already made, so the action is built first. It
    // goes to undo only after the import, once it has been told the importer's targets.
    std::unique_ptr<Importer> importer = make(*this, create->CreatedNode(), father);
    if (importer == nullptr) return;
    importer->AllowAdornments(ShowsMap(controller));
    importer->Import();
    create->CreatedNodes(importer->Targets());
    // Leaving here drops the action without registering it, though Import() has already run.
    if (importer->DontCreate()) return;
    auto undo = controller != nullptr ? controller->undoManager() : nullptr;
    UndoableLAction::UndoFor(std::move(create), undo, menu::CreateNote());
}

}  // namespace weft
