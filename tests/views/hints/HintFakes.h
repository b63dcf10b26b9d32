/*
 * Gives tests a hint view that notes each text with its box and then draws it as usual.
 */
#pragma once

#include <string>
#include <vector>

#include "views/hints/KlxHintView.h"

namespace weft::test {

// An overlay that remembers the texts it wrote.
class RecordingHintView : public KlxHintView {
public:
    void DrawText(DC* dc, std::string const& text, SRect const& rect, PStyle const* style,
                  int alignment) override {
        texts.push_back(text);
        rects.push_back(rect);
        KlxHintView::DrawText(dc, text, rect, style, alignment);
    }
    // Entries at the same index belong to one call, so clear both lists together.
    std::vector<std::string> texts;
    std::vector<SRect> rects;
};

}  // namespace weft::test
