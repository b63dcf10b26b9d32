#include <memory>

#include "views/map/items/MapItemPart.h"
#include "views/map/items/MapItemPartBody.h"

// The part classes by part code. Codes without a class of their own, the drop parts among
// them, make a plain part that answers no event.

namespace weft {

std::unique_ptr<MapItemPart> MapItemPart::For(KlxPartCode code, MapItemView& view) {
    switch (code) {
        case kBodyPart:
            return std::make_unique<MapItemPartBody>(view);
        case kTitleBarPart: {
            auto body = std::make_unique<MapItemPartBody>(view);
            body->SetCode(kTitleBarPart);
            return body;
        }
        default:
            return std::make_unique<MapItemPart>(code, view);
    }
}

}  // namespace weft
