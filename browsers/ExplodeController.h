#pragma once

#include <memory>
#include <string>

#include "browsers/KlxExploder.h"
#include "foundation/richtext/AttributedString.h"
#include "model/nodes/NoteHandle.h"

namespace weft {

namespace platform {
class UndoManager;
}

class Node;

// The explode pop-over's core: the controls' settings into the exploder, the sample they
// give, and the making of one new note per piece inside "exploded notes".
class ExplodeController {
public:
    // What the controls hold.
    struct Controls {
        // Otherwise every paragraph is a piece.
        bool atDelimiter = false;
        // As typed: "\n" and "\t" stand for a newline and a tab.
        std::string delimiterText;
        bool deleteDelimiter = false;
        int titleType = KlxExploder::kFirstSentence;
        bool removeTitle = false;
        bool omitText = false;
        int currentSample = 0;
    };
    // What the controls show after an update.
    struct Sample {
        int count = 0;
        int stepperMaximum = 0;
        std::string countText;
        bool explodeEnabled = false;
        std::string title;
        platform::AttributedString text;
    };

    explicit ExplodeController(std::weak_ptr<platform::UndoManager> undoManager);

    // The note to explode; the delimiter starts as the document's last one.
    void forNote(Node* note);
    std::string const& startingDelimiter() const { return startingDelimiter_; }
    // Copies the controls into the exploder, keeps the delimiter as the document's setting and
    // answers the sample.
    Sample update(Controls const& controls);
    // Makes the notes, running the action on each, as one undoable step; the container made,
    // or none when the note cannot be exploded.
    Node* explode(Controls const& controls, std::string const& action);

private:
    std::weak_ptr<platform::UndoManager> undoManager_;
    NoteHandle note_;
    KlxExploder exploder_;
    std::string startingDelimiter_;
};

}  // namespace weft
