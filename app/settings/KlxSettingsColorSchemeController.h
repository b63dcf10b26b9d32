#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/settings/KlxColorScheme.h"
#include "app/settings/KlxColorSchemeView.h"
#include "app/settings/KlxSettingsViewController.h"

namespace weft {

// The pane that lists the colour schemes, describes and previews the chosen one and applies
// it to the document, saying when that failed.
class KlxSettingsColorSchemeController : public KlxSettingsViewController {
public:
    // The schemes are read once, when the pane is made.
    KlxSettingsColorSchemeController();
    explicit KlxSettingsColorSchemeController(std::vector<std::shared_ptr<KlxColorScheme>> schemes);

    std::vector<std::shared_ptr<KlxColorScheme>> const& schemes() const { return schemes_; }
    // The row chosen in the list, or -1 for none.
    void selectRow(int row);
    std::shared_ptr<KlxColorScheme> selectedScheme() const;
    void applyColorScheme();

    std::string descriptionField;
    KlxColorSchemeView sample;
    bool applyEnabled = false;
    // What the last apply came to; empty before any, or after a success.
    std::string status;

private:
    std::vector<std::shared_ptr<KlxColorScheme>> schemes_;
    int selected_ = -1;
};

}  // namespace weft
