/*
 * Gives an item's helpers their way from the view to its fields, record, map and drawing policy,
 * and answers the questions about title, subtitle and caption that need several of these at once.
 * Each step tests its link, so a missing view or map turns into null, zero, false or an empty
 * value instead of a crash. Nothing looked up is stored, so the answers follow the view's present
 * state. The title questions come together in titleUpdateIsNeeded, which sets the wanted look
 * against what the name field holds.
 */
#include "views/map/items/MapItemHelper.h"

#include <algorithm>

#include "views/framework/DrawingPolicy.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"
#include "views/map/items/ItemField.h"
#include "views/map/items/MapItemGeometry.h"
#include "views/map/items/MapItemView.h"

namespace weft {

namespace {

constexpr double kEmptySubtitleHeight = 6;

// The size is compared exactly, so 14 and 14.5 count as different fonts.
bool SameFont(FieldStyle const& style, SFont const& font) {
    return style.fontName == font.Name() && style.fontSize == font.GetSize();
}

}  // namespace

MapItemHelper::MapItemHelper(MapItemView* item) : item_(item) {}

// Defined here and not in the header because the unique_ptr member needs the full DrawingPolicy
// type to delete it, and the header only declares that class.
MapItemHelper::~MapItemHelper() = default;

void MapItemHelper::setDrawingPolicyForTesting(std::unique_ptr<DrawingPolicy> policy) {
    // The helper takes ownership and deletes any earlier substitute. Passing null brings back the
    // view's own policy.
    drawingPolicyForTesting_ = std::move(policy);
}

MapItemGeometry* MapItemHelper::geometry() const {
    return item_ != nullptr ? item_->geometry() : nullptr;
}
ItemField* MapItemHelper::name() const {
    return item_ != nullptr ? item_->name() : nullptr;
}
ItemField* MapItemHelper::subtitle() const {
    return item_ != nullptr ? item_->subtitle() : nullptr;
}
ItemField* MapItemHelper::caption() const {
    return item_ != nullptr ? item_->caption() : nullptr;
}
MapItemCaptionFormatter* MapItemHelper::captionFormatter() const {
    return item_ != nullptr ? item_->captionFormatter() : nullptr;
}
double MapItemHelper::margin() const {
    return item_ != nullptr ? item_->margin() : 0;
}
LayoutInfo* MapItemHelper::info() const {
    return item_ != nullptr ? item_->Info() : nullptr;
}
SRect MapItemHelper::bounds() const {
    return item_ != nullptr ? item_->Bounds() : SRect();
}
SRect MapItemHelper::frame() const {
    return item_ != nullptr ? item_->Frame() : SRect();
}
std::shared_ptr<KlxMap> MapItemHelper::mapView() const {
    return item_ != nullptr ? item_->mapView() : nullptr;
}
// The shared pointer to the map ends with this call, so the raw pointer returned does not keep the
// map alive. The same holds for viewState.
MapCommands* MapItemHelper::commands() const {
    auto map = mapView();
    return map != nullptr ? map->commands() : nullptr;
}
ViewState* MapItemHelper::viewState() const {
    auto map = mapView();
    return map != nullptr ? map->viewState() : nullptr;
}
bool MapItemHelper::isOutline() const {
    auto map = mapView();
    return map != nullptr && map->isOutline();
}
// Without a map both this and isOutline are false, so neither can be read as the opposite of the
// other.
bool MapItemHelper::isMap() const {
    auto map = mapView();
    return map != nullptr && map->isMap();
}
// 0 means there is no map; a caller that divides by the scale has to test for it.
double MapItemHelper::mapScale() const {
    auto map = mapView();
    return map != nullptr ? map->mapScale() : 0;
}
void MapItemHelper::updateTextAndLayoutImmediately() const {
    if (auto map = mapView()) map->updateTextAndLayoutImmediately();
}

DrawingPolicy* MapItemHelper::drawingPolicy() const {
    if (drawingPolicyForTesting_ != nullptr) return drawingPolicyForTesting_.get();
    return item_ != nullptr ? item_->drawingPolicy() : nullptr;
}

// Not virtual: MapItemGeometry hides it with the version that does the work, and the other helpers
// reach that version through the view.
SRect MapItemHelper::bodyRect() const {
    MapItemGeometry* helper = geometry();
    return helper != nullptr ? helper->bodyRect() : SRect();
}
// The geometry helper asks its own drawing policy, so a substitute set on this helper does not
// affect this rectangle or the expand widget's.
SRect MapItemHelper::captionRect() const {
    MapItemGeometry* helper = geometry();
    return helper != nullptr ? helper->captionRect() : SRect();
}
SRect MapItemHelper::expandWidgetRect() const {
    MapItemGeometry* helper = geometry();
    return helper != nullptr ? helper->expandWidgetRect() : SRect();
}

SRect MapItemHelper::titleDrawingRect(SRect const& body) const {
    DrawingPolicy* policy = drawingPolicy();
    return policy != nullptr ? policy->TitleDrawingRect(info(), body) : SRect();
}

// The subtitle lies 1 below the name field and ends at least 4 above the bottom of the title's
// drawing area. With a title bottom of 60 and a field bottom of 40 the room is 56 - 41 = 15: a
// policy height of 20 is cut to 15, while an empty subtitle takes 6 and spans 41 to 47. With no
// room left the height is 0, not negative.
SRect MapItemHelper::subtitleRect() const {
    SRect const title = titleDrawingRect(bodyRect());
    SRect const field = name() != nullptr ? name()->Frame() : SRect();
    double height = std::max(0.0, (title.Bottom() - 4) - (field.Bottom() + 1));
    LayoutInfo* record = info();
    double limit = kEmptySubtitleHeight;
    if (record != nullptr && !record->GetString("Subtitle").empty() && drawingPolicy() != nullptr)
        limit = drawingPolicy()->HeightForSubtitle(record, title);
    height = std::min(height, limit);
    // Although the method is const, asking for the rectangle also stores the height in the record.
    if (record != nullptr) record->SetSubtitleHeight(height);
    return SRect(field.Left(), field.Bottom() + 1, field.Right(), field.Bottom() + 1 + height);
}

PColor MapItemHelper::textColor() const {
    DrawingPolicy* policy = drawingPolicy();
    LayoutInfo* record = info();
    // Black stands in when there is no policy to choose or no record to choose for.
    if (policy == nullptr || record == nullptr) return PColor::Black();
    return policy->ChooseTextColor(record->GetNode(), record->GetColor("Color"));
}

std::string MapItemHelper::backgroundColorAttribute() const {
    DrawingPolicy* policy = drawingPolicy();
    return policy != nullptr ? policy->BackgroundColorAttribute() : std::string();
}

int MapItemHelper::justification() const {
    DrawingPolicy* policy = drawingPolicy();
    return policy != nullptr ? policy->Justification(info()) : 0;
}

bool MapItemHelper::canHaveSubtitle() const {
    DrawingPolicy* policy = drawingPolicy();
    return policy != nullptr && policy->HasSubtitle();
}

std::string MapItemHelper::captionString() const {
    LayoutInfo* record = info();
    return record != nullptr ? record->GetString("Caption") : std::string();
}

// Both are needed: a caption text on the note and a view type that shows captions.
bool MapItemHelper::hasCaption() const {
    DrawingPolicy* policy = drawingPolicy();
    return !captionString().empty() && policy != nullptr && policy->HasCaption();
}

SFont MapItemHelper::font() const {
    DrawingPolicy* policy = drawingPolicy();
    if (policy == nullptr) return SFont("HelveticaNeue", 14);
    return policy->GetFont(info());
}

PColor MapItemHelper::clearColor() {
    return PColor::ClearColor();
}

// The policy names the attribute that holds the background in its view type. No name, which is
// also the answer without a policy, means clear; otherwise only the value "automatic" does.
bool MapItemHelper::hasClearBackground() const {
    std::string const attribute = backgroundColorAttribute();
    if (attribute.empty()) return true;
    LayoutInfo* record = info();
    return record != nullptr && record->GetString(attribute) == "automatic";
}

bool MapItemHelper::titleIsStruckOut() const {
    ItemField* field = name();
    // An empty text has no line to show, so it counts as not struck out whatever its style says.
    return field != nullptr && !field->Text().empty() && field->Style().strikethrough;
}

bool MapItemHelper::titleIsUnderlined() const {
    ItemField* field = name();
    return field != nullptr && !field->Text().empty() && field->Style().underline;
}

// Tells whether the name field differs from what the record and policy ask for; the first
// difference settles it. A new title attribute needs its own test here, or a change to it alone
// would leave the field as it was. Without a field or a record the answer is false, on which
// updateTitleWithString relies.
bool MapItemHelper::titleUpdateIsNeeded(std::string const& title) const {
    ItemField* field = name();
    LayoutInfo* record = info();
    if (field == nullptr || record == nullptr) return false;
    FieldStyle const& style = field->Style();
    if (field->Text() != title) return true;
    if (textColor() != style.textColor) return true;
    if (!SameFont(style, font())) return true;
    if (titleIsStruckOut() != record->GetBoolean("NameStrike")) return true;
    // Underlining is compared for aliases only; for other notes the setting plays no part.
    if (record->IsAlias() && titleIsUnderlined() != record->ShouldUnderlineAliases()) return true;
    // The two flags have opposite senses: a clear background goes with a field that draws none, so
    // equal values are the mismatch.
    if (hasClearBackground() == style.drawsBackground) return true;
    if (isOutline()) {
        PColor const wanted = record->GetString("OutlineBackgroundColor") == "automatic"
                                  ? clearColor()
                                  : record->GetColor("OutlineBackgroundColor");
        if (style.background != wanted) return true;
    }
    std::string const alignment = record->GetString("NameAlignment");
    // An empty text counts as left, just as in AlignmentFor.
    if ((alignment == "left" || alignment.empty()) && style.alignment != TextAlignment::kLeft) return true;
    if (alignment == "center" && style.alignment != TextAlignment::kCenter) return true;
    if (alignment == "right" && style.alignment != TextAlignment::kRight) return true;
    return false;
}

}  // namespace weft
