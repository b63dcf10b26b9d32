/*
 * Turns keys, mouse presses and wheel turns into commands, selections, drags and scrolling.
 * keyDown() tries its rules in a fixed order, from Tab down to type-ahead, and leaves the rest to
 * Responder. A press picks one gesture (link widget, treemap selection, new note, marquee or
 * background scroll), and mouseDragged() and mouseUp() ask the helpers which one is under way.
 * Background drags and the wheel share the drag-scrolling flag, which mouseUp() or the settling
 * timer clears.
 */
#include <unicode/uchar.h>

#include <cctype>

#include "actions/undo/UndoableSelection.h"
#include "controllers/KlxMapViewController.h"
#include "controllers/MapCoordinator.h"
#include "controllers/MapTypeahead.h"
#include "controllers/commands/CommandSender.h"
#include "controllers/commands/KeyCommands.h"
#include "formats/settings/NodeSettings.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"

// The view's keys, background clicks and wheel.

namespace weft {

// Keys.

namespace {

// Only characters below 0x80 reach isalnum(), which is undefined for ints beyond the range of
// unsigned char; ICU judges the rest. So 'é' and '7' are typeable, and '-' is not.
bool Typeable(char32_t c) {
    return c == U' ' ||
           (c < 0x80 ? std::isalnum(static_cast<int>(c)) != 0 : u_isalnum(static_cast<UChar32>(c)));
}

}  // namespace

bool KlxMapViewController::keyDown(KeyEvent const& event) {
    std::u32string const& characters = event.characters;
    // front() below needs at least one character.
    if (characters.empty()) return Responder::keyDown(event);
    char32_t const c = characters.front();
    Modifiers const& held = event.held;
    // Tab is used up whatever keys are held, even Option without a text pane. Control is tested
    // first, so Control with Option acts as Control alone.
    if (characters == U"\t") {
        if (held.control && held.shift)
            perform(KeyCommands::kPreviousTab);
        else if (held.control)
            perform(KeyCommands::kNextTab);
        else if (held.option) {
            if (textPane_ != nullptr) textPane_->switchToTextPane();
        } else
            perform(KeyCommands::kIndent);
        return true;
    }
    // The controller itself is the sender of the extending and paging keys.
    CommandSender const self{.title = "", .tag = 0, .isTest = isTest_};
    // Other keys held with Shift fall out of the switch to the rules below, so a capital letter
    // still reaches type-ahead.
    if (held.shift) {
        switch (c) {
            case keys::kPageDown:
                perform(KeyCommands::kMoveToEnd, &self);
                return true;
            case keys::kPageUp:
                perform(KeyCommands::kMoveToStart, &self);
                return true;
            case keys::kDownArrow:
                perform(KeyCommands::kExtendDown, &self);
                return true;
            case keys::kUpArrow:
                perform(KeyCommands::kExtendUp, &self);
                return true;
            default:
                break;
        }
    }
    if (characters == U"\r") {
        if (textPane_ != nullptr && textPane_->isReading())
            perform(KeyCommands::kNavigateForward);
        else
            createNewNote(event);
        return true;
    }
    if (c == keys::kEnter && !held.command) {
        // With no shown note the action is -1, which matches neither case. The key is used up
        // whatever the setting: 0 edits the name, 1 opens the inspector if an opener was given,
        // and other values do nothing.
        int const action = parent() != nullptr ? NodeSettings(parent()).EnterKeyAction() : -1;
        if (action == 0)
            perform(KeyCommands::kEditName);
        else if (action == 1 && openInspector_)
            openInspector_("action");
        return true;
    }
    // Outdenting has a character of its own, kBackTab, so Shift is not consulted here.
    if (c == keys::kForwardDelete || c == keys::kDelete || c == keys::kBackTab) {
        CommandSender const key{.title = "", .tag = 0, .isTest = isTest_};
        perform(c == keys::kForwardDelete ? KeyCommands::kDeleteForward
                : c == keys::kDelete      ? KeyCommands::kDelete
                                          : KeyCommands::kOutdent,
                &key);
        return true;
    }
    // Command and Option keep a character out of type-ahead. A space is offered to the typer
    // first, so that it can join a prefix; only one the typer declines, or never sees, moves on to
    // the text pane.
    if (!held.command && !held.option && Typeable(c) && typer_ != nullptr && typer_->keyDown(c)) return true;
    if (characters == U" ") {
        if (textPane_ != nullptr) textPane_->switchToTextPane();
        return true;
    }
    return Responder::keyDown(event);
}

// Type-ahead.

void KlxMapViewController::showTypeahead() {
    if (coordinator_ != nullptr && typer_ != nullptr) coordinator_->tell(typer_->stringValue());
}

void KlxMapViewController::doTypeahead() {
    KlxMap* map = mapView();
    if (map == nullptr || typer_ == nullptr) return;
    // The qualified name is needed to reach the free function: inside the class the plain name
    // finds this method, which takes no arguments.
    weft::doTypeahead(typer_->stringValue(), *map, [this](Node* note) { select(note); });
}

void KlxMapViewController::flagsChanged(Modifiers const& held) {
    if (mapCursor_ != nullptr) mapCursor_->flagsChanged(held, mapView());
}

// The pointer.

SPoint KlxMapViewController::mapPointFor(SPoint const& viewPoint) const {
    KlxMap* map = mapView();
    MapGeometry const* geometry = map != nullptr ? map->geometry() : nullptr;
    // The fallback is (0, 0), the point that the note creator's actionForPoint() reads as a
    // request to place the note by the selection.
    return geometry != nullptr ? geometry->mapPointFor(viewPoint) : SPoint(0, 0);
}

bool KlxMapViewController::mouseDown(MouseEvent const& event) {
    if (ignoreClicks_) return true;
    KlxMap* map = mapView();
    if (map == nullptr) return false;
    // Recorded before a gesture is chosen, so a press on a link updates it too.
    menuPos_ = mapPointFor(event.point);
    // A link under the pointer goes before the other gestures. If the tracker is still tracking
    // afterwards, mouseDragged() and mouseUp() hand it their events before they look at anything
    // else.
    if (LinkInfo* link = map->linkClicked(event.point)) {
        map->stopAnimation();
        linkWidgetTracker_->trackLinkWidgets(link, *linkWidgets_);
        map->startAnimation();
        return true;
    }
    // Started even for a press that becomes a marquee or a treemap selection, since mouseUp()
    // measures dragDistance() from here to tell a click from a drag.
    if (dragPolicy_ != nullptr) dragPolicy_->startDrag(event.point);
    if (coordinator_ != nullptr) coordinator_->hideHoverExpression();
    if (map->isTreemap()) {
        treemapMouseDown(event);
        return true;
    }
    // Without Option, the first press of a double click comes through the last branch as a
    // background drag; the second makes the note and does not turn drag scrolling on.
    if (event.clickCount == 2) {
        perform(KeyCommands::kCreateNote);
    } else if (event.held.option) {
        if (marquee_ != nullptr) marquee_->startAt(event, map);
    } else {
        setDragScrolling(true);
    }
    map->resetCursorRects();
    return true;
}

// Needs a live view, which mouseDown() has checked; it is not tested again here. Shift wins over
// Command when both are held.
void KlxMapViewController::treemapMouseDown(MouseEvent const& event) {
    KlxMap* map = mapView();
    LayoutInfo* item = map->itemAt(event.point);
    if (item == nullptr) return;
    if (event.held.shift)
        map->rangeSelect(item->GetNode());
    else if (event.held.command)
        item->Select(true);
    else
        item->Select();
    // The item is selected before it becomes the shown note. This uses setParent() and not
    // focusOn(), so no undo step is registered here.
    if (event.clickCount == 2) setParent(item->GetNode());
}

bool KlxMapViewController::mouseDragged(MouseEvent const& event) {
    if (linkWidgetTracker_->tracking()) {
        linkWidgetTracker_->mouseDragged(event.point);
        return true;
    }
    KlxMap* map = mapView();
    if (map == nullptr) return false;
    if (marquee_ != nullptr) marquee_->mouseDragged(event, map);
    // The marquee has just seen the event, so active() is up to date. Only without an active
    // marquee does the pointer scroll the view.
    if ((marquee_ == nullptr || !marquee_->active()) && dragPolicy_ != nullptr)
        map->doAutoscroll(dragPolicy_->drag(event.point, map));
    return true;
}

bool KlxMapViewController::mouseUp(MouseEvent const& event) {
    if (linkWidgetTracker_->tracking()) {
        linkWidgetTracker_->mouseUp(event.point);
        return true;
    }
    KlxMap* map = mapView();
    if (map == nullptr) return false;
    if (marquee_ != nullptr) marquee_->mouseUp(event, map);
    menuPos_ = mapPointFor(event.point);
    bool const scrolling = dragScrolling();
    bool const click = dragPolicy_ != nullptr && dragPolicy_->dragDistance(event.point) < kClickDistance;
    // A release counts as a background click when the pointer stayed within kClickDistance and
    // drag scrolling was on. A marquee press does not set that flag, so its release does not wipe
    // out what the marquee selected.
    if (!event.held.shift && !event.held.command && click && scrolling) {
        selectUndoably(NodeVector());
        map->clearSelection();
    }
    // Holds to the end of the method, so it covers the redraw below. It needs its name: an unnamed
    // temporary would end at once.
    StAnimationDuration const immediate(0);
    if (scrolling) {
        map->redraw();
        setDragScrolling(false);
        map->resetCursorRects();
    }
    return true;
}

bool KlxMapViewController::scrollWheel(ScrollEvent const&) {
    // Each turn moves the deadline on, but one timer at most is pending. With a settling time S
    // and turns at 0 and 0.6 S, the timer fires at S, finds 0.6 S left and is set again for that
    // long.
    scrollDeadline_ = services_.clock ? services_.clock->now() + kScrollSettle : 0;
    if (!scrollTimerPending_) scheduleScrollTimer(kScrollSettle);
    setDragScrolling(true);
    if (coordinator_ != nullptr) coordinator_->hideHoverExpression();
    // Reported as not handled, since this only notes that scrolling is going on and does not move
    // the view.
    return false;
}

void KlxMapViewController::scheduleScrollTimer(double seconds) {
    if (!services_.clock) return;
    scrollTimerPending_ = true;
    // The weak hold makes a timer that outlives the controller do nothing.
    services_.clock->schedule(seconds, [alive = std::weak_ptr(alive_)] {
        if (auto self = alive.lock()) (*self)->scrollTimerFired();
    });
}

void KlxMapViewController::scrollTimerFired() {
    // A later wheel event moved the deadline on: wait for the rest.
    double const left = scrollDeadline_ - services_.clock->now();
    // scrollTimerPending_ stays true meanwhile, so further wheel turns start no second timer.
    if (left > 0) {
        scheduleScrollTimer(left);
        return;
    }
    scrollTimerPending_ = false;
    setDragScrolling(false);
    // Only the links wait while the view scrolls. Its items drew as it went: redrawing each of
    // them painted the whole view afresh after every turn of the wheel.
    if (KlxMap* map = mapView()) map->setNeedsDisplay();
}

}  // namespace weft
