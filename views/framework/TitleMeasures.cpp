#include "views/framework/TitleMeasures.h"

#include <functional>

namespace weft {

namespace {

// Beyond this many titles the oldest measures are not worth their memory: all are let go.
constexpr std::size_t kMostKept = std::size_t{1} << 19;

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

double TitleMeasures::NeededHeight(SFont const& font, std::string const& title, SRect const& rect) {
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
    laidOut_ = 0;
}

}  // namespace weft
