#include "controllers/NoteCover.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "views/framework/LayoutInfo.h"

namespace weft {

namespace {

constexpr double kSmallestCell = 4;
constexpr double kMostCells = 1 << 20;
// How far below its frame a caption may reach.
constexpr double kCaptionReach = 68;

// A plain rectangular note filled with an opaque colour and drawn: its body hides what lies
// under it. Anything else (a shape, a picture, a soft border, translucency, containers and agents
// with their rounded or barred bodies) may let what lies under show. Whether an item is fading is
// not asked: nothing would look again once it has faded in, and the difference lasts a fade.
bool IsOpaque(LayoutInfo const* record, NoteLook const& look) {
    // A note outside the neighbourhood is drawn faded.
    return look.opaque && record->NeedsView() && !record->BeContainer() && record->Neighborhood();
}

// Everything the note's item may draw unless it is selected: its body, with the shadow it
// casts and the caption below it.
SRect Reach(LayoutInfo const* record, NoteLook const& look, double margin, double k) {
    SRect reach = record->Frame();
    // A blurred shadow reaches a little less than its radius beyond its outline.
    double const shadow = std::abs(look.shadowDistance * k) + std::abs(look.shadowBlur * k) + 2;
    reach.Inset(margin / 2 - shadow, margin / 2 - shadow);
    if (look.caption) reach.SetBottom(reach.Bottom() + kCaptionReach);
    return reach;
}

// The bits of a row's word that stand for its cells from left up to right.
std::uint64_t Bits(int word, int left, int right) {
    int const from = std::max(left - word * 64, 0), to = std::min(right - word * 64, 64);
    return to - from == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (to - from)) - 1) << from;
}

}  // namespace

NoteLook NoteLook::Of(LayoutInfo const* record) {
    return record->IsSelected() ? NoteLook() : Unselected(record);
}

NoteLook NoteLook::Unselected(LayoutInfo const* record) {
    NoteLook look;
    if (!record->IsValid() || record->IsAdornment()) return look;
    look.hideable = true;
    look.opaque = !record->IsContainer() && !record->IsAgent() && record->IsRectangular() &&
                  record->Opacity() >= 1 && !record->IsTransparent("Color") &&
                  record->GetString("BorderBevel") != "blur" && record->GetPicture().empty();
    look.caption = !record->GetString("Caption").empty();
    look.shadowDistance = record->GetDouble("ShadowDistance");
    look.shadowBlur = record->GetDouble("ShadowBlur");
    look.border = std::max(record->GetDouble("Border"), 0.0);
    return look;
}

NoteCover::NoteCover(SRect const& zone, double margin, double scale)
    : NoteCover(zone, margin, scale, CellSide(zone)) {}

double NoteCover::CellSide(SRect const& zone) {
    double const area = std::max(zone.Width(), 0.0) * std::max(zone.Height(), 0.0);
    double side = kSmallestCell;
    while (side * side * kMostCells < area) side *= 2;
    return side;
}

NoteCover::NoteCover(SRect const& zone, double margin, double scale, double side)
    : zone_(zone), margin_(margin), scaleFactor_(scale / 32), side_(side) {
    // The cells lie on one grid of the map wherever the zone lies: a note found hidden stays
    // hidden as the view scrolls, and its neighbours keep their items.
    if (!zone.IsEmpty())
        zone_ = SRect(std::floor(zone.Left() / side_) * side_, std::floor(zone.Top() / side_) * side_,
                      zone.Right(), zone.Bottom());
    columns_ = static_cast<int>(std::ceil(std::max(zone_.Width(), 0.0) / side_));
    rows_ = static_cast<int>(std::ceil(std::max(zone_.Height(), 0.0) / side_));
    words_ = (columns_ + 63) / 64;
    covered_.assign(static_cast<std::size_t>(words_) * static_cast<std::size_t>(rows_), 0);
}

NoteCover::Cells NoteCover::Inside(SRect const& rect) const {
    auto const first = [this](double at, double origin) {
        return static_cast<int>(std::ceil((at - origin) / side_));
    };
    auto const last = [this](double at, double origin) {
        return static_cast<int>(std::floor((at - origin) / side_));
    };
    return {std::max(first(rect.Left(), zone_.Left()), 0), std::max(first(rect.Top(), zone_.Top()), 0),
            std::min(last(rect.Right(), zone_.Left()), columns_),
            std::min(last(rect.Bottom(), zone_.Top()), rows_)};
}

NoteCover::Cells NoteCover::Touched(SRect const& rect) const {
    auto const first = [this](double at, double origin) {
        return static_cast<int>(std::floor((at - origin) / side_));
    };
    auto const last = [this](double at, double origin) {
        return static_cast<int>(std::ceil((at - origin) / side_));
    };
    return {first(rect.Left(), zone_.Left()), first(rect.Top(), zone_.Top()),
            last(rect.Right(), zone_.Left()), last(rect.Bottom(), zone_.Top())};
}

bool NoteCover::Covered(Cells const& cells) const {
    if (cells.right <= cells.left) return true;
    for (int row = cells.top; row < cells.bottom; ++row) {
        std::uint64_t const* words = covered_.data() + static_cast<std::ptrdiff_t>(row) * words_;
        for (int word = cells.left / 64; word <= (cells.right - 1) / 64; ++word) {
            std::uint64_t const bits = Bits(word, cells.left, cells.right);
            if ((words[word] & bits) != bits) return false;
        }
    }
    return true;
}

bool NoteCover::MayAdd(LayoutInfo const* record) const {
    if (!record->Frame().Overlaps(zone_)) return false;
    // The body lies inside the margin: where the notes above cover all of that, this one adds
    // nothing, whatever it looks like.
    SRect inner = record->Frame();
    inner.Inset(margin_ / 2, margin_ / 2);
    return !inner.IsEmpty() && !Covered(Inside(inner));
}

void NoteCover::Stack(LayoutInfo const* record, NoteLook const& look) {
    if (!IsOpaque(record, look)) return;
    // The border may be drawn in another colour or dashed.
    SRect body = record->Frame();
    double const inset = margin_ / 2 + look.border * scaleFactor_ + 1;
    body.Inset(inset, inset);
    if (body.IsEmpty()) return;
    Cells const cells = Inside(body);
    if (cells.right <= cells.left) return;
    for (int row = cells.top; row < cells.bottom; ++row) {
        std::uint64_t* words = covered_.data() + static_cast<std::ptrdiff_t>(row) * words_;
        for (int word = cells.left / 64; word <= (cells.right - 1) / 64; ++word)
            words[word] |= Bits(word, cells.left, cells.right);
    }
}

bool NoteCover::Hides(LayoutInfo const* record, NoteLook const& look) const {
    if (!look.hideable) return false;
    SRect const reach = Reach(record, look, margin_, scaleFactor_);
    if (reach.IsEmpty()) return false;
    Cells const cells = Touched(reach);
    if (cells.left < 0 || cells.top < 0 || cells.right > columns_ || cells.bottom > rows_) return false;
    return Covered(cells);
}

}  // namespace weft
