#pragma once

#include <string>

namespace weft {

// A signed duration, read from the short forms users type ("90", "5:30", "2h30m", "3 days 04:05")
// and written in one form that reads back.
class STimeInterval {
public:
    STimeInterval() = default;
    explicit STimeInterval(double seconds) : seconds_(seconds) {}
    explicit STimeInterval(std::string const& text) : seconds_(FromString(text).seconds_) {}

    static STimeInterval FromString(std::string const& text);

    bool operator==(STimeInterval const& other) const { return seconds_ == other.seconds_; }
    bool operator!=(STimeInterval const& other) const { return !(*this == other); }

    double Seconds() const { return seconds_; }
    std::string ToString() const;

private:
    double seconds_ = 0;
};

}  // namespace weft
