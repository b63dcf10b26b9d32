/*
 * Reads, compares and prints three-part version numbers. A Version made from text splits it at
 * full stops, whereas VersionResource walks the text number by number and accepts any single
 * character as separator, then stores the result in its Version base. The two can therefore read
 * the same irregular text differently.
 */
#include "foundation/data/Version.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "weftwander/Version.h"

namespace weft {

namespace {

std::string TrimSpaces(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

// The text's non-empty parts between full stops, each trimmed.
std::vector<std::string> SplitAtFullStops(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The last part sets start one past the end, which stops the loop; start equal to the size is
    // still a valid place for substr.
    while (start <= text.size()) {
        std::size_t stop = text.find('.', start);
        if (stop == std::string::npos) stop = text.size();
        std::string part = TrimSpaces(text.substr(start, stop - start));
        // Dropping empty parts moves later ones up: "7..2" becomes 7.2.0.
        if (!part.empty()) parts.push_back(std::move(part));
        start = stop + 1;
    }
    return parts;
}

}  // namespace

// Values outside 0 to 255 wrap, so 256 is stored as 0 and 300 as 44.
Version::Version(int major, int minor, int fix)
    : major_(static_cast<std::uint8_t>(major)),
      minor_(static_cast<std::uint8_t>(minor)),
      fix_(static_cast<std::uint8_t>(fix)) {}

Version::Version(const std::string& text) {
    const std::vector<std::string> parts = SplitAtFullStops(text);
    *this = Version(parse(parts, 0), parse(parts, 1), parse(parts, 2));
}

int Version::parse(const std::vector<std::string>& list, std::size_t i) {
    if (i >= list.size()) return 0;
    // strtoll sets errno only on failure, so an old value must be cleared first. "12beta" gives
    // 12, "beta" gives 0.
    errno = 0;
    const long long number = std::strtoll(list[i].c_str(), nullptr, 10);
    if (errno == ERANGE || number < INT_MIN || number > INT_MAX) return 0;
    return static_cast<int>(number);  // the constructor keeps the low eight bits
}

int Version::compare(const Version& other) const {
    if (major_ != other.major_) return major_ < other.major_ ? -1 : 1;
    if (minor_ != other.minor_) return minor_ < other.minor_ ? -1 : 1;
    if (fix_ != other.fix_) return fix_ < other.fix_ ? -1 : 1;
    return 0;
}

std::ostream& operator<<(std::ostream& stream, const Version& version) {
    // The accessors return int; streaming the stored bytes directly would print them as
    // characters.
    return stream << version.Major() << '.' << version.Minor() << '.' << version.Fix();
}

VersionResource::VersionResource(int) : VersionResource(kShortVersion, kBuildNumber) {}

VersionResource::VersionResource(const std::string& shortVersion, const std::string& buildVersion)
    : shortVersion_(shortVersion), fullVersion_(shortVersion) {
    // An integer, one separator of any kind, an integer, a separator, an integer; missing parts are 0.
    int parts[3] = {0, 0, 0};
    const char* next = shortVersion.c_str();
    for (int& part : parts) {
        char* end = nullptr;
        errno = 0;
        const long number = std::strtol(next, &end, 10);
        // No number here leaves this part and the rest at 0: "7..2" gives 7.0.0, while "7.1b2"
        // gives 7.1.2.
        if (end == next) break;
        part = errno == ERANGE ? 0 : static_cast<int>(number & 0xff);
        // Stops before the step past the separator could go beyond the end of the text.
        if (*end == '\0') break;
        next = end + 1;
    }
    // Assigns the base part alone, leaving the two texts set above untouched.
    static_cast<Version&>(*this) = Version(parts[0], parts[1], parts[2]);
    if (!buildVersion.empty()) fullVersion_ += " " + buildVersion;
}

}  // namespace weft
