#pragma once

#include "inspectors/InspectorControls.h"
#include "inspectors/info/KlxInfoPanelController.h"

namespace weft {

// The "info" panel: who made the note and when, its counts and its path. Nothing here edits.
class KlxNoteInfoController : public KlxInfoPanelController {
public:
    using KlxInfoPanelController::KlxInfoPanelController;

    void update() override;

    TextControl creatorField;
    TextControl createdField;
    TextControl modifiedField;
    TextControl charCountField;
    TextControl wordCountField;
    TextControl childCountField;
    TextControl descendantCountField;
    TextControl recursiveWordCountField;
    TextControl pathField;
};

}  // namespace weft
