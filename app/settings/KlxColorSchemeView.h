#pragma once

#include <memory>
#include <vector>

#include "foundation/graphics/SRect.h"

namespace weft {

class DC;
class KlxColorScheme;

// The preview of a colour scheme: its map background, a swatch per colour in rows, and a
// sample of its map font in a box of its "warm gray dark".
class KlxColorSchemeView {
public:
    // Where the preview's parts go inside the bounds.
    struct Layout {
        std::vector<SRect> swatches;
        SRect sampleBox;
    };

    static constexpr char const* kSampleText = "Among these barren crags";

    std::shared_ptr<KlxColorScheme> const& scheme() const { return scheme_; }
    // True when the preview must be drawn again.
    bool setScheme(std::shared_ptr<KlxColorScheme> scheme);

    // Swatches of 16 points, 18 apart, wrapping before the right edge; the sample box 16 points
    // inside the bounds and 16 below the last swatch row.
    static Layout LayOut(SRect const& bounds, int colours);
    // Nothing without a scheme.
    void draw(DC* dc, SRect const& bounds) const;

private:
    std::shared_ptr<KlxColorScheme> scheme_;
};

}  // namespace weft
