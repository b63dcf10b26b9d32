#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/data/Version.h"
#include "weftwander/Version.h"

namespace weft {
namespace {

std::string Text(const Version& version) {
    std::ostringstream out;
    out << version;
    return out.str();
}

TEST(Version, ReadsTextsPartByPart) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"5.2", "5.2.0"},     {"5.2.1.7", "5.2.1"},
        {"5..1", "5.1.0"},    {".5.1", "5.1.0"},
        {"", "0.0.0"},        {"300.1.2", "44.1.2"},
        {"6b2.1", "6.1.0"},   {"beta.3", "0.3.0"},
        {" 7 . 8 ", "7.8.0"}, {"1.99999999999999999999.3", "1.0.3"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(Version(c.text)), c.expected) << c.text;
    EXPECT_EQ(Text(Version(256, 257, 511)), "0.1.255");
}

TEST(Version, ComparesPartsAsNumbers) {
    EXPECT_GT(Version("1.10.0"), Version("1.9.5"));
    EXPECT_LT(Version("1.9.5"), Version("2.0"));
    EXPECT_EQ(Version("4.1"), Version(4, 1, 0));
    EXPECT_NE(Version("4.1.1"), Version(4, 1, 0));
    EXPECT_GE(Version("4.1"), Version(4, 1, 0));
    EXPECT_LE(Version("4.0.9"), Version(4, 1, 0));
    EXPECT_EQ(Version(1, 2, 3).compare(Version(1, 2, 4)), -1);
    EXPECT_EQ(Version(1, 3, 0).compare(Version(1, 2, 4)), 1);

    std::vector<Version> versions{Version("1.10.0"), Version("1.9.5"), Version("1.9"), Version("0.12")};
    std::sort(versions.begin(), versions.end());
    std::vector<std::string> texts;
    for (const auto& version : versions) texts.push_back(Text(version));
    EXPECT_EQ(texts, (std::vector<std::string>{"0.12.0", "1.9.0", "1.9.5", "1.10.0"}));
}

TEST(Version, ParseReadsOneItem) {
    const std::vector<std::string> parts{"12", " 3x", "x", "300"};
    EXPECT_EQ(Version::parse(parts, 0), 12);
    EXPECT_EQ(Version::parse(parts, 1), 3);
    EXPECT_EQ(Version::parse(parts, 2), 0);
    EXPECT_EQ(Version::parse(parts, 3), 300);  // only a version keeps the low eight bits
    EXPECT_EQ(Version::parse(parts, 4), 0);
}

TEST(VersionResource, ReadsTheVersionTheBuildStamped) {
    const VersionResource running(0);
    EXPECT_EQ(running.ShortVersion(), kShortVersion);
    EXPECT_EQ(running.FullVersion(), std::string(kShortVersion) + " " + kBuildNumber);
    EXPECT_EQ(Text(running.AsVersion()), Text(Version(kShortVersion)));
}

TEST(VersionResource, ReadsAnySeparatorAndNamesTheBuild) {
    const VersionResource seven("7.0", "");
    EXPECT_EQ(Text(seven), "7.0.0");
    EXPECT_EQ(seven.ShortVersion(), "7.0");
    EXPECT_EQ(seven.FullVersion(), "7.0");

    const VersionResource dashed("5-2-1", "214");
    EXPECT_EQ(Text(dashed.AsVersion()), "5.2.1");
    EXPECT_EQ(dashed.FullVersion(), "5-2-1 214");
    EXPECT_TRUE(dashed.IsBefore(5, 0, 0));
    EXPECT_FALSE(dashed.IsBefore(5, 2, 1));
    EXPECT_FALSE(VersionResource("5.0.0", "").IsBefore(5, 0, 0));
}

}  // namespace
}  // namespace weft
