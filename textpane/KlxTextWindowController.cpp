/*
 * Runs a window tied to one note: Make or Reopen builds the controller, and finishMaking loads the
 * note and enters the window in the document, the note's views and the registry. On activation the
 * note is loaded again and the saved selection put back; on deactivation the selection is saved
 * and the map is asked to refresh its text pane if the note is selected. closing undoes the
 * registrations, and willDelete closes the window when its note goes. The key-attribute methods
 * edit the note's semicolon-separated KeyAttributes text.
 */
#include "textpane/KlxTextWindowController.h"

#include <libintl.h>

#include <algorithm>

#include "actions/undo/UndoableAttributeBundle.h"
#include "model/document/DocumentObject.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/document/NodeIndex.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "platform/Log.h"
#include "textpane/TextPaneMap.h"
#include "textpane/TextPaneWidgets.h"
#include "views/controls/ChangeableWindow.h"
#include "views/framework/ChangeableView.h"

namespace weft {

namespace {

// "A;B" gives two names and the empty text gives none, while "A;" gives "A" and an empty name. The
// last piece ends at text.size(), which puts start one past it and ends the loop.
std::vector<std::string> Split(std::string const& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        std::size_t const end = std::min(text.find(';', start), text.size());
        names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::string Join(std::vector<std::string> const& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ";" : "") + names[i];
    return text;
}

}  // namespace

std::shared_ptr<KlxTextWindowController> KlxTextWindowController::Make(Node* note, Parts parts,
                                                                       ChangeableWindow* window,
                                                                       TextWindowRegistry* registry) {
    if (note == nullptr) return nullptr;
    auto made = std::make_shared<KlxTextWindowController>(note, std::move(parts), window, registry);
    // finishMaking calls shared_from_this, which needs a shared_ptr that already owns the object,
    // so it cannot run from the constructor.
    made->finishMaking();
    return made;
}

// A null document is treated like a missing note: both log the warning and return null.
Node* KlxTextWindowController::RecordedNote(Hypertext* document, UtilityWindowRequest const& request) {
    Node* note = document != nullptr ? document->GetIndex()->Find(request.id) : nullptr;
    if (note == nullptr)
        platform::Log(platform::LogLevel::Warning,
                      "Unable to reopen text window: has its note been deleted?");
    return note;
}

std::shared_ptr<KlxTextWindowController> KlxTextWindowController::Reopen(Hypertext* document,
                                                                         UtilityWindowRequest const& request,
                                                                         Parts parts,
                                                                         ChangeableWindow* window,
                                                                         TextWindowRegistry* registry) {
    Node* note = RecordedNote(document, request);
    if (note == nullptr) return nullptr;
    auto made = Make(note, std::move(parts), window, registry);
    made->setWindowFrame(request.bounds);
    return made;
}

KlxTextWindowController::KlxTextWindowController(Node* note, Parts parts, ChangeableWindow* window,
                                                 TextWindowRegistry* registry)
    : TextPaneController(std::move(parts)), note_(note), window_(window), registry_(registry) {}

KlxTextWindowController::~KlxTextWindowController() = default;

void KlxTextWindowController::finishMaking() {
    // The base class creates the listener and the helpers that reload goes on to use, so it has to
    // run first.
    TextPaneController::finishMaking();
    savedSelectedRange_ = {0, 0};
    // The view wrapper must exist before addWindowToDocument, which registers it with the note
    // and, by its presence, lets closing know there is something to undo.
    changeable_ = std::make_shared<ChangeableView>(
        std::static_pointer_cast<KlxTextWindowController>(shared_from_this()));
    if (window_) window_->setChangeable(changeable_);
    reload();
    addWindowToDocument();
    if (window_) window_->setTitle(NodeFacade(note_).DisplayName());
}

void KlxTextWindowController::reload() {
    forgetNote();
    // A vector holding just this note passes updateFor's test for exactly one note, whatever the
    // map has selected.
    updateFor(NodeVector(note_));
}

void KlxTextWindowController::setWindowFrame(SRect const& frame) {
    if (window_) window_->setFrame(frame);
}

// Reloading comes first because it can put the caret at 0 and change the text's length. The saved
// range is then trimmed to the new text: {8, 5} becomes {8, 2} when the length is 10, and {5, 0}
// when it is 5.
void KlxTextWindowController::activate() {
    reload();
    std::size_t const length = textView()->length();
    std::size_t const start = std::min(savedSelectedRange_.location, length);
    std::size_t const end = std::min(savedSelectedRange_.end(), length);
    savedSelectedRange_ = {start, end - start};
    textView()->setSelectedRange(savedSelectedRange_);
    if (widgets()) widgets()->scrollSelectionIntoView();
}

// A window reopened with its document has no map to refresh.
void KlxTextWindowController::deactivate() {
    // This is the window's own field; the base class's willActivate saves into a separate one of
    // the same name.
    savedSelectedRange_ = textView()->selectionRange();
    if (note_->IsSelected())
        if (auto map = mapView()) map->perform("updateTextPane");
}

// changeable_ doubles as the sign that the window is registered. Removal resets it, so a second
// call does nothing.
void KlxTextWindowController::closing() {
    if (changeable_) removeWindowFromDocument();
}

void KlxTextWindowController::addWindowToDocument() {
    HypertextFacade facade(note_);
    if (auto document = facade.GetDocument()) document->AddUtilityWindow(note_, window_);
    facade.AddView(changeable_);
    if (registry_)
        registry_->AddTextWindow(std::static_pointer_cast<KlxTextWindowController>(shared_from_this()));
}

void KlxTextWindowController::removeWindowFromDocument() {
    HypertextFacade facade(note_);
    if (auto document = facade.GetDocument()) document->RemoveUtilityWindow(note_, window_);
    // RemoveView identifies the view by its raw pointer, so it has to come before the reset.
    facade.RemoveView(changeable_.get());
    changeable_.reset();
    if (registry_) registry_->RemoveTextWindow(this);
}

// The notice can concern other notes too; only the pointer is compared, and the deleted note is
// not read.
void KlxTextWindowController::willDelete(Node const* note) {
    if (note == note_ && window_) window_->close();
}

std::vector<std::string> KlxTextWindowController::attributes() const {
    return Split(NodeFacade(note_).GetString("KeyAttributes"));
}

// The row is turned into a name and every entry with that name goes: row 0 of "A;B;A" leaves "B".
void KlxTextWindowController::deleteKeyAttribute(std::int64_t row) {
    std::vector<std::string> names = attributes();
    std::string const name = row >= 0 && row < static_cast<std::int64_t>(names.size()) ? names[row] : "";
    std::erase(names, name);
    // The undo step is recorded while the note still holds the old list, before Set replaces it.
    UndoableAttribute::UndoFor(NodeVector(note_), undoManager(), "KeyAttributes",
                               gettext("Delete Key Attribute"));
    NodeFacade(note_).Set("KeyAttributes", Join(names));
    attributesHaveChanged();
}

// Despite its name this is a toggle: it writes the opposite of the current value, which is why the
// menu title below switches between Show and Hide.
void KlxTextWindowController::hideKeyAttributes() {
    NodeFacade facade(note_);
    facade.SetBoolean("HideKeyAttributes", !facade.GetBoolean("HideKeyAttributes"));
    attributesHaveChanged();
}

MenuItemState KlxTextWindowController::validateWindowMenuItem(std::string_view selector) const {
    if (selector == "hideKeyAttributes:") {
        NodeFacade facade(note_);
        // Without key attributes there is nothing to show or hide, so the item is disabled before
        // its title is chosen.
        if (facade.GetString("KeyAttributes").empty()) return {false, gettext("No Key Attributes"), false};
        return {true,
                facade.GetBoolean("HideKeyAttributes") ? gettext("Show Key Attributes")
                                                       : gettext("Hide Key Attributes"),
                false};
    }
    if (selector == "toggleRuler:") return {true, rulerIsVisible() ? "Hide Ruler" : "Show Ruler", false};
    return validateMenuItem(selector);
}

}  // namespace weft
