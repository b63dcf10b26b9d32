#pragma once

#include "controllers/KlxMapHelper.h"
#include "model/nodes/NoteHandle.h"
#include "views/map/MapParts.h"

namespace weft {

// Keeps the drop highlight: which part of which note a drag would drop onto. The note is
// held by identity, so a note deleted meanwhile is simply no longer highlighted.
class KlxMapHighlighter : public KlxMapHelper, public MapHighlighter {
public:
    Node* note() const override { return node_.Get(); }
    void setNode(Node* note) { node_ = NoteHandle(note); }
    // The record of the highlighted note.
    LayoutInfo* info() const;
    void highlight(Node* note, int part) override;
    void remove() override;
    void detach() override;

private:
    NoteHandle node_{nullptr};
};

}  // namespace weft
