#pragma once

#include <memory>
#include <string>

#include "language/nodes/AAUnaryOperator.h"

namespace weft {

// runCommand(command [, input [, folder]]) and `command: runs the command with /bin/sh for a
// trusted document and answers all it wrote, standard error included, with its line feeds
// turned into carriage returns. Without input the command runs in the home folder.
class AAShellValue : public AAUnaryOperator {
public:
    // The input heads the chain that holds the folder.
    AAShellValue(AAValue* command, AAValue* input) : AAUnaryOperator("runCommand", command), input_(input) {}

    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
    // A carriage return becomes a line feed; a backslash before t, r or n gives a tab, a
    // carriage return or a line feed, before any other character that character; a backslash
    // at the very end stays.
    virtual std::string HandleSpecialCharacters(std::string const& text) const;

private:
    std::unique_ptr<AAValue> input_;
};

// exportedString(note path, template path): the note the path names in export terms, exported
// through the template note's text and trimmed; the empty text when either names nothing.
class AAExport : public AAUnaryOperator {
public:
    // The note path, kept as text, heads the chain that holds the template path.
    explicit AAExport(AAValue* arguments) : AAUnaryOperator("exportedString", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// speak(text [, voice]) and text.speak(voice): queues the text to be spoken for a trusted
// document and answers the text, spoken or not.
class AASpeak : public AAUnaryOperator {
public:
    // Without a voice of its own the voice is the text argument's successor.
    AASpeak(AAValue* text, AAValue* voice) : AAUnaryOperator("speak", text), voice_(voice) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;

private:
    std::unique_ptr<AAValue> voice_;
};

// play(name) and name.play: plays the named system sound for a trusted document and answers
// the name without its quotes.
class AAPlay : public AAUnaryOperator {
public:
    explicit AAPlay(AAValue* name) : AAUnaryOperator("play", name) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// notify(title [, text [, date]]): shows a user notification with the system's default sound,
// at the date when that lies ahead, else at once; without a title, nothing. Answers the
// empty text.
class AANotify : public AAUnaryOperator {
public:
    explicit AANotify(AAValue* arguments) : AAUnaryOperator("notify", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
};

// twitter(account, status): posts the status through the account for a trusted document and
// answers what the poster knows of the outcome when it returns.
class AATwitter : public AAUnaryOperator {
public:
    explicit AATwitter(AAValue* arguments) : AAUnaryOperator("twitter", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
};

}  // namespace weft
