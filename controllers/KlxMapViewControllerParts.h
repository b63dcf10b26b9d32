#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/graphics/SPoint.h"
#include "views/map/MapEvents.h"
#include "views/map/MapParts.h"

namespace weft {

namespace platform {
class UndoManager;
}

class DC;
class KlxActor;
class KlxMap;
class LAction;
class MapCoordinator;
class LinkRecord;
class LinkRequester;
class MapPanels;
class Tellable;
struct DropData;

// The helpers a view's controller drives, each as the controller needs it. The window side
// gives the real ones (the type-ahead's `Typer`, the `SelectionMarquee`, the `KlxMapCursor`,
// the `KlxMapDrag` policy, the text tabs, the `KlxMapViewNoteCreator`); tests give fakes.

// Collects typed characters into a prefix that selects the note it names.
class MapTyper {
public:
    virtual ~MapTyper() = default;
    // True when the character joined the prefix and the key is used up.
    virtual bool keyDown(char32_t character) = 0;
    // Forgets the prefix and stops its timers.
    virtual void clear() = 0;
    // The prefix typed so far, shown and matched by the target.
    virtual std::string const& stringValue() const = 0;
    virtual void setTellable(Tellable* target) = 0;
};

// The rubber band that selects the notes it encloses.
class MapMarquee {
public:
    virtual ~MapMarquee() = default;
    virtual void startAt(MouseEvent const& event, KlxMap* map) = 0;
    virtual void mouseDragged(MouseEvent const& event, KlxMap* map) = 0;
    virtual void mouseUp(MouseEvent const& event, KlxMap* map) = 0;
    virtual bool active() const = 0;
    virtual void draw(DC& dc) = 0;
};

// Chooses the pointer's cursor over the view.
class MapCursorChooser {
public:
    virtual ~MapCursorChooser() = default;
    virtual void flagsChanged(Modifiers const& held, KlxMap* map) = 0;
    virtual std::string chosenCursor(bool dragScrolling) const = 0;
};

// The state of drags on the view: the note dragged, where a background drag started, and
// whether the view scrolls with the pointer; drops arriving from elsewhere.
class MapDragPolicy {
public:
    virtual ~MapDragPolicy() = default;
    virtual void startDrag(SPoint const& viewPoint) = 0;
    // The scroll position that follows the pointer.
    virtual SPoint drag(SPoint const& viewPoint, KlxMap* map) = 0;
    // How far the pointer moved since the drag started.
    virtual double dragDistance(SPoint const& viewPoint) const = 0;
    virtual bool dragScrolling() const = 0;
    virtual void setDragScrolling(bool flag) = 0;
    virtual Node* dragging() const = 0;
    virtual void setDragging(Node* note) = 0;
    virtual int draggingEntered(DropData const& drop) = 0;
    virtual bool performDragOperation(DropData const& drop) = 0;
    virtual void concludeDragOperation(DropData const& drop) = 0;
    virtual void draggingExited() = 0;
};

// The text pane beside the view, as far as the view's keys reach it.
class MapTextPane {
public:
    virtual ~MapTextPane() = default;
    // The text pane takes the keys.
    virtual void switchToTextPane() = 0;
    // True while the pane shows the reading view, where Return follows the default link.
    virtual bool isReading() const = 0;
    virtual void attributesHaveChanged() = 0;
};

// The view's command helper, told of each note made so that the view shows, selects and
// scrolls to it.
class MapCommandHelper {
public:
    virtual ~MapCommandHelper() = default;
    virtual void didCreate(Node* note) = 0;
};

// What the note creator is given to choose a new note's container and place.
struct NoteCreatorRequest {
    bool isMap = false;
    Node* selected = nullptr;
    Node* viewParent = nullptr;
    std::shared_ptr<KlxActor> actor;
    // The keys held with Return: Shift, Option and Control choose where the note goes.
    Modifiers held;
};
// Builds the edit that makes the new note; none when the chosen container takes no children.
using NoteCreator = std::function<std::unique_ptr<LAction>(NoteCreatorRequest const& request)>;

// Opens the link pop-over on a record dragged out to its destination; the requester makes or
// parks the link the pop-over finishes.
using LinkPopoverOpener =
    std::function<void(LinkRecord const& record, std::shared_ptr<LinkRequester> requester,
                       std::weak_ptr<platform::UndoManager> undo)>;

struct KlxMapViewControllerParts {
    MapServices services;
    std::unique_ptr<MapCoordinator> coordinator;
    std::unique_ptr<MapTyper> typer;
    std::unique_ptr<MapMarquee> marquee;
    std::unique_ptr<MapCursorChooser> mapCursor;
    std::unique_ptr<MapDragPolicy> dragPolicy;
    MapTextPane* textPane = nullptr;
    MapCommandHelper* commandHelper = nullptr;
    NoteCreator noteCreator;
    // Opens the shared inspector on the named pane.
    std::function<void(std::string const& pane)> openInspector;
    // The pop-over panels of other subsystems; without them panel commands open nothing.
    MapPanels* panels = nullptr;
    // Without it a link dragged to a note makes nothing.
    LinkPopoverOpener openLinkPopover;
    // Automated tests drive the controller: layouts never animate.
    bool isTest = false;
};

}  // namespace weft
