#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/filelists/FileList.h"
#include "foundation/menus/SMenu.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

using Strings = std::vector<std::string>;

// A folder of empty files with the given names, and a list over its paths.
class FileListTest : public ::testing::Test {
protected:
    std::string Make(const std::string& name) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path) << "x";
        return path;
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    Strings Names(const FileList& list) const {
        Strings names;
        for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.FileName(i));
        return names;
    }

    std::filesystem::path folder_ = test::TemporaryFolder();
};

// Where an addition goes, and the names the list then holds.
struct EndCase {
    bool atEnd;
    Strings expected;
};

TEST_F(FileListTest, CapacityDropsFromTheFarEnd) {
    const EndCase cases[] = {{true, {"b", "c", "d"}}, {false, {"d", "a", "b"}}};
    for (const auto& c : cases) {
        FileList list;
        list.SetCapacity(3);
        for (const char* name : {"a", "b", "c"}) list.Add(Make(name), true);
        list.Add(Make("d"), c.atEnd);
        EXPECT_EQ(Names(list), c.expected) << c.atEnd;
    }

    FileList unlimited;
    unlimited.SetCapacity(0);
    for (int i = 0; i < 20; ++i) unlimited.Add(Make("f" + std::to_string(i)), true);
    EXPECT_EQ(unlimited.GetCount(), 20);
    unlimited.SetCapacity(5);
    EXPECT_EQ(unlimited.GetCount(), 20);  // nothing removed until the next addition
    EXPECT_EQ(FileList().GetCapacity(), 12);
}

TEST_F(FileListTest, ReAddingMovesAFileToTheRequestedEnd) {
    const EndCase cases[] = {{false, {"b", "a", "c"}}, {true, {"a", "c", "b"}}};
    for (const auto& c : cases) {
        FileList list;
        for (const char* name : {"a", "b", "c"}) list.Add(Make(name), true);
        list.Add(Path("b"), c.atEnd);
        EXPECT_EQ(Names(list), c.expected) << c.atEnd;
    }
}

TEST_F(FileListTest, OnlyWhatExistsIsAddedAndFoldersGoApart) {
    FileList list;
    list.Add(Make("gone"), true);
    std::filesystem::remove(Path("gone"));
    list.Add(Path("gone"), true);  // the older entry goes, the new one is not added
    list.Add(std::string(), true);
    EXPECT_TRUE(list.empty());

    std::filesystem::create_directory(Path("sub"));
    list.Add(Make("a.klx"), true);
    list.Insert(SFile(Path("sub")));
    EXPECT_EQ(list.GetCount(), 1);
    ASSERT_EQ(list.GetDirectoryCount(), 1);
    EXPECT_EQ(list.DirectoryName(0), "sub");
    EXPECT_EQ(list.GetDirectoryPath(0), Path("sub"));
    EXPECT_TRUE(list.GetDirectory(0).IsDirectory());
    EXPECT_FALSE(list.GetDirectory(1).IsValid());  // the null file for an index out of range
}

TEST_F(FileListTest, AddingAFolderAndNameDoesNotLook) {
    FileList list;
    list.Add(SFile("/nowhere"), "x.klx", true);
    list.Insert(SFile("/nowhere"), "x.klx");
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Get(0), "/nowhere/x.klx");
}

TEST_F(FileListTest, AddingAListPutsTheMissingFilesInFrontOneByOne) {
    FileList others;
    for (const char* name : {"x", "y", "z"}) others.Add(Make(name), true);
    FileList list;
    list.Add(others);
    EXPECT_EQ(Names(list), (Strings{"z", "y", "x"}));

    FileList partial;
    partial.Add(Path("y"), true);
    partial.Add(others);
    EXPECT_EQ(Names(partial), (Strings{"z", "x", "y"}));
}

TEST_F(FileListTest, AnswersNamesAndPresence) {
    FileList list;
    list.Add(Make("Notes.klx"), true);
    list.Add(Make("archive.tar.gz"), true);
    EXPECT_EQ(list.ShortName(0), "Notes");
    EXPECT_EQ(list.Extension(0), "klx");
    EXPECT_EQ(list.ShortName(1), "archive.tar");
    EXPECT_EQ(list.FileName(1), "archive.tar.gz");
    EXPECT_EQ(list.GetFile(1).UnixPath(), Path("archive.tar.gz"));
    EXPECT_EQ(list.Get(2), "");

    EXPECT_TRUE(list.HasShortName("Notes"));
    EXPECT_FALSE(list.HasShortName("notes"));
    EXPECT_TRUE(list.Has("/some/other/folder/Notes.klx"));  // names are compared, not folders
    EXPECT_FALSE(list.Has("/some/other/folder/Notes"));
    EXPECT_TRUE(list.Has(SFile(Path("Notes.klx"))));
    EXPECT_FALSE(list.Has(SFile("/some/other/folder/Notes.klx")));
}

TEST_F(FileListTest, ReversesAndFilters) {
    FileList list;
    for (const char* name : {"a.html", "index.html.bak", "b.txt"}) list.Add(Make(name), true);
    list.Reverse();
    EXPECT_EQ(Names(list), (Strings{"b.txt", "index.html.bak", "a.html"}));
    list.OnlyWith("html");
    EXPECT_EQ(Names(list), (Strings{"index.html.bak", "a.html"}));
    list.Update(0);
    EXPECT_EQ(Names(list), (Strings{"index.html.bak", "a.html"}));
    EXPECT_TRUE(FileList::HasExtension("a.html", "htm"));
    EXPECT_FALSE(FileList::HasExtension("a.txt", "htm"));
}

// Records the titles a file list hands to the menu.
class TitleRecorder : public SMenu {
public:
    void Add(const std::string& title, long tag) override {
        titles.push_back(title + "#" + std::to_string(tag));
    }
    using SMenu::Add;
    Strings titles;
};

TEST_F(FileListTest, MenuTitlesDropDocumentEndings) {
    FileList list;
    list.SetCapacity(0);
    for (const char* name : {"Notes.klx.bak", "Plan.mosk.old", "Map.klx.mosk.x", "plain.txt"}) {
        list.Add(SFile(folder_.string()), name, true);
    }
    TitleRecorder menu;
    list.BuildMenu(menu, "ignored");
    EXPECT_EQ(menu.titles, (Strings{"Notes#-1", "Plan#-1", "Map#-1", "plain#-1"}));

    SMenu popup;  // a pop-up's tagged Add adds nothing
    list.BuildMenu(popup, "");
    EXPECT_EQ(popup.GetCount(), 0);
}

TEST_F(FileListTest, StoresItselfAsXml) {
    FileList list;
    list.Add(SFile("/docs"), "a & <b>.klx", true);
    list.Add(SFile("/docs"), "caf\xc3\xa9\x01.klx", true);
    EXPECT_EQ(list.ToXML(),
              "<files >\n"
              "<file >/docs/a &amp; &lt;b&gt;.klx</file>\n"
              "<file >/docs/caf\xc3\xa9.klx</file>\n"
              "</files>\n");
    EXPECT_EQ(FileList().ToXML(), "<files >\n</files>\n");
}

TEST_F(FileListTest, ReadsBackTheFilesThatExist) {
    FileList stored;
    stored.Add(Make("a & b.klx"), true);
    stored.Add(Make("c.klx"), true);
    stored.Add(SFile(folder_.string()), "missing.klx", true);
    stored.Add(SFile(folder_.string()), "c.klx", true);

    FileList list;
    std::filesystem::create_directory(Path("sub"));
    list.Add(Path("sub"), true);
    list.Add(Make("old.klx"), true);
    list.FromXML(stored.ToXML());
    EXPECT_EQ(Names(list), (Strings{"a & b.klx", "c.klx"}));  // the missing file and the repeat are left out
    EXPECT_EQ(list.GetDirectoryCount(), 1);                   // folders stay

    list.FromXML("<anything><other>" + Path("old.klx") + "</other></anything>");
    EXPECT_EQ(Names(list), (Strings{"old.klx"}));  // element names are not checked
}

TEST_F(FileListTest, MalformedTextLeavesTheListAsItWas) {
    FileList list;
    list.Add(Make("kept.klx"), true);
    for (const std::string& text : Strings{"", "<files><file>" + Path("kept.klx") + "</file>",
                                           "not xml at all", "<files><file>a</files>"}) {
        list.FromXML(text);
        EXPECT_EQ(Names(list), (Strings{"kept.klx"})) << text;
    }
}

}  // namespace
}  // namespace weft
