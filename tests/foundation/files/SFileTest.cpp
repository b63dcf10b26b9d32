#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "foundation/files/FileReplacement.h"
#include "foundation/files/SFile.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::string const& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

struct PlatformTextCase {
    std::u16string text;
    std::string path;
    bool valid;
};

TEST(SFile, FromPlatformText) {
    std::string here = fs::current_path().string();
    PlatformTextCase cases[] = {
        {u"file://localhost/tmp/My%20Notes.klx", "/tmp/My Notes.klx", true},
        {u"file:///tmp/caf%C3%A9/", "/tmp/café", true},
        {u"/tmp/plain path/", "/tmp/plain path", true},
        {u"/", "/", true},
        {u"notes.klx", here + "/notes.klx", true},
        {u"file:///tmp/100%", "", false},     // an escape cut short
        {u"file:///tmp/%zz", "", false},      // not hexadecimal
        {u"file:///tmp/%FF.txt", "", false},  // decodes to bytes that are not UTF-8
    };
    for (auto const& c : cases) {
        SFile file(c.text);
        EXPECT_EQ(file.UnixPath(), c.path) << c.path;
        EXPECT_EQ(file.IsValid(), c.valid) << c.path;
    }
    EXPECT_TRUE(SFile(u"file://localhost/tmp/My%20Notes.klx").IsMyDocument());
}

TEST(SFile, NamesAndParents) {
    struct Case {
        const char* path;
        const char* name;
        const char* extension;
        const char* stem;
        const char* parent;
    } cases[] = {
        {"/a/b/c.txt", "c.txt", "txt", "c", "/a/b"},
        {"/a/b/archive.tar.gz", "archive.tar.gz", "gz", "archive.tar", "/a/b"},
        {"/a/.DS_Store", ".DS_Store", "DS_Store", "", "/a"},
        {"/a/folder/", "folder", "", "folder", "/a"},
        {"/top", "top", "", "top", "/"},
        {"/", "/", "", "/", "/"},
        {"Notes.klx", "Notes.klx", "klx", "Notes", ""},
    };
    for (auto const& c : cases) {
        SFile file(c.path);
        EXPECT_EQ(file.Name(), c.name) << c.path;
        EXPECT_EQ(file.Extension(), c.extension) << c.path;
        EXPECT_EQ(file.NameWithoutExtension(), c.stem) << c.path;
        EXPECT_EQ(file.Parent().UnixPath(), c.parent) << c.path;
    }
    EXPECT_TRUE(SFile("x.klx").IsMyDocument());
    EXPECT_FALSE(SFile("x.KLX").IsMyDocument());
    EXPECT_FALSE(SFile("x.klx.bak").IsMyDocument());
}

TEST(SFile, TildeIsTheHomeFolderForEveryFileOperation) {
    fs::path home = test::TemporaryFolder();
    ScopedEnv env("HOME", home.string());
    SFile file("~/note.txt");
    EXPECT_EQ(file.UnixPath(), "~/note.txt");
    EXPECT_EQ(file.NSPath(), (home / "note.txt").string());
    EXPECT_FALSE(file.Exists());
    ASSERT_TRUE(file.Create("hello"));
    EXPECT_TRUE(fs::exists(home / "note.txt"));
    EXPECT_EQ(file.Read(), "hello");
    EXPECT_EQ(file.FileSize(), 5);
    EXPECT_TRUE(file == SFile((home / "note.txt").string()));
    EXPECT_FALSE(file == SFile((home / "other.txt").string()));
    EXPECT_EQ(file.URL(), "file://" + (home / "note.txt").string());
    EXPECT_EQ(SFile("~other/x").NSPath(), "~other/x");
}

TEST(SFile, NothingThere) {
    SFile missing((test::TemporaryFolder() / "absent.txt").string());
    EXPECT_TRUE(missing.IsValid());
    EXPECT_FALSE(missing.Exists());
    EXPECT_FALSE(missing.IsDirectory());
    EXPECT_FALSE(missing.Delete());
    EXPECT_FALSE(missing.ReadOnly());
    EXPECT_EQ(missing.FileSize(), 0);
    EXPECT_EQ(missing.GetLength(), 0);
    EXPECT_FALSE(missing.ReadData().has_value());
    EXPECT_EQ(missing.Read(), "");

    SFile folder(test::TemporaryFolder().string());  // opens, but holds no bytes to read
    EXPECT_FALSE(folder.ReadData().has_value());
    EXPECT_EQ(folder.Read(), "");
}

TEST(SFile, CreateReplaceAndDelete) {
    fs::path folder = test::TemporaryFolder();
    SFile nested((folder / "one/two/three").string());
    ASSERT_TRUE(nested.CreateDirectory());
    EXPECT_TRUE(nested.IsDirectory());
    EXPECT_TRUE(nested.CreateDirectory());  // already there counts as success

    SFile file((folder / "one/two/three/data.bin").string());
    ASSERT_TRUE(file.Create(std::string("long content", 12)));
    ASSERT_TRUE(file.Create(std::string("a\0b", 3)));
    EXPECT_EQ(file.ReadData(), std::string("a\0b", 3));
    EXPECT_FALSE(file.ReadOnly());
    EXPECT_FALSE(file.IsDirectory());

    EXPECT_TRUE(SFile((folder / "one").string()).Delete());  // a folder goes with its contents
    EXPECT_FALSE(file.Exists());
    EXPECT_FALSE(SFile((folder / "missing-folder/x").string()).Create("x"));
}

// A write that fails part-way (here at the file-size limit, as on a full disk) leaves the old
// file whole, says so, and leaves nothing beside it: whether the bytes came at once or in parts
// of which the first were being flushed in the background when the limit was met.
TEST(SFile, AFailedWriteLeavesTheOldFileWhole) {
    struct Case {
        char const* name;
        rlim_t limit;
        std::size_t parts;
        std::size_t partSize;
    };
    for (Case const& c : {Case{"at once", 4096, 1, 100'000}, Case{"in parts", 2 << 20, 40, 100'000}}) {
        SCOPED_TRACE(c.name);
        fs::path folder = test::TemporaryFolder();
        std::string const path = (folder / "notes.klx").string();
        ASSERT_TRUE(SFile(path).Create("the old content"));
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit limited = old;
        limited.rlim_cur = c.limit;
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        bool written = true;
        {
            FileReplacement replacement(path);
            for (std::size_t part = 0; part < c.parts && written; ++part)
                written = replacement.Write(std::string(c.partSize, 'x'));
            written = replacement.Commit() && written;
        }
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(written);
        EXPECT_EQ(SFile(path).ReadData(), "the old content");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

// A replacement written in many parts, flushed in the background on the way, holds every part
// in order once committed; given up, it leaves the old file as it was and nothing beside it.
TEST(SFile, AReplacementWrittenInManyPartsIsWholeOrLeavesNoTrace) {
    for (bool const committed : {true, false}) {
        SCOPED_TRACE(committed);
        fs::path folder = test::TemporaryFolder();
        std::string const path = (folder / "notes.klx").string();
        ASSERT_TRUE(SFile(path).Create("old"));
        std::string expected;
        {
            FileReplacement replacement(path);
            for (int part = 0; part < 40; ++part) {
                std::string const bytes(100'000 + part, static_cast<char>('a' + part % 26));
                ASSERT_TRUE(replacement.Write(bytes));
                expected += bytes;
            }
            if (committed) {
                ASSERT_TRUE(replacement.Commit());
            }
        }
        EXPECT_TRUE(SFile(path).ReadData() == (committed ? expected : "old"));
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

TEST(SFile, ReplacingKeepsTheFilesPermissionsAndLinks) {
    fs::path folder = test::TemporaryFolder();
    SFile file((folder / "notes.klx").string());
    ASSERT_TRUE(file.Create("first"));
    fs::permissions(folder / "notes.klx",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("notes.klx", folder / "link.klx");
    ASSERT_TRUE(SFile((folder / "link.klx").string()).Create("second"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.klx"));
    EXPECT_EQ(file.ReadData(), "second");
    EXPECT_EQ(fs::status(folder / "notes.klx").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

std::set<std::string> Names(fs::path const& folder) {
    std::set<std::string> names;
    for (auto const& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// What replacements killed part-way left beside a file goes with its next replacement: files
// named as its replacements' are, of processes that are gone, and nothing else.
TEST(SFile, ReplacingRemovesWhatKilledReplacementsOfTheSameFileLeft) {
    fs::path folder = test::TemporaryFolder();
    std::string const path = (folder / "notes.klx").string();
    ASSERT_TRUE(SFile(path).Create("old"));
    pid_t const killed = fork();
    if (killed == 0) {
        FileReplacement replacement(path);
        replacement.Write("half");
        _exit(0);  // ends the process as a kill does: nothing is committed or discarded
    }
    ASSERT_GT(killed, 0);
    ASSERT_EQ(waitpid(killed, nullptr, 0), killed);
    ASSERT_EQ(Names(folder).size(), 2u);

    std::string const gone = std::to_string(killed);
    std::set<std::string> kept = {
        "notes.klx",
        ".notes.klx.1.0.tmp",  // its process runs
        ".other.klx." + gone + ".0.tmp",
        "notes.klx." + gone + ".0.tmp",
        ".notes.klx." + gone + ".tmp",
        ".notes.klx." + gone + ".0.tmp~",
        ".notes.klx.0" + gone + ".0.tmp",
        ".notes.klx.-" + gone + ".0.tmp",
        ".notes.klx.0.0.tmp",
    };
    for (std::string const& name : kept)
        if (name != "notes.klx") std::ofstream(folder / name) << "x";
    std::string const aFolder = ".notes.klx." + gone + ".7.tmp";
    fs::create_directory(folder / aFolder);
    kept.insert(aFolder);

    ASSERT_TRUE(SFile(path).Create("new"));
    EXPECT_EQ(Names(folder), kept);
    EXPECT_EQ(SFile(path).ReadData(), "new");
}

TEST(SFile, ReadDecodesUTF8ThenUTF16ThenMacRoman) {
    struct Case {
        const char* fixture;
        std::string text;
    } cases[] = {
        {"files/text/utf8.txt", "Grüße, café\n"},
        {"files/text/utf16le-bom.txt", "Grüße ✓\n"},
        {"files/text/utf16be-bom.txt", "Grüße ✓\n"},
        {"files/text/latin1.txt", "cafÈ crËme\n"},  // Latin-1 bytes taken as Mac Roman
    };
    for (auto const& c : cases)
        EXPECT_EQ(SFile(test::TestData(c.fixture).string()).Read(), c.text) << c.fixture;

    // A byte-order mark followed by an odd number of bytes is not UTF-16 after all.
    SFile odd((test::TemporaryFolder() / "odd.txt").string());
    ASSERT_TRUE(
        odd.Create("\xFF\xFE"
                   "a"));
    EXPECT_EQ(odd.Read(), "ˇ˛a");
}

TEST(NotAFile, RefusesEverythingAndSaysSo) {
    fs::path folder = test::TemporaryFolder();
    NotAFile none((folder / "x").string());
    {
        test::LogCapture log;
        EXPECT_FALSE(none.Create("text"));
        EXPECT_FALSE(none.CreateDirectory());
        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].message, "NotAFile: creating a file!");
        EXPECT_EQ(lines[1].message, "NotAFile: creating directory!");
    }
    EXPECT_TRUE(fs::is_empty(folder));

    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.Exists());
    EXPECT_FALSE(none.Delete());
    EXPECT_EQ(none.Name(), (folder / "x").string());
    EXPECT_EQ(none.FullPath(), (folder / "x").string());
    SFile parent = none.Parent();
    EXPECT_EQ(parent.UnixPath(), (folder / "x").string());
    EXPECT_FALSE(parent.IsValid());

    none = SFile("/tmp/real");
    EXPECT_EQ(none.UnixPath(), (folder / "x").string());
}

TEST(NotAFile, APlainCopyStillNamesNothing) {
    fs::path folder = test::TemporaryFolder();
    SFile real((folder / "x").string());
    ASSERT_TRUE(real.Create("secret"));
    SFile copy = NotAFile((folder / "x").string());
    EXPECT_FALSE(copy.IsValid());
    EXPECT_FALSE(copy.Exists());
    EXPECT_FALSE(copy.ReadData().has_value());
    EXPECT_EQ(copy.FileSize(), 0);
    EXPECT_FALSE(copy.Create("overwritten"));
    EXPECT_FALSE(copy.Delete());
    EXPECT_EQ(real.Read(), "secret");
}

TEST(SFile, NoFileLooksLikeAPathButIsNotValid) {
    SFile none = SFile::NoFile();
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.Exists());
    EXPECT_EQ(none.UnixPath(), std::string(std::getenv("WEFTWANDER_SUPPORT_FOLDER")) + "/no such file/");
}

// Each test of places gets its own empty support folder and the fixture bundle.
class Places : public ::testing::Test {
protected:
    fs::path support_ = test::TemporaryFolder() / "Weftwander";
    fs::path bundle_ = test::TestData("files/bundle");
    ScopedEnv supportEnv_{"WEFTWANDER_SUPPORT_FOLDER", support_.string()};
    ScopedEnv bundleEnv_{"WEFTWANDER_BUNDLE_FOLDER", bundle_.string()};

    void Put(std::string const& relative) {
        fs::create_directories((support_ / relative).parent_path());
        SFile((support_ / relative).string()).Create(relative);
    }
};

TEST_F(Places, FolderPaths) {
    std::string s = support_.string(), b = bundle_.string();
    EXPECT_EQ(SFile::ApplicationName(), "Weftwander");
    EXPECT_EQ(SFile::ApplicationSupportPath(), support_.parent_path().string());
    EXPECT_EQ(SFile::BackupFolder().UnixPath(), s + "/backups/");
    EXPECT_FALSE(fs::exists(support_ / "backups"));
    EXPECT_EQ(SFile::UserColorSchemeFolder().UnixPath(), s + "/color schemes/");
    EXPECT_TRUE(fs::is_directory(support_ / "color schemes"));
    EXPECT_EQ(SFile::UserTemplateFile("t.klx").UnixPath(), s + "/templates/t.klx");
    EXPECT_EQ(SFile::FavoriteFile("f.klx").UnixPath(), s + "/favorites/f.klx");
    EXPECT_TRUE(fs::is_directory(support_ / "favorites"));
    EXPECT_EQ(SFile::BadgeFolder().UnixPath(), b + "/badges/");
    EXPECT_EQ(SFile::BadgeFolder("star.png").UnixPath(), b + "/badges/star.png");
    EXPECT_EQ(SFile::ColorSchemeFolder().UnixPath(), b + "/color schemes/");
    EXPECT_EQ(SFile::FillFolder().UnixPath(), b + "/fill/");
    EXPECT_EQ(SFile::HelpFolder("index.html").UnixPath(), b + "/Weftwander Help/index.html");
    EXPECT_EQ(SFile::BuiltInTemplateFile("x").UnixPath(), b + "/templates/built-in/x");
    EXPECT_EQ(SFile::StandardHTMLTemplateFile("x").UnixPath(), b + "/templates/html/x");
    EXPECT_EQ(SFile::StandardTextTemplateFile("x").UnixPath(), b + "/templates/text/x");
    EXPECT_EQ(SFile::DocFile("x").UnixPath(), b + "/doc/x");
    EXPECT_EQ(SFile::ResourceFile("x").UnixPath(), b + "/x");
    EXPECT_EQ(SFile::TempFile("x").UnixPath(), (fs::temp_directory_path() / "x").string());
    {
        ScopedEnv tmp("TMPDIR", (support_ / "no such folder").string());
        EXPECT_EQ(SFile::TempFile("x").UnixPath(), "/tmp/x");
    }
    SFile prefs = SFile::PreferenceFile("prefs.xml");
    EXPECT_EQ(prefs.UnixPath(), std::string(std::getenv("WEFTWANDER_PREFERENCES_FOLDER")) + "/prefs.xml");
}

TEST_F(Places, ConfigFilePrefersTheUsersCopy) {
    SFile builtIn = SFile::ConfigFile("colors.xml");
    EXPECT_EQ(builtIn.UnixPath(), bundle_.string() + "/config/colors.xml");
    EXPECT_TRUE(fs::is_directory(support_ / "config"));

    Put("config/colors.xml");
    EXPECT_EQ(SFile::ConfigFile("colors.xml").UnixPath(), support_.string() + "/config/colors.xml");
    EXPECT_EQ(SFile::ConfigFile("colors.xml").Read(), "config/colors.xml");
    EXPECT_EQ(SFile::ConfigFile("linkTypes.xml").UnixPath(), bundle_.string() + "/config/linkTypes.xml");
}

TEST_F(Places, FillPrefersTheUsersJPEG) {
    EXPECT_EQ(SFile::Fill("paper").UnixPath(), bundle_.string() + "/fill/paper");
    Put("fill/paper.jpg");
    EXPECT_EQ(SFile::Fill("paper").UnixPath(), support_.string() + "/fill/paper.jpg");
}

TEST_F(Places, NamesFromDocumentsStayInTheirFolders) {
    Put("secret.jpg");
    Put("secret.png");
    for (std::string name : {"../secret", "..", "/etc/passwd", "sub/../../secret"}) {
        for (SFile found : {SFile::Fill(name), SFile::PNGBadge(name)}) {
            EXPECT_FALSE(found.IsValid()) << name;
            EXPECT_FALSE(found.Exists()) << name;
        }
    }
}

TEST_F(Places, PNGBadgeLooksInTheUsersFoldersFirst) {
    std::string s = support_.string(), b = bundle_.string();
    EXPECT_EQ(SFile::PNGBadge("flag").UnixPath(), b + "/badges/flags/flag.png");
    EXPECT_EQ(SFile::PNGBadge("star").UnixPath(), b + "/badges/star.png");
    // Nothing found: the last place tried, the bundle's last subfolder.
    EXPECT_EQ(SFile::PNGBadge("none").UnixPath(), b + "/badges/flags/none.png");

    Put("badges/.hidden/flag.png");
    Put("badges/set.xml/flag.png");  // a folder listing leaves out names ending in .xml
    EXPECT_EQ(SFile::PNGBadge("flag").UnixPath(), b + "/badges/flags/flag.png");
    Put("badges/mine/flag.png");
    EXPECT_EQ(SFile::PNGBadge("flag").UnixPath(), s + "/badges/mine/flag.png");
    Put("badges/flag.png");
    EXPECT_EQ(SFile::PNGBadge("flag").UnixPath(), s + "/badges/flag.png");
}

}  // namespace
}  // namespace weft
