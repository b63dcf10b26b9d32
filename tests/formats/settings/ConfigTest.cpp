/*
 * Checks how Config takes its values from an XML file and which defaults hold when the file is
 * absent, lacks an element or is malformed. ConfigWith() wraps elements in a root and writes them
 * to a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "formats/settings/Config.h"
#include "foundation/files/SFile.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

SFile ConfigWith(std::string const& elements) {
    std::filesystem::path path = test::TemporaryFolder() / "config.xml";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anyone reads it.
    std::ofstream(path) << "<config>" << elements << "</config>";
    return SFile(path.string());
}

TEST(Config, WithoutAFileTheBuiltInDefaultsHold) {
    Config config(SFile(test::TemporaryFolder().string() + "/config.xml"));
    EXPECT_EQ(config.UniqueValueLimit(), 20);
    EXPECT_EQ(config.TextFont(), "HoeflerText-Regular");
    EXPECT_EQ(config.TextSize(), 5);
}

TEST(Config, ElementsOverrideTheDefaults) {
    struct Case {
        std::string elements;
        int uniqueValueLimit;
        std::string textFont;
        int textSize;
    } const cases[] = {
        {"<UniqueValueLimit> 12 </UniqueValueLimit>", 12, "HoeflerText-Regular", 5},
        {"<UniqueValueLimit>x</UniqueValueLimit>", 0, "HoeflerText-Regular", 5},
        {"<TextFont> Gentium </TextFont><TextSize>7</TextSize>", 20, " Gentium ", 7},
        {"<UniqueValueLimit>3</UniqueValueLimit><UniqueValueLimit>4</UniqueValueLimit>", 4,
         "HoeflerText-Regular", 5},
        {"<uniquevaluelimit>9</uniquevaluelimit><Other>1</Other>", 20, "HoeflerText-Regular", 5},
    };
    for (Case const& c : cases) {
        Config config(ConfigWith(c.elements));
        EXPECT_EQ(config.UniqueValueLimit(), c.uniqueValueLimit) << c.elements;
        EXPECT_EQ(config.TextFont(), c.textFont) << c.elements;
        EXPECT_EQ(config.TextSize(), c.textSize) << c.elements;
    }
}

TEST(Config, TheImportLimitsAreMegabytesAndMegapixels) {
    EXPECT_EQ(Config(ConfigWith("")).ImportSizeLimit(), std::int64_t{256} * 1024 * 1024);
    // Megabytes count 1024 * 1024 bytes, so 3 gives 3145728, but megapixels count a plain million.
    Config const config(ConfigWith("<ImportSizeLimit>3</ImportSizeLimit><ImportPixelLimit>2</ImportPixelLimit>"));
    EXPECT_EQ(config.ImportSizeLimit(), 3 * 1024 * 1024);
    EXPECT_EQ(config.ImportPixelLimit(), 2 * 1000 * 1000);
}

TEST(Config, AMalformedFileLeavesTheDefaults) {
    std::filesystem::path path = test::TemporaryFolder() / "config.xml";
    // The file breaks off inside a closing tag, so it is not well-formed XML.
    std::ofstream(path) << "<config><UniqueValueLimit>5</Unique";
    Config config{SFile(path.string())};
    EXPECT_EQ(config.TextFont(), "HoeflerText-Regular");
}

}  // namespace
}  // namespace weft
