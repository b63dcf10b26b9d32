/*
 * Builds the one table of command classes that a view can carry out. The first call to classes()
 * runs the registration calls from top to bottom into a local list and keeps the result in a
 * function static; later calls hand back that same list. The rows hold only classes: the selector
 * each one answers to is given where the class is declared, as in Answering<Base, "copy:">. A new
 * command therefore needs its header included here and a row of its own below, even when it
 * derives from a command that already has one.
 */
#include "controllers/commands/AlignmentCommands.h"
#include "controllers/commands/CleanupCommands.h"
#include "controllers/commands/ClipboardCommands.h"
#include "controllers/commands/CreateCommands.h"
#include "controllers/commands/DeleteCommands.h"
#include "controllers/commands/DistributeCommands.h"
#include "controllers/commands/ExpansionCommands.h"
#include "controllers/commands/ExportCommands.h"
#include "controllers/commands/FontCommand.h"
#include "controllers/commands/KlxMapViewControllerAction.h"
#include "controllers/commands/KlxMapViewControllerSelectActions.h"
#include "controllers/commands/NavigationCommands.h"
#include "controllers/commands/OrderCommands.h"
#include "controllers/commands/PanelCommands.h"
#include "controllers/commands/ReadingCommands.h"
#include "controllers/commands/SettingCommands.h"

namespace weft {

// The command classes in the order they register. Each family adds its rows where its place
// in the order is; the selectors are all distinct, so the order only fixes lookup costs.
ClassList const& KlxMapViewControllerAction::classes() {
    // The language runs this initialiser once, on the first call, and makes other threads wait
    // until it has finished. If a registration throws, the static stays unset and the next call
    // starts over. Nothing reached from a registration may call classes(), because re-entering the
    // initialisation of a static is undefined behaviour. The list is const, so rows can be added
    // only inside the lambda.
    static ClassList const list = [] {
        // This local list hides the static of the same name. Inside the lambda every row goes into
        // the local one, as the static does not hold a value until the lambda returns.
        ClassList list;
        // Keyboard selection and movement.
        registerClass<KlxMapViewControllerSelectExtendUp>(list);
        registerClass<KlxMapViewControllerSelectExtendDown>(list);
        registerClass<KlxMapViewControllerMoveUpAction>(list);
        registerClass<KlxMapViewControllerMoveRightAction>(list);
        registerClass<KlxMapViewControllerMoveLeftAction>(list);
        registerClass<KlxMapViewControllerPageUpAction>(list);
        registerClass<KlxMapViewControllerMoveDownAction>(list);
        registerClass<KlxMapViewControllerPageDownAction>(list);
        registerClass<KlxMapViewControllerEndAction>(list);
        registerClass<KlxMapViewControllerStartAction>(list);
        // Alignment, sizing and distribution.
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
        // Creation and deletion.
        registerClass<KlxMapViewControllerCreateAgent>(list);
        registerClass<KlxMapViewControllerCreateAlias>(list);
        registerClass<KlxMapViewControllerCreateSeparator>(list);
        // The adornment command derives from the separator command but answers "createAdornment:"
        // instead of "createSeparator:", so both have rows. Where the view shows adornments the
        // separator command makes one too, which means two entries here can lead to the same kind
        // of edit.
        registerClass<KlxMapViewControllerCreateAdornment>(list);
        registerClass<KlxMapViewControllerDuplicate>(list);
        registerClass<KlxMapViewControllerCreateNote>(list);
        // Derived from the class in the row above, whose doCommand it inherits. It differs in its
        // selector, its menu check, and the two overrides that name the receiving note and mark
        // the creation as a child's.
        registerClass<KlxMapViewControllerCreateChildNote>(list);
        registerClass<KlxMapViewControllerDeleteAction>(list);
        registerClass<KlxMapViewControllerDeleteForwardAction>(list);
        // Fonts.
        registerClass<KlxMapViewControllerFontAction>(list);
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
        // Panels.
        registerClass<KlxMapViewControllerBrowseLinks>(list);
        registerClass<KlxMapViewControllerGetInfoParent>(list);
        registerClass<KlxMapViewControllerGetInfo>(list);
        registerClass<KlxMapViewControllerEditSummaryTable>(list);
        registerClass<KlxMapViewControllerRoadmap>(list);
        registerClass<KlxMapViewControllerExplodeAction>(list);
        registerClass<KlxMapViewControllerChangeTimelineSettings>(list);
        registerClass<KlxMapViewControllerEditBackground>(list);
        registerClass<KlxMapViewControllerEditBadge>(list);
        // Clipboard, tabs, selection and scale.
        registerClass<KlxMapViewControllerCopyAsImage>(list);
        registerClass<KlxMapViewControllerNewTab>(list);
        registerClass<KlxMapViewControllerNextTab>(list);
        registerClass<KlxMapViewControllerPreviousTab>(list);
        registerClass<KlxMapViewControllerCopy>(list);
        // Cut derives from Copy and answers "cut:", so the row for Copy does not stand in for it.
        // Paste derives from the common action class directly.
        registerClass<KlxMapViewControllerCut>(list);
        registerClass<KlxMapViewControllerPaste>(list);
        registerClass<KlxMapViewControllerSelectAll>(list);
        registerClass<KlxMapViewControllerDeselectAll>(list);
        registerClass<KlxMapViewControllerMagnify>(list);
        registerClass<KlxMapViewControllerShrink>(list);
        registerClass<KlxMapViewControllerStandardScale>(list);
        registerClass<KlxMapViewControllerFocus>(list);
        registerClass<KlxMapViewControllerExpandView>(list);
        // Note and view settings.
        registerClass<KlxMapViewControllerEditName>(list);
        registerClass<KlxMapViewControllerShowOriginal>(list);
        registerClass<KlxMapViewControllerShowOriginalInNewTab>(list);
        registerClass<KlxMapViewControllerStrikeThrough>(list);
        registerClass<KlxMapViewControllerSmartQuotes>(list);
        registerClass<KlxMapViewControllerCheckboxAction>(list);
        registerClass<KlxMapViewControllerColumnAction>(list);
        registerClass<KlxMapViewControllerNextColumn>(list);
        registerClass<KlxMapViewControllerPreviousColumn>(list);
        registerClass<KlxMapViewControllerBuiltInPrototype>(list);
        registerClass<KlxMapViewControllerBuiltInTemplate>(list);
        registerClass<KlxMapViewControllerStamp>(list);
        registerClass<KlxMapViewControllerFind>(list);
        registerClass<KlxMapViewControllerTextOnly>(list);
        registerClass<KlxMapViewControllerViewOnly>(list);
        registerClass<KlxMapViewControllerViewAndText>(list);
        registerClass<KlxMapViewControllerHideKeyAttributes>(list);
        registerClass<KlxMapViewControllerTextWindow>(list);
        registerClass<KlxMapViewControllerUseGuides>(list);
        // Export and reading.
        registerClass<KlxMapViewControllerExportNote>(list);
        registerClass<KlxMapViewControllerExportHTML>(list);
        registerClass<KlxMapViewControllerExportOutline>(list);
        registerClass<KlxMapViewControllerExportDocumentRTF>(list);
        // Declared with the clipboard commands, yet registered here among the exports. The groups
        // in this list follow registration order and not the headers, so look for a class by its
        // name rather than by its family.
        registerClass<KlxMapViewControllerCopyURL>(list);
        registerClass<KlxMapViewControllerNavigateAction>(list);
        registerClass<KlxMapViewControllerNavigateBackAction>(list);
        registerClass<KlxMapViewControllerCoverPageAction>(list);
        // Outline order.
        registerClass<KlxMapViewControllerMoveNoteUp>(list);
        registerClass<KlxMapViewControllerMoveNoteDown>(list);
        registerClass<KlxMapViewControllerMoveToFront>(list);
        registerClass<KlxMapViewControllerSendToBack>(list);
        registerClass<KlxMapViewControllerIndent>(list);
        registerClass<KlxMapViewControllerOutdent>(list);
        // Returned by value, so the finished list is moved or built straight into the static, and
        // no reference to the lambda's local survives it.
        return list;
    }();
    // Each call returns a reference to the same object, which lasts until the program's statics
    // are destroyed. Callers can keep the reference without copying the list.
    return list;
}

}  // namespace weft
