/*
 * Derives from a note's record the shadow its item casts and the blur its title background takes.
 * withShadow keeps no state and works afresh from the record on each call. updateFilters compares
 * with the remembered flag and answers only on a change, so the caller must apply each answer it
 * gets.
 */
#include "views/map/drawing/MapItemShadow.h"

#include <string>

#include "views/framework/DrawingPolicy.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/Shape.h"

namespace weft {

std::optional<ItemShadow> MapItemShadow::withShadow(DrawingPolicy const& policy, LayoutInfo const* record,
                                                    SRect const& bodyRect) const {
    if (!policy.HasShadow() || record == nullptr) return std::nullopt;
    ItemShadow shadow;
    shadow.rect = bodyRect;
    // The answer here has opacity 0 rather than being none, so a shadow cast earlier goes away.
    if (!record->Neighborhood() || record->IsTransparent("Color") || !record->GetBoolean("Shadow"))
        return shadow;
    double const k = record->Scale() / 32;
    double const d = record->GetDouble("ShadowDistance") * k;
    shadow.colour = record->GetColor("ShadowColor");
    shadow.offset = SPoint(d, d);
    shadow.opacity = 0.5;
    shadow.radius = record->GetDouble("ShadowBlur") * k;
    std::string name = record->GetString("Shape");
    if (record->IsAgent()) name = "agent";
    if (record->IsContainer()) name = "container";
    shadow.outline = Shape::Create(name, record->GetNode(), bodyRect);
    return shadow;
}

std::optional<double> MapItemShadow::updateFilters(LayoutInfo const* record, bool selected) {
    if (record == nullptr || !record->IsValid() || record->GetString("BorderBevel") != "blur")
        return std::nullopt;
    if (selected) {
        if (!blurred_) return std::nullopt;
        blurred_ = false;
        return 0.0;
    }
    if (blurred_) return std::nullopt;
    blurred_ = true;
    // A border of 2 at scale 32 gives 2 * 6 * 32 / 64 = 6.
    return record->GetDouble("Border") * 6 * record->Scale() / 64;
}

}  // namespace weft
