#pragma once

#include <memory>

#include "export/TemplateMaker.h"
#include "foundation/graphics/SPoint.h"
#include "model/collections/NodeVector.h"

namespace weft {

namespace platform {
class UndoManager;
}  // namespace platform

class ExportingDocument;
class Hypertext;
class KlxActor;
class KlxMap;
class MapCoordinator;
class LayoutInfo;
class LinkBrowser;
class LinkInfo;
class MapPanels;
class Node;
struct CommandSender;

// What runs the commands of a view (in practice the view's controller). The first group every
// runner answers; the others have answers for a runner without a view, window or panels.
class Actionable {
public:
    virtual ~Actionable() = default;

    virtual Hypertext* hypertext() const = 0;
    virtual Node* selectedNote() const = 0;
    virtual NodeVector selectedNotes() const = 0;
    // Where a command from a menu places what it makes; (0, 0) for no place.
    virtual SPoint menuPos() const = 0;
    virtual void setMenuPos(SPoint const& point) = 0;
    virtual bool usingContextualMenu() const = 0;

    // The container the view shows.
    virtual Node* parent() const { return nullptr; }
    virtual void setParent(Node* note) {}
    virtual LayoutInfo* infoFor(Node const* note) const { return nullptr; }
    virtual KlxMap* mapView() const { return nullptr; }
    virtual MapCoordinator* coordinator() const { return nullptr; }
    virtual std::shared_ptr<platform::UndoManager> undoManager() const { return nullptr; }
    virtual bool ignoreMouseDuringPopover() const { return false; }
    virtual void setLinkBrowser(LinkBrowser* browser) {}
    virtual LinkBrowser* linkBrowser() const { return nullptr; }
    virtual void willCut(NodeVector const& notes) {}
    virtual void focusOn(Node* note) {}
    virtual void previousAdornment(Node* note) {}
    virtual void nextAdornment(Node* note) {}
    virtual void smartQuotesHaveChanged() {}
    virtual void viewStateHasChanged() {}
    virtual void select(Node* note) {}
    virtual void clearSelection() {}
    virtual bool isUnitTest(CommandSender const* sender) const;
    virtual void performDeletion(NodeVector const& notes) {}
    virtual double margin() const { return 0; }
    // What the note-making edits tell of the notes they make (the view's controller, which
    // shows the note and opens its name); none tells no one.
    virtual std::shared_ptr<KlxActor> mapViewController() const { return nullptr; }
    // The expanded notes are kept in the view state; by default the map view's controller is told.
    virtual void updateExpansionState();
    // Opens a text window for the note beside the map view, cascaded from the point, and
    // answers the point the next window cascades from. Without text windows none opens.
    virtual SPoint openTextWindow(Node* note, SPoint const& cascadeFrom) { return cascadeFrom; }
    // The maker of the document's built-in export templates; none without exporters.
    virtual std::unique_ptr<TemplateMaker> builtInTemplates() const { return nullptr; }
    // The note under the last contextual-menu click; none off the notes.
    virtual Node* menuClickNote() const { return nullptr; }
    // The link last chosen for the link browser.
    virtual LinkInfo* currentLink() const { return nullptr; }
    virtual void setCurrentLink(LinkInfo* link) {}
    // Clicks on the view are ignored until the pop-over just opened closes.
    virtual void ignoreClicksDuringPopover() {}
    // Without panels or an exporting document the commands that need them open nothing.
    virtual MapPanels* panels() const { return nullptr; }
    virtual ExportingDocument* exportingDocument() const { return nullptr; }
};

}  // namespace weft
