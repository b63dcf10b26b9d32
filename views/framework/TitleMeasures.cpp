#include "views/framework/TitleMeasures.h"

#include <algorithm>
#include <functional>

namespace weft {

namespace {

// Beyond this many titles the oldest measures are not worth their memory: all are let go.
constexpr std::size_t kMostKept = std::size_t{1} << 19;

constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';

// The width SFont wraps a title at: none (0) for an empty rectangle.
double WrapWidth(SRect const& rect) {
    SRect box(rect);
    box.SetHeight(9999);
    return box.AsNSRect().Width();
}

}  // namespace

TitleMeasures& TitleMeasures::OnThisThread() {
    thread_local TitleMeasures measures;
    return measures;
}

std::size_t TitleMeasures::KeyHash::operator()(Key const& key) const {
    std::size_t hash = std::hash<std::string>()(key.title);
    auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    };
    mix(std::hash<std::string>()(key.font));
    mix(std::hash<double>()(key.size));
    mix(std::hash<int>()(key.style));
    mix(std::hash<double>()(key.wrap));
    return hash;
}

TitleMeasures::Measured& TitleMeasures::measuredFor(SFont const& font, std::string const& title,
                                                    double wrap) {
    Key key{font.Name(), font.GetSize(), font.GetStyle(), wrap, title};
    if (auto found = measured_.find(key); found != measured_.end()) return found->second;
    if (measured_.size() >= kMostKept) measured_.clear();
    return measured_[std::move(key)];
}

// A line's height is its tallest ascent and deepest descent together. Every printable
// character stands as tall as the line of all of them, so any line made of them stands so
// tall as well; a character standing otherwise on its own is left to Pango.
TitleMeasures::OneLine const& TitleMeasures::oneLineFor(SFont const& font) {
    auto [found, added] = oneLines_.try_emplace({font.Name(), font.GetSize(), font.GetStyle()});
    OneLine& line = found->second;
    if (!added) return line;
    SRect const unlimited;
    std::string printable;
    for (char c = kFirstPrintable; c <= kLastPrintable; ++c) printable += c;
    line.height = font.NeededHeight(printable, unlimited);
    double widest = 0;
    for (std::size_t at = 0; at < printable.size(); ++at) {
        std::string const alone(1, printable[at]);
        bool const alike = font.NeededHeight(alone, unlimited) == line.height;
        line.widths[at] = alike ? font.Width(alone, unlimited) : -1;
        widest = std::max(widest, line.widths[at]);
    }
    // Kerning moves a pair of characters by far less than half the widest one.
    line.slack = widest / 2;
    return line;
}

std::optional<double> TitleMeasures::oneLineHeight(SFont const& font, std::string const& title,
                                                   SRect const& rect) {
    if (title.empty()) return std::nullopt;
    OneLine const& line = oneLineFor(font);
    double const wrap = WrapWidth(rect);
    double width = 0;
    for (char const c : title) {
        if (c < kFirstPrintable || c > kLastPrintable) return std::nullopt;
        double const alone = line.widths[c - kFirstPrintable];
        if (alone < 0) return std::nullopt;
        width += alone + line.slack;
    }
    if (wrap > 0 && width > wrap) return std::nullopt;
    return line.height;
}

double TitleMeasures::NeededHeight(SFont const& font, std::string const& title, SRect const& rect) {
    if (auto const height = oneLineHeight(font, title, rect)) return *height;
    Measured& measured = measuredFor(font, title, rect.Width());
    if (measured.neededHeight >= 0) return measured.neededHeight;
    SFont::Extent const extent = font.NeededHeightAndWidth(title, rect);
    ++laidOut_;
    double const height = measured.neededHeight = extent.neededHeight;
    // Taken last: keeping it may let every other measure go.
    if (extent.width) {
        Measured& wide = measuredFor(font, title, WidthWrap(rect));
        if (wide.width < 0) wide.width = *extent.width;
    }
    return height;
}

double TitleMeasures::Width(SFont const& font, std::string const& title, SRect const& rect) {
    Measured& measured = measuredFor(font, title, WidthWrap(rect));
    if (measured.width < 0) {
        measured.width = font.Width(title, rect);
        ++laidOut_;
    }
    return measured.width;
}

void TitleMeasures::Forget() {
    measured_.clear();
    oneLines_.clear();
    laidOut_ = 0;
}

}  // namespace weft
