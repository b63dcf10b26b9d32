/*
 * Turns counted words into sized and placed boxes, then draws them to a DC or a PDF. New words, or
 * new bounds through resized, start a layout; setBounds only stores, so it belongs before
 * setWords. Each pass sizes the words against the current largest size and places them in order,
 * and an overflowing pass is repeated with a smaller one. Drawing only reads the last result.
 */
#include "inspectors/info/KlxCommonWordsView.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>

#include "foundation/graphics/DC.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/PStyle.h"
#include "foundation/graphics/SFont.h"

namespace weft {

KlxCommonWordsView::KlxCommonWordsView()
    : measure_([](std::string const& word, double size) {
          return SFont(kFont, static_cast<float>(size)).Width(word, SRect(0, 0, 10000, 1000));
      }) {}

void KlxCommonWordsView::setWords(std::vector<WordRecord> words) {
    words_ = std::move(words);
    prepare();
}

void KlxCommonWordsView::resized(SRect const& bounds) {
    bounds_ = bounds;
    prepare();
}

void KlxCommonWordsView::prepare() {
    maxCount_ = 0;
    for (WordRecord const& word : words_) maxCount_ = std::max(maxCount_, static_cast<double>(word.count));
    if (words_.empty()) return;
    maxSize_ = kLargest;
    // Tries 48, 46 and so on down to 20; the pass at 20 is kept even if it overflows, as the next
    // step would reach kSmallest.
    while (true) {
        tryLayout();
        if (!overflow_) return;
        if (maxSize_ - 2 <= kSmallest) return;
        maxSize_ -= 2;
    }
}

void KlxCommonWordsView::tryLayout() {
    data_.clear();
    data_.reserve(words_.size());
    for (WordRecord const& record : words_) {
        CommonWord made;
        if (createCommonWord(record, made)) data_.push_back(std::move(made));
    }
    left_ = top_ = height_ = 0;
    overflow_ = false;
    previous_ = nullptr;
    // Placing waits until data_ is complete, because previous_ points into it and a growing vector
    // could move its words.
    for (CommonWord& word : data_) place(word);
}

bool KlxCommonWordsView::createCommonWord(WordRecord const& record, CommonWord& made) const {
    double size = maxSize_;
    // With a largest count of 100 and maxSize_ 48, a count of 25 gives 48 * 0.5 = 24: a box 24
    // high with a 20-point font. A count below 1/36 of the largest falls under 8 there and is
    // dropped.
    if (maxCount_ != 0) size = maxSize_ * std::sqrt(record.count / maxCount_);
    if (size < 8) return false;
    double const width = measure_(record.word, size - 4) + 4;
    made = {record.word, record.count, size - 4, SRect(bounds_.Left(), bounds_.Top(), bounds_.Left() + width,
                                                       bounds_.Top() + size)};
    return true;
}

void KlxCommonWordsView::place(CommonWord& word) {
    SRect r = word.rect;
    double const w = r.Width();
    double const h = r.Height();
    auto moveTo = [&r, w, h](double x, double y) { r = SRect(x, y, x + w, y + h); };
    // At maxSize_ 48, a 24-high word at the band's top leaves room for a 20-high one beneath,
    // since 24 + 20 < 48. Otherwise the word starts a new column at left_.
    if (previous_ != nullptr && previous_->rect.Bottom() + h < top_ + maxSize_)
        moveTo(previous_->rect.Left(), previous_->rect.Bottom());
    else
        moveTo(left_, top_);
    // Too wide for this band, so a new one starts below everything placed so far. With previous_
    // cleared, the next word goes beside this one, not under it.
    if (r.Right() > bounds_.Width()) {
        moveTo(0, height_);
        left_ = r.Right();
        top_ = height_;
        previous_ = nullptr;
    } else {
        previous_ = &word;
        left_ = std::max(left_, r.Right());
    }
    word.rect = r;
    height_ = std::max(height_, r.Bottom());
    // A layout fits only while another row of the largest size would still have room below it.
    if (bounds_.Bottom() < height_ + maxSize_) overflow_ = true;
}

void KlxCommonWordsView::draw(DC* dc) const {
    dc->SetStroke(PColor::Gray(4));
    bounds_.Fill(dc, PColor::White());
    for (CommonWord const& word : data_) {
        auto const style = PStyle::Helvetica(word.fontSize);
        word.rect.DrawLineP(dc, word.word, 0, style.get());
    }
    bounds_.Frame(dc);
}

std::string KlxCommonWordsView::pdf() const {
    std::string bytes;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        [](void* closure, unsigned char const* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<char const*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes, std::max(1.0, bounds_.Width()), std::max(1.0, bounds_.Height()));
    {
        QuartzDC dc(surface);
        draw(&dc);
    }
    // Finishing writes the rest of the PDF through the callback into bytes, so it must come before
    // the return.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

}  // namespace weft
