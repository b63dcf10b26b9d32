/*
 * Holds the state of the veil: its message, its pop-up and the note the pop-up acts on. The
 * controller picks one of hide, shade or needsTemplate for each selection, and a choice in the
 * pop-up changes the note and sends it back through the controller's updateFor.
 */
#include "textpane/HTMLViewShader.h"

#include <libintl.h>

#include "actions/undo/UndoableAttributeBundle.h"
#include "model/changes/StChanges.h"
#include "model/collections/NodeVector.h"
#include "model/nodes/NodeFacade.h"
#include "textpane/HTMLViewController.h"

namespace weft {

HTMLViewShader::HTMLViewShader(std::weak_ptr<HTMLViewController> controller,
                               std::shared_ptr<platform::UndoManager> undo)
    : controller_(std::move(controller)), undo_(std::move(undo)) {}

void HTMLViewShader::hide() {
    // With no chosen note, a late changeTemplate does nothing.
    chosenNode_ = nullptr;
    shown_ = false;
}

void HTMLViewShader::shade(std::size_t count) {
    shown_ = true;
    chosenNode_ = nullptr;
    message_ = count != 0 ? std::to_string(count) + " " + gettext("selected notes")
                          : gettext("HTML: No selected note");
    templateButtonShown_ = false;
}

void HTMLViewShader::needsTemplate(Node* note, std::vector<std::string> const& templateNames) {
    shown_ = true;
    // "none" stays untranslated because changeTemplate compares the chosen title with that very
    // word.
    templateItems_ = {gettext("Choose export template…"), "none"};
    templateItems_.insert(templateItems_.end(), templateNames.begin(), templateNames.end());
    templateButtonShown_ = true;
    chosenNode_ = note;
    if (note == nullptr)
        message_ = "---";
    else if (templateNames.empty())
        message_ = gettext("This document has no HTML Export Templates.");
    else
        message_ = gettext("This note has no HTML Export Template. Would you like to select one?");
}

void HTMLViewShader::changeTemplate(std::string const& title) {
    Node* note = chosenNode_;
    if (note == nullptr) return;
    {
        // The batch ends with this block, before the controller looks at the note again.
        StChanges batch(note);
        std::string const value = title == "none" ? std::string() : title;
        // Undo is registered while the note still holds its old template.
        UndoableAttribute::UndoFor(NodeVector(note), undo_, "HTMLExportTemplate", gettext("Change Template"));
        NodeFacade(note).Set("HTMLExportTemplate", value);
    }
    // The controller owns this veil, so it is held weakly to avoid a cycle.
    if (auto controller = controller_.lock()) controller->updateFor(NodeVector(note));
}

// The text keeps 10 points clear at each side.
double HTMLViewShader::MessageFontSize(double width) {
    // A width of 220 leaves 200 for the text and gives size 15; a width of 119 leaves 99 and gives
    // 0.
    double const text = width - 20;
    if (text < 100) return 0;
    if (text < 200) return 12;
    if (text < 300) return 15;
    return 18;
}

}  // namespace weft
