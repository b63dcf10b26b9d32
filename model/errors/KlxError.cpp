/*
 * Builds error records from fixed messages and answers what the error list asks of them: the text
 * to show, whether they are still needed, and whether two of them tell the same problem. Factories
 * that take a text fill in the argument themselves; where another message has a "%@", the caller
 * supplies it through SetArgument.
 */
#include "model/errors/KlxError.h"

#include "model/nodes/Node.h"

namespace weft {

namespace {

std::shared_ptr<KlxError> WithArgument(std::shared_ptr<KlxError> error, std::string const& argument) {
    error->SetArgument(argument);
    return error;
}

}  // namespace

std::shared_ptr<KlxError> KlxError::TestError() {
    return Make(kTestError, "test error");
}

std::shared_ptr<KlxError> KlxError::AgentWithoutQuery() {
    return Make(kAgentWithoutQuery, "This agent has no query, or its query can\u2019t be understood.");
}

std::shared_ptr<KlxError> KlxError::URLRequestsUnknownNote(std::string const& what) {
    return WithArgument(
        Make(kURLRequestsUnknownNote, "Another program asked to show %@, but that doesn\u2019t exist.", true),
        what);
}

std::shared_ptr<KlxError> KlxError::UnparseableAgentAction() {
    return Make(kUnparseableAgentAction, "This agent\u2019s $AgentAction cannot be parsed: %@");
}

std::shared_ptr<KlxError> KlxError::UnparseableQuery() {
    return Make(kUnparseableQuery, "This note\u2019s $AgentQuery cannot be parsed: %@");
}

std::shared_ptr<KlxError> KlxError::UnparseableOnAddAction() {
    return Make(kUnparseableOnAddAction, "This note\u2019s $OnAdd cannot be parsed: %@");
}

std::shared_ptr<KlxError> KlxError::UnparseableDisplayExpression() {
    return Make(kUnparseableDisplayExpression, "This note\u2019s $DisplayExpression cannot be parsed: %@");
}

std::shared_ptr<KlxError> KlxError::AutoFetchError(std::string const& description) {
    return WithArgument(Make(kAutoFetchError, "AutoFetch couldn't retrieve a note: %@", true), description);
}

std::shared_ptr<KlxError> KlxError::GeocodeError(std::string const& description) {
    return WithArgument(Make(kGeocodeError, "Could not locate coordinates for address: %@", true),
                        description);
}

std::shared_ptr<KlxError> KlxError::GeocodeBadAddress() {
    return Make(kGeocodeBadAddress, "Couldn't find the address: %@", true);
}

std::shared_ptr<KlxError> KlxError::MissingTemplate() {
    return Make(kMissingTemplate, "Missing export template: %@");
}

std::shared_ptr<KlxError> KlxError::ReadProblem(std::string const& description) {
    return WithArgument(Make(kReadProblem, "%@"), description);
}

// Whether there was a note is noted now, while it lives. Later a null handle alone could not tell
// a record whose note was destroyed from one that never had a note.
void KlxError::SetNode(Node* note) {
    note_ = NoteHandle(note);
    hadNote_ = static_cast<bool>(note_);
}

// Only the first "%@" is replaced, and the argument is not searched in turn. "Missing export
// template: %@" with the argument "/T" gives "Missing export template: /T"; with no argument set,
// the mark stays in the text.
std::string KlxError::Text() const {
    if (!argument_) return message_;
    std::string text = message_;
    if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, *argument_);
    return text;
}

bool KlxError::NoLongerValid() const {
    Node* note = GetNode();
    return note != nullptr && note->IsHidden();
}

// A record without a test never counts as fixed, so a recheck keeps it unless its note is hidden
// or destroyed.
bool KlxError::HasBeenFixed() const {
    return hasBeenFixed_ && hasBeenFixed_(GetNode());
}

// Two records of one kind that never had notes are the same even when their arguments differ, read
// problems excepted. Where there were notes, both must still live and be one: a destroyed note
// gives null, which matches nothing, not even another orphan.
bool KlxError::SameAs(KlxError const& other) const {
    if (kind_ != other.kind_ || hadNote_ != other.hadNote_) return false;
    if (kind_ == kReadProblem) return Text() == other.Text();
    if (!hadNote_) return true;
    Node* note = GetNode();
    return note != nullptr && note == other.GetNode();
}

}  // namespace weft
