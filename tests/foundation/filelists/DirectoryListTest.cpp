#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/filelists/DirectoryList.h"
#include "foundation/menus/ContextualMenu.h"
#include "foundation/menus/SMenu.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

using Strings = std::vector<std::string>;

// The fixture folder holds a.png, .DS_Store, notes.xml, manifest.xml and a subfolder sub.
std::string Fixture() {
    return test::TestData("filelists/folder").string();
}

Strings Names(const FileList& list) {
    Strings names;
    for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.FileName(i));
    std::sort(names.begin(), names.end());  // folders list in no particular order
    return names;
}

Strings Titles(const SMenu& menu) {
    Strings titles;
    for (int i = 0; i < menu.GetCount(); ++i) titles.push_back(menu.GetString(i));
    return titles;
}

TEST(DirectoryList, ListsFilesAndFoldersAndKeepsTheManifest) {
    const DirectoryList list(Fixture());
    EXPECT_EQ(Names(list), (Strings{"a.png"}));
    EXPECT_EQ(list.Get(0), Fixture() + "/a.png");
    ASSERT_EQ(list.GetDirectoryCount(), 1);
    EXPECT_EQ(list.DirectoryName(0), "sub");
    ASSERT_NE(list.Manifest(), nullptr);
    EXPECT_EQ(list.Manifest()->Kind(), "manifest");
    EXPECT_EQ(list.Manifest()->Get("name"), "Sample badges");
    EXPECT_EQ(list.GetCapacity(), 0);
    EXPECT_TRUE(list.SkipHiddenNames());
}

TEST(DirectoryList, FlagsLetHiddenNamesAndXmlFilesIn) {
    DirectoryList list(Fixture());
    list.AllowXMLFiles(true);
    list.Scan();
    EXPECT_EQ(Names(list), (Strings{"a.png", "notes.xml"}));

    list.SetSkipHiddenNames(false);
    list.Scan();
    EXPECT_EQ(Names(list), (Strings{".DS_Store", "a.png", "notes.xml"}));
    EXPECT_EQ(list.GetDirectoryCount(),
              3);  // a scan empties the files only: each scan adds the folders again
}

TEST(DirectoryList, ListsTheFolderOfAFile) {
    const DirectoryList fromFile(SFile(Fixture() + "/a.png"));
    EXPECT_EQ(Names(fromFile), (Strings{"a.png"}));
    const DirectoryList fromFolder{SFile(Fixture())};
    EXPECT_EQ(Names(fromFolder), (Strings{"a.png"}));

    EXPECT_TRUE(DirectoryList(SFile()).empty());
    EXPECT_TRUE(DirectoryList(Fixture() + "/none").empty());
    const DirectoryList unscanned;
    EXPECT_TRUE(unscanned.empty());
    EXPECT_EQ(unscanned.Manifest(), nullptr);
}

TEST(DirectoryList, CopiesOwnTheirManifest) {
    auto original = std::make_unique<DirectoryList>(Fixture());
    DirectoryList copy(*original);
    DirectoryList assigned;
    assigned = *original;
    original.reset();
    ASSERT_NE(copy.Manifest(), nullptr);
    EXPECT_EQ(copy.Manifest()->First("badge")->Get("file"), "a.png");
    ASSERT_NE(assigned.Manifest(), nullptr);
    EXPECT_EQ(Names(assigned), (Strings{"a.png"}));
    EXPECT_EQ(assigned.GetDirectoryCount(), 1);
}

TEST(DirectoryList, KeepsAsMuchOfAManifestAsReads) {
    struct Case {
        std::string text;
        int badges;  // -1: no manifest
    };
    const Case cases[] = {
        {"<manifest><badge /></manifest>", 1},
        {"<manifest><badge></manifest>", 1},                 // a fault after the badge keeps it
        {"<manifest><badge file=\"a.png\" /><badge />", 2},  // cut short
        {"", -1},
        {"not xml", -1},
    };
    for (const auto& c : cases) {
        DirectoryList list;
        list.ReadManifest(std::string("<manifest />"));
        list.ReadManifest(c.text);
        if (c.badges < 0) {
            EXPECT_EQ(list.Manifest(), nullptr) << c.text;
            continue;
        }
        ASSERT_NE(list.Manifest(), nullptr) << c.text;
        EXPECT_EQ(list.Manifest()->ChildCount(), c.badges) << c.text;
    }
}

class DirectoryMenu : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Plain.klx", "Shared.klx", ".hidden", "Current.klx"}) {
            std::ofstream(folder_ / name) << "x";
        }
    }
    std::filesystem::path folder_ = test::TemporaryFolder();
};

TEST_F(DirectoryMenu, AppendsNamesDisablesRepeatsAndMarksTheCurrentOne) {
    DirectoryList list(folder_.string());
    list.SetSkipHiddenNames(false);
    list.Scan();  // .hidden is listed, but the menu still leaves it out only while skipping
    list.SetSkipHiddenNames(true);

    SMenu menu;
    menu.Add("Built-in");
    menu.Add("Shared.klx");
    list.BuildMenu(menu, "Current.klx");

    Strings titles = Titles(menu);
    EXPECT_EQ(titles.front(), "Built-in");
    std::sort(titles.begin() + 1, titles.end());
    EXPECT_EQ(titles, (Strings{"Built-in", "Current.klx", "Plain.klx", "Shared.klx"}));
    EXPECT_FALSE(menu.IsEnabled(menu.IndexOf("Shared.klx")));
    EXPECT_TRUE(menu.IsEnabled(menu.IndexOf("Plain.klx")));
    EXPECT_EQ(menu.Current(), "Current.klx");
}

TEST_F(DirectoryMenu, ShowsHiddenNamesWhenNotSkipping) {
    DirectoryList list(folder_.string());
    list.SetSkipHiddenNames(false);
    list.Scan();
    ContextualMenu menu;
    list.BuildMenu(menu, "");
    EXPECT_TRUE(menu.Has(".hidden"));
    EXPECT_EQ(menu.GetCount(), 4);
    for (const auto& item : menu.GetMenu()->Items()) EXPECT_FALSE(item.checked);
}

}  // namespace
}  // namespace weft
