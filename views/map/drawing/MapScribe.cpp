#include "views/map/drawing/MapScribe.h"

#include <algorithm>

#include "views/framework/LayoutInfo.h"
#include "views/map/drawing/MapDrawingPolicy.h"
#include "views/map/drawing/SShape.h"

namespace weft {

std::unique_ptr<MapScribe> MapScribe::Create(MapDrawingPolicy const* policy, LayoutInfo const* record,
                                             SRect const& rect, LayoutMap& layout, bool selected,
                                             bool keyWindow) {
    if (record->IsSeparator()) return nullptr;
    return std::make_unique<MapScribe>(policy, record, rect, layout, selected, keyWindow);
}

std::unique_ptr<MapScribe> MapScribe::Create(MapDrawingPolicy const* policy, LayoutInfo const* record,
                                             LayoutMap& layout) {
    return Create(policy, record, record->DrawingRect(), layout, false, false);
}

MapScribe::MapScribe(MapDrawingPolicy const* policy, LayoutInfo const* record, SRect const& rect,
                     LayoutMap& layout, bool selected, bool keyWindow)
    : policy_(policy),
      record_(record),
      frame_(record->Frame()),
      rect_(rect),
      layout_(layout),
      selected_(selected),
      keyWindow_(keyWindow),
      scale_(record->Scale() != 0 ? record->Scale() : policy->StandardScale()),
      dc_(policy->GetDC()) {}

void MapScribe::Draw() {}

SRect MapScribe::TitleBarRect() const {
    return {};
}

SRect MapScribe::BadgeRect() const {
    return {};
}

SRect MapScribe::BodyRect() const {
    return rect_;
}

SRect MapScribe::TitleRect() const {
    return TitleBarRect();
}

SRect MapScribe::PrototypeRect() const {
    return SRect(-1, -1, -1, -1);
}

double MapScribe::TitleBarHeight() const {
    return 0;
}

double MapScribe::Radius() const {
    return std::min(16.0, rect_.Width() * 0.125);
}

SRect MapScribe::DogEarRect() const {
    return rect_;
}

double MapScribe::Opacity() const {
    return 1;
}

PColor MapScribe::TextColor() const {
    return PColor::Black();
}

double MapScribe::TextSize() const {
    return policy_->TextSize();
}

std::unique_ptr<SShape> MapScribe::CreateShape(double) const {
    return nullptr;
}

}  // namespace weft
