/*
 * Copies the note's attributes and counts into the text fields as strings, then refreshes the
 * view. Without a note it returns first, leaving fields and view untouched.
 */
#include "inspectors/info/KlxNoteInfoController.h"

#include <string>

#include "model/nodes/NodeText.h"

namespace weft {

void KlxNoteInfoController::update() {
    Node* note = node();
    if (note == nullptr) return;
    NodeText const text(note);
    creatorField.text = text.GetString("Creator");
    createdField.text = text.GetString("Created");
    modifiedField.text = text.GetString("Modified");
    // A note without text shows 0, and its size is not asked for.
    charCountField.text = std::to_string(text.HasText() ? text.UnicodeTextSize() : 0);
    wordCountField.text = std::to_string(text.WordCount());
    childCountField.text = std::to_string(text.GetLong("ChildCount"));
    descendantCountField.text = std::to_string(text.GetLong("DescendantCount"));
    recursiveWordCountField.text = std::to_string(text.RecursiveWordCount());
    pathField.text = text.GetString("Path");
    refreshView();
}

}  // namespace weft
