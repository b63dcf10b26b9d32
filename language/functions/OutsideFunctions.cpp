/*
 * Lets expressions reach beyond the document: shell commands, exported text, speech, sounds,
 * notifications and status posts. Speak, play, notify and twitter act only when side effects are
 * allowed and Trusted accepts the note's document, in that order. Shell commands also stop when
 * side effects are barred, but hand the document to Shell::Run instead of asking Trusted here. The
 * work itself is done by the installed services, and this code prepares their arguments and shapes
 * the answers.
 */
#include "language/functions/OutsideFunctions.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sstream>

#include "foundation/text/Parser.h"
#include "language/services/NoteExporter.h"
#include "language/services/Notifier.h"
#include "language/services/SoundPlayer.h"
#include "language/services/Speak.h"
#include "language/services/StatusPoster.h"
#include "language/shell/RefusedCommands.h"
#include "language/shell/Shell.h"
#include "model/attributes/AttributeType.h"
#include "model/document/Hypertext.h"
#include "model/expressions/StNoSideEffects.h"
#include "model/nodes/Node.h"
#include "model/reading/HTPath.h"
#include "model/values/WholeNumber.h"

namespace weft {

namespace {

Hypertext const* DocumentOf(Node const* note) {
    return note != nullptr ? note->GetHypertext() : nullptr;
}

// Whether the note's document may run the command; a refusal is told, so the user can be
// asked to trust the document.
bool Trusted(Node const* note, std::string const& command) {
    // A note without a document is refused like one whose document is not trusted, and the refusal
    // is then told with a null document.
    Hypertext const* document = DocumentOf(note);
    if (document != nullptr && document->IsTrusted()) return true;
    RefusedCommands::Tell(document, command);
    return false;
}

// Each call starts its own process, so one shell serves every thread.
Shell& CommandShell() {
    // The language guarantees that a local static is constructed once, even when several threads
    // arrive here together.
    static Shell shell;
    return shell;
}

// The whole seconds from now until the date, truncated toward zero and held within range;
// "never" and a date in the past give 0, at once.
std::chrono::seconds DelayUntil(STime const& date) {
    if (date.IsNever()) return std::chrono::seconds(0);
    // A date 90.7 seconds ahead gives 90, and one 45 seconds ago gives -45, which is raised to 0.
    return std::chrono::seconds(std::max(0, WholeNumber<std::int32_t>(date.SecondsSince(STime::Now()))));
}

}  // namespace

std::string AAShellValue::Value(Node const* note, MatchList& matches) {
    AAValue* command = GetArgument();
    if (command == nullptr) return kFalse;
    std::string const commandText = command->Value(note, matches);
    // The command has been evaluated by this point even when side effects are barred; only running
    // it is prevented.
    if (commandText.empty() || StNoSideEffects::Active()) return kFalse;
    std::ostringstream out;
    if (input_) {
        // The folder is the argument chained after the input, so it can be given only together
        // with an input. Without one the command gets "~".
        AAValue* folder = input_->GetNextArgument();
        std::string const directory = folder != nullptr ? folder->Value(note, matches) : "~";
        std::string const input = HandleSpecialCharacters(input_->Value(note, matches));
        CommandShell().Run(DocumentOf(note), commandText, input, directory, out);
    } else {
        CommandShell().Run(DocumentOf(note), commandText, out);
    }
    std::string answer = out.str();
    // Line breaks in the answer are carriage returns, the reverse of what HandleSpecialCharacters
    // does to the input. Output of two lines "a" and "b" comes back with a carriage return after
    // each.
    std::replace(answer.begin(), answer.end(), '\n', '\r');
    return answer;
}

int AAShellValue::ResultType(Node const*, MatchList&) const {
    return AttributeType::kString;
}

std::string AAShellValue::HandleSpecialCharacters(std::string const& text) const {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if (c == '\r') {
            result += '\n';
        } else if (c == '\\' && i + 1 < text.size()) {
            // Advancing past the escaped character keeps it from being read again: \\n gives a
            // backslash and the letter n, not a newline.
            char const next = text[++i];
            switch (next) {
                case 't':
                    result += '\t';
                    break;
                case 'r':
                    // An escaped carriage return stays one, unlike a literal one, which the first
                    // branch turns into a newline.
                    result += '\r';
                    break;
                case 'n':
                    result += '\n';
                    break;
                default:
                    result += next;
                    break;
            }
        } else {
            result += c;
        }
    }
    return result;
}

std::string AAExport::Value(Node const* note, MatchList& matches) {
    AAValue* notePath = GetArgument();
    AAValue* templatePath = notePath != nullptr ? notePath->GetNextArgument() : nullptr;
    if (note == nullptr || templatePath == nullptr) return kFalse;
    // Both paths are resolved from the context note, the exported one through HTExportPath and the
    // template through HTPath. If either finds no note the answer is kFalse and the exporter is
    // not called.
    Node const* exported = HTExportPath(notePath->Value(note, matches)).Get(note);
    if (exported == nullptr) return kFalse;
    Node const* templateNote = HTPath::Get(note, templatePath->Value(note, matches));
    if (templateNote == nullptr) return kFalse;
    return Parser::Trim(NoteExporter::Installed().Export(exported, templateNote));
}

int AAExport::ResultType(Node const*, MatchList&) const {
    return AttributeType::kString;
}

std::string AASpeak::Value(Node const* note, MatchList& matches) {
    AAValue* text = GetArgument();
    if (text == nullptr) return kFalse;
    std::string const words = text->Value(note, matches);
    // A voice held by the object takes precedence over a second argument. With neither, an empty
    // name is passed on.
    AAValue* voice = voice_ ? voice_.get() : text->GetNextArgument();
    std::string const voiceName = voice != nullptr ? voice->Value(note, matches) : std::string();
    // Side effects are tested before Trusted, because Trusted reports a refusal; an evaluation
    // that may not act therefore reports nothing. The words are returned whether or not they were
    // spoken.
    if (!words.empty() && !StNoSideEffects::Active() && Trusted(note, "speak(" + words + ")"))
        Speak::WithString(words, voiceName);
    return words;
}

int AASpeak::ResultType(Node const*, MatchList&) const {
    return AttributeType::kString;
}

std::string AAPlay::Value(Node const* note, MatchList& matches) {
    AAValue* argument = GetArgument();
    if (argument == nullptr) return kFalse;
    // Quotes go first, so a pair of quotes with nothing between them counts as no name.
    std::string const name = Parser::TrimQuotes(argument->Value(note, matches));
    if (name.empty()) return kFalse;
    if (!StNoSideEffects::Active() && Trusted(note, "play(" + name + ")"))
        SoundPlayer::Installed().Play(name);
    // The name is the answer even when the sound was barred or refused.
    return name;
}

int AAPlay::ResultType(Node const*, MatchList&) const {
    return AttributeType::kString;
}

// The answer is kFalse on every path, so it does not tell whether a notification was posted.
std::string AANotify::Value(Node const* note, MatchList& matches) {
    AAValue* title = GetArgument();
    if (title == nullptr) return kFalse;
    AAValue* text = title->GetNextArgument();
    // The arguments are chained as title, text and date, so a date can be given only after a text.
    AAValue* date = text != nullptr ? text->GetNextArgument() : nullptr;
    std::string const titleText = title->Value(note, matches);
    if (titleText.empty() || StNoSideEffects::Active()) return kFalse;
    std::string const informative = text != nullptr ? text->Value(note, matches) : std::string();
    // Without a date the delay is 0 and the notification is due at once.
    auto const delay = date != nullptr ? DelayUntil(date->GetDate(note, matches)) : std::chrono::seconds(0);
    if (Trusted(note, "notify(" + titleText + ")")) Notifier::Post(titleText, informative, delay);
    return kFalse;
}

std::string AATwitter::Value(Node const* note, MatchList& matches) {
    AAValue* account = GetArgument();
    AAValue* status = account != nullptr ? account->GetNextArgument() : nullptr;
    // Tested before either argument is evaluated, unlike in speak and play, which evaluate theirs
    // first.
    if (status == nullptr || StNoSideEffects::Active()) return kFalse;
    std::string const accountName = account->Value(note, matches);
    // The account is evaluated first because the refusal message names it. The status is evaluated
    // only once the document is accepted.
    if (!Trusted(note, "twitter(" + accountName + ")")) return kFalse;
    return StatusPoster::Installed().Post(accountName, status->Value(note, matches));
}

}  // namespace weft
