#include "controllers/commands/KlxMapViewControllerAction.h"
#include "controllers/commands/KlxMapViewControllerSelectActions.h"

namespace weft {

// The command classes in the order they register. Each family adds its rows where its place
// in the order is; the selectors are all distinct, so the order only fixes lookup costs.
ClassList const& KlxMapViewControllerAction::classes() {
    static ClassList const list = [] {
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
        return list;
    }();
    return list;
}

}  // namespace weft
