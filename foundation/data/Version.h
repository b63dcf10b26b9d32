#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace weft {

// A three-part version number (major.minor.fix), each part 0 to 255.
class Version {
public:
    Version() = default;
    Version(int major, int minor, int fix);  // each part keeps its low eight bits
    // The text split at full stops, empty parts dropped; the first three parts count.
    explicit Version(const std::string& text);
    virtual ~Version() = default;
    Version(const Version&) = default;
    Version& operator=(const Version&) = default;

    int compare(const Version& other) const;  // -1, 0 or 1
    bool operator==(const Version& other) const { return compare(other) == 0; }
    bool operator!=(const Version& other) const { return compare(other) != 0; }
    bool operator<(const Version& other) const { return compare(other) < 0; }
    bool operator>(const Version& other) const { return compare(other) > 0; }
    bool operator<=(const Version& other) const { return compare(other) <= 0; }
    bool operator>=(const Version& other) const { return compare(other) >= 0; }

    int Major() const { return major_; }
    int Minor() const { return minor_; }
    int Fix() const { return fix_; }

    // Item i read as a decimal integer; 0 when there is no such item or it holds no number.
    static int parse(const std::vector<std::string>& list, std::size_t i);

private:
    std::uint8_t major_ = 0;
    std::uint8_t minor_ = 0;
    std::uint8_t fix_ = 0;
};

std::ostream& operator<<(std::ostream& stream, const Version& version);

// The running program's own version, as the build stamped it.
class VersionResource : public Version {
public:
    explicit VersionResource(int unused = 0);
    // From a short version text ("7.0", separators of any kind) and a build number, which may be empty.
    VersionResource(const std::string& shortVersion, const std::string& buildVersion);

    Version AsVersion() const { return *this; }
    // Whether the given version comes before this one.
    bool IsBefore(int major, int minor, int fix) const { return compare(Version(major, minor, fix)) > 0; }

    const std::string& ShortVersion() const { return shortVersion_; }
    const std::string& FullVersion() const { return fullVersion_; }  // short version, a space, build

private:
    std::string shortVersion_;
    std::string fullVersion_;
};

}  // namespace weft
