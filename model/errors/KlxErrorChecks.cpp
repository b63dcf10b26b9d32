/*
 * Settles for each check which notes it applies to, what counts as a fault, and when a posted
 * record has been put right. NeedsChecking sorts out notes by kind and text, Test does the parsing
 * or lookup where one is needed, and CreateError ties the record to its note with a test for later
 * rechecks. That test can run after the check object is gone, so it captures nothing and reads the
 * note's attributes afresh.
 */
#include "model/errors/KlxErrorChecks.h"

#include <optional>

#include "model/errors/ExportEligibility.h"
#include "model/errors/KlxError.h"
#include "model/expressions/Action.h"
#include "model/reading/HTPath.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeDefaults.h"

namespace weft {

namespace {

constexpr char kQuery[] = "AgentQuery";
constexpr char kAgentAction[] = "AgentAction";
constexpr char kOnAdd[] = "OnAdd";
constexpr char kDisplayExpression[] = "DisplayExpression";
constexpr char kTemplate[] = "HTMLExportTemplate";

std::string Text(Node const* note, char const* name) {
    return note->GetString(name);
}

bool Own(Node const* note, char const* name) {
    return NodeDefaults(note).HasImmediate(name);
}

std::shared_ptr<KlxError> About(std::shared_ptr<KlxError> error, Node* note, KlxError::FixedTest fixed) {
    error->SetNode(note);
    error->SetHasBeenFixed(std::move(fixed));
    return error;
}

// Why an expression fails for the note: none when it parses and can run there, else the
// parser's message, or the text itself when the parser left none.
std::optional<std::string> ExpressionFault(Node const* note, std::string const& text) {
    std::unique_ptr<AAValue> tree = Action::Parse(text, false);
    if (tree && tree->IsValid(note)) return std::nullopt;
    std::string const error = tree ? tree->Error() : std::string();
    // Callers first make sure that the text is not empty, so there is always something to show in
    // place of the message's "%@".
    return error.empty() ? text : error;
}

// Gives a plain yes or no without the parser's message, which is why the action checks post the
// whole action as the argument while the expression checks post the fault.
bool ActionRuns(Node const* note, std::string const& text) {
    return Action::Create(text)->IsValid(note);
}

// The comparison is exact: "none" stands for no template, while "None" is looked up as a path.
bool NoTemplate(std::string const& text) {
    return text.empty() || text == "none";
}

// The lookup starts at the root of the note's document, whichever note holds the text.
Node* TemplateNote(Node const* note, std::string const& text) {
    return HTPath::Get(HypertextFacade(note).Root(), text);
}

}  // namespace

// The whole fault is found here, so Test posts without looking further. An empty query belongs to
// this check and any other to the check for unparseable queries, so an agent cannot fail both in
// the same state.
bool KlxErrorCheckAgentsWithoutQueries::NeedsChecking() {
    Node* note = GetNode();
    return note->IsAgent() && Text(note, kQuery).empty() && !note->GetBoolean("IsPrototype");
}

std::shared_ptr<KlxError> KlxErrorCheckAgentsWithoutQueries::CreateError() {
    return About(KlxError::AgentWithoutQuery(), GetNode(),
                 [](Node* note) { return !Text(note, kQuery).empty(); });
}

bool KlxErrorCheckUnparseableQueries::NeedsChecking() {
    Node* note = GetNode();
    return (note->IsAgent() || note->IsAdornment()) && !Text(note, kQuery).empty();
}

void KlxErrorCheckUnparseableQueries::Test() {
    if (auto fault = ExpressionFault(GetNode(), Text(GetNode(), kQuery))) PostError(*fault);
}

std::shared_ptr<KlxError> KlxErrorCheckUnparseableQueries::CreateError() {
    // An emptied query ends this record. If the note is an agent and no prototype, the check for
    // missing queries then reports it under its own kind.
    return About(KlxError::UnparseableQuery(), GetNode(), [](Node* note) {
        std::string const query = Text(note, kQuery);
        return query.empty() || !ExpressionFault(note, query);
    });
}

bool KlxErrorCheckUnparseableAgentActions::NeedsChecking() {
    return GetNode()->IsAgent() && !Text(GetNode(), kAgentAction).empty();
}

void KlxErrorCheckUnparseableAgentActions::Test() {
    std::string const action = Text(GetNode(), kAgentAction);
    if (!ActionRuns(GetNode(), action)) PostError(action);
}

std::shared_ptr<KlxError> KlxErrorCheckUnparseableAgentActions::CreateError() {
    return About(KlxError::UnparseableAgentAction(), GetNode(), [](Node* note) {
        std::string const action = Text(note, kAgentAction);
        return action.empty() || ActionRuns(note, action);
    });
}

// Only a note's own action is checked.
bool KlxErrorCheckUnparseableOnAddActions::MayFind() {
    // When no note ever had an action of its own, NeedsChecking would turn each one away, so the
    // walk can be spared.
    return EverHeld(kOnAdd);
}

bool KlxErrorCheckUnparseableOnAddActions::NeedsChecking() {
    Node* note = GetNode();
    return !note->IsAlias() && !Text(note, kOnAdd).empty() && Own(note, kOnAdd);
}

void KlxErrorCheckUnparseableOnAddActions::Test() {
    std::string const action = Text(GetNode(), kOnAdd);
    if (!ActionRuns(GetNode(), action)) PostError(action);
}

std::shared_ptr<KlxError> KlxErrorCheckUnparseableOnAddActions::CreateError() {
    // Apart from the question of aliases, these are the conditions of NeedsChecking and Test
    // turned round, with the parse last. Without the Own clause, a note that gave up its own
    // action could keep its record because of a value the check itself would pass over.
    return About(KlxError::UnparseableOnAddAction(), GetNode(), [](Node* note) {
        std::string const action = Text(note, kOnAdd);
        return action.empty() || !Own(note, kOnAdd) || ActionRuns(note, action);
    });
}

bool KlxErrorCheckUnparseableDisplayExpression::MayFind() {
    return EverHeld(kDisplayExpression);
}

// Unlike the OnAdd check, this one does not leave out aliases: an alias with an expression of its
// own is checked as well.
bool KlxErrorCheckUnparseableDisplayExpression::NeedsChecking() {
    Node* note = GetNode();
    return !Text(note, kDisplayExpression).empty() && Own(note, kDisplayExpression);
}

void KlxErrorCheckUnparseableDisplayExpression::Test() {
    if (auto fault = ExpressionFault(GetNode(), Text(GetNode(), kDisplayExpression))) PostError(*fault);
}

std::shared_ptr<KlxError> KlxErrorCheckUnparseableDisplayExpression::CreateError() {
    return About(KlxError::UnparseableDisplayExpression(), GetNode(), [](Node* note) {
        std::string const expression = Text(note, kDisplayExpression);
        return expression.empty() || !Own(note, kDisplayExpression) || !ExpressionFault(note, expression);
    });
}

bool KlxErrorCheckMissingTemplates::MayFind() {
    return EverHeld(kTemplate);
}

// Runs once before the walk, so NeedsChecking can compare each note with the root's template
// without reading it again. With no root the default stays empty, which leaves out only what
// NoTemplate leaves out anyway.
void KlxErrorCheckMissingTemplates::Prepare() {
    if (Node* root = HypertextFacade(GetHypertext()).Root()) defaultTemplate_ = Text(root, kTemplate);
}

// If the root's template is "/T", a note whose own value is "/T" or "none" is passed over and one
// with "/U" is tested. The root's own value equals the default, so the root is passed over too.
bool KlxErrorCheckMissingTemplates::NeedsChecking() {
    Node* note = GetNode();
    if (!ExportEligibility::Installed().WillBeExported(note) || !Own(note, kTemplate)) return false;
    std::string const path = Text(note, kTemplate);
    return path != defaultTemplate_ && !NoTemplate(path);
}

void KlxErrorCheckMissingTemplates::Test() {
    std::string const path = Text(GetNode(), kTemplate);
    if (TemplateNote(GetNode(), path) == nullptr) PostError(path);
}

std::shared_ptr<KlxError> KlxErrorCheckMissingTemplates::CreateError() {
    // This asks whether the note can be exported at all, not whether the next export will write
    // it, so the record stays when only the latter changes. While no exporter is installed the
    // answer is no, and the problem counts as gone.
    return About(KlxError::MissingTemplate(), GetNode(), [](Node* note) {
        std::string const path = Text(note, kTemplate);
        return !ExportEligibility::Installed().CanBeExported(note) || NoTemplate(path) ||
               TemplateNote(note, path) != nullptr;
    });
}

}  // namespace weft
