#pragma once

#include <memory>

#include "inspectors/info/KlxInfoPanelController.h"

namespace weft {

class KlxTextView;

// The "text" panel: the note's text with its text links marked; its widget shows it read-only
// but selectable.
class KlxTextInfoController : public KlxInfoPanelController {
public:
    explicit KlxTextInfoController(InfoController& controller);
    ~KlxTextInfoController() override;

    void update() override;
    std::shared_ptr<KlxTextView> const& textView() const { return textView_; }

private:
    std::shared_ptr<KlxTextView> textView_;
};

}  // namespace weft
