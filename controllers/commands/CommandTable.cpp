#include "controllers/commands/CleanupCommands.h"
#include "controllers/commands/ClipboardCommands.h"
#include "controllers/commands/ExpansionCommands.h"
#include "controllers/commands/KlxMapViewControllerAction.h"
#include "controllers/commands/OrderCommands.h"

namespace weft {

// The command classes in the order they register. Each family adds its rows where its place
// in the order is; the selectors are all distinct, so the order only fixes lookup costs.
ClassList const& KlxMapViewControllerAction::classes() {
    static ClassList const list = [] {
        ClassList list;
        // Cleanup.
        registerClass<KlxMapViewControllerCleanup>(list);
        registerClass<KlxMapViewControllerCleanupToRow>(list);
        registerClass<KlxMapViewControllerCleanupToColumn>(list);
        registerClass<KlxMapViewControllerCleanupToBox>(list);
        // Hoisting and expansion.
        registerClass<KlxMapViewControllerHoistAction>(list);
        registerClass<KlxMapViewControllerExpand>(list);
        registerClass<KlxMapViewControllerCollapse>(list);
        registerClass<KlxMapViewControllerExpandAll>(list);
        registerClass<KlxMapViewControllerCollapseAll>(list);
        // Outline order.
        registerClass<KlxMapViewControllerMoveNoteUp>(list);
        registerClass<KlxMapViewControllerMoveNoteDown>(list);
        registerClass<KlxMapViewControllerMoveToFront>(list);
        registerClass<KlxMapViewControllerSendToBack>(list);
        registerClass<KlxMapViewControllerIndent>(list);
        registerClass<KlxMapViewControllerOutdent>(list);
        // Clipboard and selection.
        registerClass<KlxMapViewControllerCopyAsImage>(list);
        registerClass<KlxMapViewControllerCopy>(list);
        registerClass<KlxMapViewControllerCut>(list);
        registerClass<KlxMapViewControllerPaste>(list);
        registerClass<KlxMapViewControllerSelectAll>(list);
        registerClass<KlxMapViewControllerDeselectAll>(list);
        registerClass<KlxMapViewControllerCopyURL>(list);
        return list;
    }();
    return list;
}

}  // namespace weft
