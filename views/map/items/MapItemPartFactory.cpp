#include <memory>

#include "views/map/items/MapItemPart.h"
#include "views/map/items/MapItemPartBody.h"
#include "views/map/items/MapItemPartExpand.h"
#include "views/map/items/MapItemPartLeafWidgets.h"
#include "views/map/items/MapItemPartOpeners.h"
#include "views/map/items/MapItemPartResizeHandle.h"
#include "views/map/items/MapItemPartTimelineHandle.h"
#include "views/map/items/MapItemPartToggles.h"

// The part classes by part code. Codes without a class of their own, the drop parts among
// them, make a plain part that answers no event.

namespace weft {

std::unique_ptr<MapItemPart> MapItemPart::For(KlxPartCode code, MapItemView& view) {
    switch (code) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
            return std::make_unique<MapItemPartResizeHandle>(code, view);
        case kBodyPart:
            return std::make_unique<MapItemPartBody>(view);
        case kTitleBarPart: {
            auto body = std::make_unique<MapItemPartBody>(view);
            body->SetCode(kTitleBarPart);
            return body;
        }
        case MapItemPartExpand::kCode:
            return std::make_unique<MapItemPartExpand>(view);
        case MapItemPartLinkWidget::kCode:
            return std::make_unique<MapItemPartLinkWidget>(view);
        case MapItemPartIcon::kCode:
            return std::make_unique<MapItemPartIcon>(view);
        case MapItemPartBadge::kCode:
            return std::make_unique<MapItemPartBadge>(view);
        case MapItemPartAdjustTitleBar::kCode:
            return std::make_unique<MapItemPartAdjustTitleBar>(view);
        case MapItemPartPrototypeTab::kCode:
            return std::make_unique<MapItemPartPrototypeTab>(view);
        case MapItemPartLockWidget::kCode:
            return std::make_unique<MapItemPartLockWidget>(view);
        case MapItemPartStickyWidget::kCode:
            return std::make_unique<MapItemPartStickyWidget>(view);
        case MapItemPartGridWidget::kCode:
            return std::make_unique<MapItemPartGridWidget>(view);
        case MapItemPartLeafWidget::kCode:
            return std::make_unique<MapItemPartLeafWidget>(view);
        case MapItemPartLeafShapeWidget::kCode:
            return std::make_unique<MapItemPartLeafShapeWidget>(view);
        case MapItemPartLeafDirectionWidget::kCode:
            return std::make_unique<MapItemPartLeafDirectionWidget>(view);
        case MapItemPartCaption::kCode:
            return std::make_unique<MapItemPartCaption>(view);
        case MapItemPartSummaryTableWidget::kCode:
            return std::make_unique<MapItemPartSummaryTableWidget>(view);
        case MapItemPartCheckbox::kCode:
            return std::make_unique<MapItemPartCheckbox>(view);
        case kTimelineStartPart:
        case kTimelineEndPart:
            return std::make_unique<MapItemPartTimelineHandle>(code, view);
        default:
            return std::make_unique<MapItemPart>(code, view);
    }
}

}  // namespace weft
