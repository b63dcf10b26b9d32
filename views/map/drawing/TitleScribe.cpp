/*
 * Measures a note's title and subtitle when constructed and draws them on request. The constructor
 * fixes colour and size, measures the title, places the subtitle below it and finally moves both
 * down when there is height to spare. Heights, width and key are stored on the record, where later
 * title measurements and TextScribe's box find them, so constructing an object has an effect even
 * if nothing is drawn.
 */
#include "views/map/drawing/TitleScribe.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/StDrawingState.h"
#include "model/nodes/NodeLook.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/TitleMeasures.h"
#include "views/map/drawing/MapDrawingPolicy.h"
#include "views/map/drawing/TextScribe.h"

namespace weft {

TitleScribe::TitleScribe(MapDrawingPolicy const* policy, LayoutInfo const* record, SRect const& area)
    : policy_(policy),
      record_(record),
      dc_(policy->GetDC()),
      title_(record->DisplayName()),
      subtitle_(record->GetString("Subtitle")),
      colour_(policy->ChooseTextColor(record->GetNode(), record->GetColor("Color"))),
      area_(area),
      font_(policy->GetFont(record)) {
    NodeFacade const parent(record->Father());
    if (record->Inside()) colour_ = colour_.Mix(parent.GetColor("Color"), 0.75);
    size_ = font_.GetSize();
    double const interior = parent.GetDouble("InteriorScale");
    // Undoes the parent's interior scale: size 12 inside a parent at 0.5 becomes 24. The test for
    // a positive scale avoids dividing by zero.
    if (record->Inside() && interior > 0) size_ /= interior;
    Cache().SetTextSize(size_);
    // The order matters: the subtitle starts at the title's bottom and uses frameTitle_, and the
    // slack is worked out from the heights that both measurements store.
    titleRect_ = MeasureTitle();
    frameTitle_ = policy->TitleDrawingRect(record, record->Frame());
    subtitleRect_ = MeasureSubtitle();
    double const slack = VerticalSlack();
    // Both rectangles move by the same amount, so the subtitle stays right below the title. Titles
    // too tall for the room give a negative slack and stay at the top.
    if (slack > 0) {
        titleRect_.Offset(0, slack);
        subtitleRect_.Offset(0, slack);
    }
}

SRect TitleScribe::MeasureTitle() const {
    double const textSize = record_->TextSize();
    // Too small to measure: gives an empty rectangle and leaves the stored measurements alone.
    if (textSize < 4) return {};
    SRect r = policy_->TitleDrawingRect(record_, area_);
    std::string const fontName = record_->Look().NameFont();
    // Stands for all that decides the height apart from the width, which is compared on its own
    // below.
    std::size_t const key =
        std::hash<std::string>{}(title_ + '\n' + fontName + '\n' + std::to_string(textSize));
    double height = 0;
    // Reuses the stored height only if width, title, font and size are unchanged and there is a
    // height to reuse.
    if (record_->CachedTitleWidth() == r.Width() && record_->TitleHeight() > 0 &&
        record_->CachedTitleKey() == key) {
        height = record_->TitleHeight();
    } else {
        height = TitleMeasures::OnThisThread().NeededHeight(SFont(fontName, static_cast<float>(textSize)),
                                                            title_, r);
        // A height of 30 at size 12 counts as two lines and so adds the leading once, for the gap
        // between them.
        double const lines = std::floor(height / textSize);
        if (lines > 0) height += record_->NameLeading() * (lines - 1);
        // Not below one text size, even when the measured height is smaller.
        height = std::max(height, textSize);
        Cache().SetTitleHeight(height);
        Cache().CachedTitleWidth(r.Width());
        Cache().CachedTitleKey(key);
    }
    r.SetHeight(height);
    return r;
}

SRect TitleScribe::MeasureSubtitle() const {
    SRect r = frameTitle_;
    r.SetTop(titleRect_.Bottom());
    SFont const font(record_->Look().NameFont(), static_cast<float>(SubtitleTextSize()));
    if (HasSubtitle()) {
        double const height = TitleMeasures::OnThisThread().NeededHeight(font, subtitle_, r);
        Cache().SetSubtitleHeight(height);
        r.SetHeight(height);
    } else {
        // Without a subtitle the rectangle is one line high at most, less if the frame has less.
        r.SetHeight(std::min(r.Height(), static_cast<double>(font.Ascent() + font.Descent())));
    }
    return r;
}

double TitleScribe::VerticalSlack() const {
    // Adornments and notes that show body text keep the title at the top.
    if (record_->IsAdornment() || TextScribe(policy_, record_).DrawingText()) return 0;
    double const room = frameTitle_.Height();
    // A room of 100 with a title of 30 and a subtitle of 20 leaves 25 above and below.
    return std::floor((room - (std::floor(record_->TitleHeight()) + record_->SubtitleHeight())) / 2);
}

double TitleScribe::SubtitleTextSize() const {
    // The attribute is a percentage of the title size: 75 of a size of 20 gives 15.
    return size_ * record_->GetDouble("SubtitleSize") / 100;
}

std::unique_ptr<PStyle> TitleScribe::Style(double size, PColor const& colour, int alignment) const {
    NodeLook const look(record_->GetNode());
    return look.CreateOutlineStyle(look.NameFont(), size, colour, alignment, 0);
}

PColor TitleScribe::SubtitleColor() const {
    PColor colour = record_->IsAutomatic("SubtitleColor") ? colour_ : record_->GetColor("SubtitleColor");
    // The opacity applies to the inherited title colour as well as to one set on the note.
    colour.SetAlpha(record_->GetDouble("SubtitleOpacity") / 100);
    return colour;
}

double TitleScribe::SubtitleDrawingSize() const {
    double const size = record_->GetDouble("SubtitleSize") / 100 * size_;
    double const height = subtitleRect_.Height();
    // Keeps the text no taller than its rectangle: size 15 in a height of 12 is drawn at 12. A
    // height of 9 or less is ignored and the full size used.
    return height > 9 ? std::min(height, size) : size;
}

void TitleScribe::DrawMainTitle() const {
    StDrawingState state(dc_);
    auto const style = Style(size_, colour_, record_->Look().GetNameAlignment());
    // Title and subtitle each have their own kept entry on the record, so drawing one doesn't
    // displace the other.
    record_->KeptTitles().Title().Draw(dc_, title_, style.get(), titleRect_);
}

void TitleScribe::DrawSubtitle() const {
    if (!HasSubtitle() || subtitleRect_.Height() <= 0) return;
    StDrawingState state(dc_);
    int const alignment = record_->GetNameAlignment();
    auto const style = Style(SubtitleDrawingSize(), SubtitleColor(), alignment);
    record_->KeptTitles().Subtitle().Draw(dc_, subtitle_, style.get(), subtitleRect_);
}

}  // namespace weft
