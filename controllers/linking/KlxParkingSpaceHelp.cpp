/*
 * Keeps the state of a parking space's help pop-over and completes the parked link from a typed
 * path. Filling it for a space copies the held record, so later changes to the space do not alter
 * what is shown; typing then resolves the path against the document and enables the button.
 * Pressing the button puts the found note into the copy and passes it to the link pop-over through
 * the shell.
 */
#include "controllers/linking/KlxParkingSpaceHelp.h"

#include <libintl.h>

#include "controllers/linking/KlxParkingSpaceView.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/reading/HTPath.h"

namespace weft {

KlxParkingSpaceHelp::KlxParkingSpaceHelp(Shell& shell) : shell_(shell) {}

KlxParkingSpaceHelp::~KlxParkingSpaceHelp() = default;

bool KlxParkingSpaceHelp::documentValid() const {
    return hypertext_ != nullptr && !HypertextFacade(hypertext_).Invalid();
}

void KlxParkingSpaceHelp::forSpace(std::shared_ptr<KlxParkingSpaceView> space, Hypertext* document) {
    hypertext_ = document;
    LinkRecord const* held = space != nullptr ? space->link() : nullptr;
    link_ = held != nullptr ? std::make_unique<LinkRecord>(*held) : nullptr;
    parkingSpace_ = space;
    // The help text depends on link_, so it is chosen again once the new record is in place.
    if (isTextParkingSpace_) beTextParkingSpace();
    // With nothing parked there is nothing to finish, so the destination field and the button are
    // both hidden.
    fields_.destinationShown = fields_.linkButtonShown = link_ != nullptr;
    if (link_ == nullptr) {
        fields_.contents.clear();
        return;
    }
    if (link_->source != nullptr) {
        fields_.contents = std::string(gettext("link from:")) + " " + NodeFacade(link_->source).DisplayName();
        fields_.destinationEnabled = true;
    } else {
        fields_.contents = gettext("empty");
        fields_.destinationEnabled = false;
    }
    // The destination text survives from one space to the next, so the button is checked against
    // the new document rather than simply switched off.
    fields_.linkButtonEnabled = chosenDestination() != nullptr;
}

void KlxParkingSpaceHelp::beTextParkingSpace() {
    isTextParkingSpace_ = true;
    // The order matters: a record with a text span also passes the plain link test below.
    if (link_ != nullptr && link_->sourceLength > 0)
        fields_.help = gettext(
            "The parking space contains the selected note and selected text. Drag to make a text link.");
    else if (link_ != nullptr)
        fields_.help = gettext("The parking space contains the selected note. Drag to make a link.");
    else
        fields_.help = gettext(
            "The parking space is empty. To make a link, select the source (and perhaps some text) and then "
            "drag "
            "from the parking space to the destination.");
}

// The path is looked up afresh from the root at each call and no note is stored, so a note removed
// since the last keystroke is not returned from a stale pointer.
Node* KlxParkingSpaceHelp::chosenDestination() const {
    if (!documentValid() || fields_.destination.empty()) return nullptr;
    return HTPath::Get(hypertext_->Root(), fields_.destination);
}

void KlxParkingSpaceHelp::destinationChanged(std::string const& text) {
    fields_.destination = text;
    if (documentValid()) fields_.linkButtonEnabled = chosenDestination() != nullptr;
}

std::vector<std::string> KlxParkingSpaceHelp::completions(std::string const& partial) const {
    if (!documentValid()) return {};
    return HypertextFacade(hypertext_).NamesBeginningWith(partial);
}

void KlxParkingSpaceHelp::linkTo() {
    Node* destination = chosenDestination();
    // The destination is resolved again at the press, because the document may have changed since
    // the button was enabled.
    if (destination == nullptr || link_ == nullptr) return;
    link_->destination = destination;
    // The help closes before the link pop-over opens. The shell's close must leave this object
    // alive, as link_ and parkingSpace_ are read right after it.
    shell_.close();
    shell_.launchLinkPopover(*link_, parkingSpace_.lock());
}

}  // namespace weft
