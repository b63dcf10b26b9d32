#include "controllers/commands/CreateCommands.h"
#include "controllers/commands/DeleteCommands.h"
#include "controllers/commands/KlxMapViewControllerAction.h"

namespace weft {

// The command classes in the order they register. Each family adds its rows where its place
// in the order is; the selectors are all distinct, so the order only fixes lookup costs.
ClassList const& KlxMapViewControllerAction::classes() {
    static ClassList const list = [] {
        ClassList list;
        // Creation and deletion.
        registerClass<KlxMapViewControllerCreateAgent>(list);
        registerClass<KlxMapViewControllerCreateAlias>(list);
        registerClass<KlxMapViewControllerCreateSeparator>(list);
        registerClass<KlxMapViewControllerCreateAdornment>(list);
        registerClass<KlxMapViewControllerDuplicate>(list);
        registerClass<KlxMapViewControllerCreateNote>(list);
        registerClass<KlxMapViewControllerCreateChildNote>(list);
        registerClass<KlxMapViewControllerDeleteAction>(list);
        registerClass<KlxMapViewControllerDeleteForwardAction>(list);
        return list;
    }();
    return list;
}

}  // namespace weft
