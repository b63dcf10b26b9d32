#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "foundation/graphics/PangoHandles.h"

namespace weft::platform {
class AttributedString;
}

namespace weft {

// Notes' texts as Pango laid them out, kept by text, styles and wrapping width for the notes
// drawn lately. Laying a text out is most of what drawing a note's text costs, and a map that
// comes back from another view, or scrolls back, draws the same notes again. One per thread,
// as a layout belongs to its thread's text context.
class TextLayouts {
public:
    static TextLayouts& OnThisThread();

    // The text laid out at its own styles, wrapped at the width; good until the next call.
    PangoLayout* For(platform::AttributedString const& text, double width);
    std::size_t Count() const { return kept_.size(); }

    // Enough for every note a large window shows, with room for those beyond it.
    static constexpr std::size_t kKept = 4096;

private:
    using Kept = std::list<std::pair<std::string, PangoLayoutPtr>>;
    // The latest first.
    Kept kept_;
    std::unordered_map<std::string_view, Kept::iterator> byKey_;
};

}  // namespace weft
