#include "controllers/commands/AlignmentCommands.h"
#include "controllers/commands/DistributeCommands.h"
#include "controllers/commands/FontCommand.h"
#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// The command classes in the order they register. Each family adds its rows where its place
// in the order is; the selectors are all distinct, so the order only fixes lookup costs.
ClassList const& KlxMapViewControllerAction::classes() {
    static ClassList const list = [] {
        ClassList list;
        // Alignment and size.
        registerClass<KlxMapViewControllerAlignTops>(list);
        registerClass<KlxMapViewControllerAlignBottoms>(list);
        registerClass<KlxMapViewControllerAlignLeft>(list);
        registerClass<KlxMapViewControllerAlignRight>(list);
        registerClass<KlxMapViewControllerAlignHorizontal>(list);
        registerClass<KlxMapViewControllerAlignVertical>(list);
        registerClass<KlxMapViewControllerExpandHorizontal>(list);
        registerClass<KlxMapViewControllerExpandVertical>(list);
        registerClass<KlxMapViewControllerExpandPropoortionately>(list);
        registerClass<KlxMapViewControllerShrinkToFit>(list);
        registerClass<KlxMapViewControllerDistributeVertically>(list);
        registerClass<KlxMapViewControllerDistributeHorizontally>(list);
        registerClass<KlxMapViewControllerEqualWidths>(list);
        registerClass<KlxMapViewControllerEqualHeights>(list);
        // Fonts.
        registerClass<KlxMapViewControllerFontAction>(list);
        return list;
    }();
    return list;
}

}  // namespace weft
