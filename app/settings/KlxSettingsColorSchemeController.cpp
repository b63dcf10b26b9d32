/*
 * Keeps the schemes and the selected row, and hands the selected scheme the document to change.
 * selectRow derives the description, the preview and the enabled state from the row together, so
 * they stay in step; applyColorScheme turns the outcome into the status text.
 */
#include "app/settings/KlxSettingsColorSchemeController.h"

namespace weft {

KlxSettingsColorSchemeController::KlxSettingsColorSchemeController()
    : KlxSettingsColorSchemeController(KlxColorScheme::colorSchemes()) {}

KlxSettingsColorSchemeController::KlxSettingsColorSchemeController(
    std::vector<std::shared_ptr<KlxColorScheme>> schemes)
    : schemes_(std::move(schemes)) {}

void KlxSettingsColorSchemeController::selectRow(int row) {
    // A row outside the list becomes -1, which lets selectedScheme index the list after testing
    // the sign alone.
    selected_ = row >= 0 && row < static_cast<int>(schemes_.size()) ? row : -1;
    std::shared_ptr<KlxColorScheme> scheme = selectedScheme();
    descriptionField = scheme != nullptr ? scheme->description() : std::string();
    sample.setScheme(scheme);
    applyEnabled = scheme != nullptr;
}

std::shared_ptr<KlxColorScheme> KlxSettingsColorSchemeController::selectedScheme() const {
    return selected_ >= 0 ? schemes_[selected_] : nullptr;
}

void KlxSettingsColorSchemeController::applyColorScheme() {
    std::shared_ptr<KlxColorScheme> scheme = selectedScheme();
    // Returns before touching the status, so an earlier message stays when there is no scheme or
    // document.
    if (scheme == nullptr || hypertext() == nullptr) return;
    switch (scheme->applyTo(hypertext())) {
        case KlxColorScheme::Outcome::kApplied:
            status.clear();
            break;
        case KlxColorScheme::Outcome::kUnreadable:
            status = "The colour scheme \"" + scheme->name() + "\" could not be read; nothing was changed.";
            break;
        case KlxColorScheme::Outcome::kFailed:
            status =
                "The colour scheme \"" + scheme->name() + "\" could not be applied; nothing was changed.";
            break;
    }
}

}  // namespace weft
