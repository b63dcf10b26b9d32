/*
 * Turns the settings of the explode controls into a preview and then into notes. forNote has to
 * come first, since without a note explode makes nothing. update loads the exploder and reads the
 * sample from it; explode runs update itself, so its pieces follow the controls it is given and
 * not an earlier preview. The new notes go into a fresh container placed beside the note's
 * existing children.
 */
#include "browsers/ExplodeController.h"

#include <libintl.h>

#include "actions/undo/UndoableCreate.h"
#include "foundation/text/Parser.h"
#include "model/attributes/BuiltInPrototypes.h"
#include "model/attributes/ChangeableSettings.h"
#include "model/attributes/DocumentSettings.h"
#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeText.h"
#include "platform/UndoManager.h"

namespace weft {

namespace {

constexpr char kDelimiterSetting[] = "ExplodeDelimiter";

// An empty text and one that fails to parse both give no action, and explode then makes the notes
// without running any.
std::shared_ptr<Action> ParsedAction(std::string const& text) {
    if (text.empty()) return nullptr;
    try {
        return Action::Create(text);
    } catch (...) {
        return nullptr;
    }
}

// "%ld of %ld notes" with the sample's place and the count.
std::string CountText(int sample, int count) {
    std::string text = gettext("%ld of %ld notes");
    // The placeholders are filled in order of appearance, the sample first, so a translation has
    // to keep that order: 2 and 5 give "2 of 5 notes".
    for (int number : {sample, count}) {
        std::size_t const at = text.find("%ld");
        if (at != std::string::npos) text.replace(at, 3, std::to_string(number));
    }
    return text;
}

}  // namespace

ExplodeController::ExplodeController(std::weak_ptr<platform::UndoManager> undoManager)
    : undoManager_(std::move(undoManager)) {}

void ExplodeController::forNote(Node* note) {
    note_ = NoteHandle(note);
    Hypertext* document = note != nullptr ? note->GetHypertext() : nullptr;
    DocumentSettings const* settings = document != nullptr ? document->GetPreferences() : nullptr;
    startingDelimiter_ = settings != nullptr ? settings->GetString(kDelimiterSetting) : std::string();
    exploder_.setDelimiter(startingDelimiter_);
}

ExplodeController::Sample ExplodeController::update(Controls const& controls) {
    Node* note = note_.Get();
    // Without a delimiter of its own the text is cut at newlines, and whatever was typed is
    // ignored.
    exploder_.setDelimiter(controls.atDelimiter ? Parser::EscapeCharacters(controls.delimiterText) : "\n");
    exploder_.setNode(note);
    exploder_.setDeleteDelimiter(controls.deleteDelimiter);
    exploder_.setRemoveTitle(controls.removeTitle);
    exploder_.setOmitText(controls.omitText);
    exploder_.setTitleType(controls.titleType);
    exploder_.setSampleIndex(controls.currentSample);

    Sample sample;
    sample.count = exploder_.count();
    // Samples are numbered from 0, so four pieces give a maximum of 3, while the text shown to the
    // user counts from 1.
    sample.stepperMaximum = sample.count - 1;
    sample.countText = CountText(controls.currentSample + 1, sample.count);
    sample.explodeEnabled = exploder_.isValid();
    sample.title = exploder_.sampleTitleString();
    // Styled text is asked for only when the note has some; otherwise the plain sample is wrapped,
    // so the caller handles one type.
    if (note != nullptr && NodeText(note).HasRTFD())
        sample.text = exploder_.sampleStyledText();
    else
        sample.text = platform::AttributedString(exploder_.sampleText());
    Hypertext* document = note != nullptr ? note->GetHypertext() : nullptr;
    if (ChangeableSettings* settings = document != nullptr ? document->GetChangeableSettings() : nullptr)
        settings->SetString(kDelimiterSetting, exploder_.delimiter());
    return sample;
}

Node* ExplodeController::explode(Controls const& controls, std::string const& actionText) {
    update(controls);
    Node* note = note_.Get();
    if (note == nullptr || !exploder_.isValid()) return nullptr;
    Hypertext* document = note->GetHypertext();
    // Lives until the function returns, so it spans the making of the container and of all its
    // pieces.
    StChanges batch(note);
    Node* last = note->YoungestSon();
    // The container goes half a unit to the right of the last child and level with it, or to the
    // origin when there is none: a right edge of 7 gives 7.5.
    double const x = last != nullptr ? NodePosition(last).RightEdge() + 0.5 : 0;
    double const y = last != nullptr ? last->GetDouble("Ypos") : 0;
    Node* container = NodeMaker(document).Make("exploded notes", note, last, x, y);
    if (container == nullptr) return nullptr;
    container->SetDouble("Width", 5);
    container->SetDouble("Height", 5);
    if (Node* prototype = BuiltInPrototypes(document).ForExplodedNotes()) container->SetPrototype(prototype);

    std::shared_ptr<Action> const action = ParsedAction(actionText);
    Node* previous = nullptr;
    double running = 0;
    int const count = exploder_.count();
    for (int i = 0; i < count; ++i) {
        std::string const title = exploder_.titleString(i);
        platform::AttributedString const text = exploder_.styledText(i);
        // A piece with neither title nor text makes no note and takes no space in the row.
        if (title.empty() && text.Empty()) continue;
        Node* made = NodeMaker(document).Make(title, container, previous, running, 0);
        previous = made;
        if (made == nullptr) continue;
        NodeText(made).SetText(text.Text());
        NodeText(made).SetRTFD(text);
        // The action runs after the text is set, so it can read it, and before the width is read
        // below, so a width it changes still counts. Each note gets fresh matches, so none carry
        // over from the one before.
        if (action != nullptr && action->IsValid(made)) {
            MatchList matches;
            action->Apply(made, matches);
        }
        // Pieces stand in one row with gaps of half a unit: with widths of 3 they start at 0, 3.5
        // and 7.
        running += made->GetDouble("Width") + 0.5;
    }
    // Set after the loop, so the pieces are created while the container does not yet carry this
    // text; they had the action applied directly above.
    if (!actionText.empty()) container->Set("OnAdd", actionText);
    // Only the container is registered, as the pieces lie inside it. When the manager is gone the
    // notes stay, without an undo entry.
    if (auto manager = undoManager_.lock()) UndoableCreate::UndoFor(NodeVector(container), manager, gettext("Explode"));
    return container;
}

}  // namespace weft
