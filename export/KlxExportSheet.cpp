/*
 * Decides which controls fit the chosen format and hands the edited model over on closing.
 */
#include "export/KlxExportSheet.h"

namespace weft {

KlxExportSheet::KlxExportSheet(Answer answer) : answer_(std::move(answer)) {
    model_->exportKind = "RTF";
}

bool KlxExportSheet::showsTitleSizes() const {
    KlxExportModel const& options = *model_;
    return !options.isOPML() && !options.isScrivener() && !options.isText();
}

bool KlxExportSheet::showsIncludeTitles() const {
    return !model_->isOPML() && !model_->isScrivener();
}

// Taking the answer out before calling it makes a second close, even from inside the answer, do
// nothing.
void KlxExportSheet::closeSheet() {
    Answer answer = std::move(answer_);
    answer_ = nullptr;
    if (answer) answer(model_);
}

}  // namespace weft
