#pragma once

#include "inspectors/info/KlxInfoPanelController.h"
#include <string>
#include <vector>

#include "model/collections/NodeVector.h"
#include "model/nodes/NoteHandle.h"

namespace weft {

// The "similar" panel: the ten notes whose words are most like the note's, as the document's
// word index orders them; choosing one selects it. The list is the one found at the last update.
class KlxSimilarInfoController : public KlxInfoPanelController {
public:
    static constexpr int kLimit = 10;

    using KlxInfoPanelController::KlxInfoPanelController;

    void update() override;
    NodeVector similarNodes() const;
    int numberOfRows() const { return static_cast<int>(nodes_.size()); }
    // The display name shown at the row.
    std::string nameAt(int row) const;
    // The table's action; -1: no row is selected.
    void selectNote(int row);

private:
    // Held by handle: a note deleted meanwhile shows and selects nothing.
    std::vector<NoteHandle> nodes_;
};

}  // namespace weft
