#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "foundation/graphics/SFont.h"
#include "foundation/graphics/SRect.h"

namespace weft {

// What Pango measured of titles, kept by font, wrapping width and text. A layout of every note
// in a container measures each title again only when one of those changed, so showing a view
// once more costs no text layout. One per thread: layouts run on the main thread, tests anywhere.
class TitleMeasures {
public:
    static TitleMeasures& OnThisThread();

    // As SFont's own measures of the same title. A title of printable ASCII short enough to
    // take one line surely is answered without a layout and kept nowhere; another that takes
    // one line for its height has its width kept from the same layout.
    double NeededHeight(SFont const& font, std::string const& title, SRect const& rect);
    double Width(SFont const& font, std::string const& title, SRect const& rect);
    // How many titles Pango laid out since the measures were last let go.
    std::size_t LaidOut() const { return laidOut_; }

    // Lets every measure go, so that each title is laid out by Pango again (benchmarks time
    // that first measuring).
    void Forget();

private:
    struct Key {
        std::string font;
        double size;
        int style;
        double wrap;
        std::string title;
        bool operator==(Key const&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(Key const& key) const;
    };
    struct Measured {
        double neededHeight = -1;
        double width = -1;
    };

    // What any one line of printable ASCII takes in a font: one height for every such line,
    // and each character's width (none where the character alone stands taller or shorter).
    struct OneLine {
        double height = 0;
        std::array<double, 95> widths{};
        // Room each character may take beyond its own width, in kerning and rounding.
        double slack = 0;
    };

    Measured& measuredFor(SFont const& font, std::string const& title, double wrap);
    OneLine const& oneLineFor(SFont const& font);
    // The title's height when it surely takes one line within the wrapping width.
    std::optional<double> oneLineHeight(SFont const& font, std::string const& title, SRect const& rect);
    // The wrapping a width is kept under: a title's lines are not limited there, only whether
    // the rectangle is empty counts.
    static double WidthWrap(SRect const& rect) { return rect.Height() > 0 ? -1 : -2; }

    std::unordered_map<Key, Measured, KeyHash> measured_;
    std::map<std::tuple<std::string, double, int>, OneLine> oneLines_;
    std::size_t laidOut_ = 0;
};

}  // namespace weft
