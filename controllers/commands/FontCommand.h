#pragma once

#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

class SFont;
struct FontChoice;

// Applies what the user changed in the font dialog to the name font of every selected note:
// its family, its boldness and its text size, scaled by the change of point size. One undo step,
// "Change Font". The choice comes with the sender; without one nothing happens.
class KlxMapViewControllerFontAction : public Answering<KlxMapViewControllerAction, "changeFont:"> {
public:
    using Answering::Answering;
    bool validateMenuItem(MenuItem&) override { return hasSelection(); }
    void doCommand(CommandSender const* sender) override;

    // Gives the record the font, bold or not.
    void changeFontFor(LayoutInfo* record, SFont const& font, bool bold);
    // The font the selected note's name is drawn in: what the dialog starts from.
    SFont selectedFont() const;
};

}  // namespace weft
