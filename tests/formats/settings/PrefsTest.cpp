/*
 * Exercises Prefs from its defaults through reading, copying and writing to the preferences file
 * and the keyring. Tests build objects with Make, turn them into XML with Written and feed
 * elements back with Read, while FileText shows what reached the disk. The global preferences and
 * the preferences file outlive any one Prefs, so TearDown clears both. Saving depends on the
 * changed flag, which the tests set by hand before they expect a file.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>

#include "formats/settings/Prefs.h"
#include "formats/settings/PrefsKeys.h"
#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"
#include "tests/formats/keyring/FakeKeyring.h"

namespace weft {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Prefs::SetGlobalPrefs(nullptr);
        // Removing a file that does not exist is no error, so tests that never save can share
        // this.
        std::filesystem::remove(AbstractPrefs::PreferencesFile().UnixPath());
    }

    // Every Prefs made here shares the fixture's keyring, so passwords can be checked in it
    // directly.
    std::unique_ptr<Prefs> Make() { return std::make_unique<Prefs>(nullptr, keyring_); }

    static std::string Written(Prefs const& prefs) {
        XMLWriter writer;
        prefs.ToXML(writer);
        return writer.Result();
    }

    // Adds the root element itself, so callers pass only the elements inside it.
    static void Read(Prefs& prefs, std::string const& elements) {
        ASSERT_TRUE(prefs.FromXML("<preferences >\n" + elements + "</preferences>\n"));
    }

    // When ReadData gives no value, the answer is an empty text.
    static std::string FileText() { return AbstractPrefs::PreferencesFile().ReadData().value_or(""); }

    std::shared_ptr<test::FakeKeyring> keyring_ = std::make_shared<test::FakeKeyring>();
};

TEST_F(PrefsTest, ANewPrefsHasTheDefaults) {
    auto prefs = Make();
    EXPECT_EQ(prefs->GetTextSize(), 16);
    EXPECT_EQ(prefs->GetMapLabelSize(), 12);
    EXPECT_EQ(prefs->GetParagraphSpacing(), 8);
    EXPECT_EQ(prefs->GetHTMLExtension(), ".html");
    EXPECT_EQ(prefs->GetImageExtension(), ".jpg");
    EXPECT_EQ(prefs->GetTextJustification(), 0);
    SRect window = prefs->GetWindowRect();
    EXPECT_EQ(window.Left(), 50);
    EXPECT_EQ(window.Top(), 50);
    EXPECT_EQ(window.Width(), 700);
    EXPECT_EQ(window.Height(), 1100);
    EXPECT_EQ(prefs->GetString("TitleFont"), "HelveticaNeue");
    EXPECT_EQ(prefs->GetString("TextLinkColorString"), "#0066cc");
    EXPECT_EQ(prefs->GetString("PrototypeHighlightColorString"), "#cceecc");
    EXPECT_EQ(prefs->GetString("PingMethod"), "weblogUpdates.ping");
    EXPECT_FALSE(prefs->GetString("Creator").empty());
    EXPECT_FALSE(prefs->GetString("TextFont").empty());
    EXPECT_EQ(prefs->TextColor(), PColor::Black());
    EXPECT_EQ(prefs->TextBackgroundColor(), PColor::White());
    EXPECT_EQ(prefs->MapBackgroundColor(), PColor(0xeded, 0xf2f2, 0xf2f2));
    // Filling in the defaults does not count as a change, so a fresh Prefs has nothing to save.
    EXPECT_FALSE(prefs->HasChanged());
    // No global preferences are installed here, so there is no folder to fall back on.
    EXPECT_FALSE(prefs->GetExportFolder().IsValid());
}

TEST_F(PrefsTest, DerivedValuesRoundAsTheirTablesSay) {
    auto prefs = Make();
    struct Case {
        int points;
        int readBack;
    };
    // Sizes are kept as steps, and a size between two steps falls to the lower one: 11 reads back
    // as 10, 17 as 16, 29 as 24 and 40 as 32. 48 does not follow that pattern and comes back as
    // 12.
    for (Case c :
         {Case{48, 12}, Case{32, 32}, Case{9, 9}, Case{11, 10}, Case{17, 16}, Case{29, 24}, Case{40, 32}}) {
        prefs->SetTextSize(c.points);
        EXPECT_EQ(prefs->GetTextSize(), c.readBack) << c.points;
    }
    // Labels have steps of their own. 13 falls to 12 and 17 to 14, while 8 lies below the smallest
    // step and rises to 9.
    for (Case c : {Case{8, 9}, Case{11, 11}, Case{13, 12}, Case{17, 14}, Case{30, 18}}) {
        prefs->SetMapLabelSize(c.points);
        EXPECT_EQ(prefs->GetMapLabelSize(), c.readBack) << c.points;
    }
    // Setting 8 reads back as 10, although an untouched Prefs answers 8, so writing back the value
    // just read is not neutral.
    prefs->SetParagraphSpacing(8);
    EXPECT_EQ(prefs->GetParagraphSpacing(), 10);
    // The stored number is a choice that the getter translates: 3 comes back as -1. The extension
    // getters likewise turn a number into a text.
    prefs->SetInteger("TextJust", 3);
    EXPECT_EQ(prefs->GetTextJustification(), -1);
    prefs->SetInteger("ExportHTMLExtension", 2);
    EXPECT_EQ(prefs->GetHTMLExtension(), ".htm");
    prefs->SetInteger("ExportImageFormat", 3);
    EXPECT_EQ(prefs->GetImageExtension(), ".png");
    // The key and the window width are different measures: 200 stored gives a window 800 wide.
    prefs->SetInteger("TextWindowWidth", 200);
    EXPECT_EQ(prefs->GetWindowRect().Width(), 800);
    prefs->SetTextLinkColor("#ff0000");
    // Two hex digits are spread over 16 bits, so ff becomes ffff and not ff00.
    EXPECT_EQ(prefs->TextLinkColor(), PColor(0xffff, 0, 0));
}

TEST_F(PrefsTest, ReadSettingsAreNormalised) {
    auto prefs = Make();
    // With the colour emptied first, its text form follows the numbers that are read. 65535, 0 and
    // 4096 are ffff, 0000 and 1000 in hex, and their high bytes make #ff0010.
    prefs->SetMapBackgroundColor("");
    Read(
        *prefs,
        "<InteriorScaleNew > 0</InteriorScaleNew>\n<InteriorScale > 3</InteriorScale>\n"
        "<ReadOnly > 1</ReadOnly>\n<MapBackgroundColor > 65535 0 4096</MapBackgroundColor>\n"
        "<ExportTemplatePath > Disk:Apps:Weftwander:Contents:MacOS:templates:html:blue</ExportTemplatePath>\n"
        "<Unknown > 1</Unknown>\n<TextSize > 7</TextSize>\n<TextSize > 8</TextSize>\n<Creator ></Creator>\n");
    // With InteriorScaleNew at 0, the value of InteriorScale is the one that counts.
    EXPECT_EQ(prefs->GetInteriorScale(), 3.0f);
    // The ReadOnly element in the text is not taken over.
    EXPECT_FALSE(prefs->IsReadOnly());
    EXPECT_EQ(prefs->GetString("MapBackgroundColorString"), "#ff0010");
    EXPECT_EQ(prefs->GetString("ExportTemplatePath"), "blue");
    // TextSize holds a step, not points. Of two elements with the same key the later one wins, so
    // step 8, which is 32 points, replaces step 7, which is 24. Unknown elements do not stop the
    // reading.
    EXPECT_EQ(prefs->GetTextSize(), 32);
    // An empty Creator element does not leave the name empty.
    EXPECT_FALSE(prefs->GetString("Creator").empty());
    // A wrong root element and a root that is never closed are both refused, and the settings read
    // before stay in force.
    EXPECT_FALSE(prefs->FromXML("<settings><TextSize > 1</TextSize></settings>"));
    EXPECT_FALSE(prefs->FromXML("<preferences><TextSize > 1</TextSize>"));
    EXPECT_EQ(prefs->GetTextSize(), 32);
}

// Paths of older files lose everything up to the template folder, however often it occurs, and
// a cleaned path read again stays as it is.
TEST_F(PrefsTest, CleaningATemplatePathTwiceChangesNothing) {
    struct Case {
        std::string key, read, kept;
    };
    Case const cases[] = {
        {"ExportTemplatePath", "blue", "blue"},
        {"ExportTemplatePath", "D:MacOS:templates:html:blue", "blue"},
        {"ExportTemplatePath", "D:MacOS:templates:html:x:MacOS:templates:html:blue", "blue"},
        {"ExportTemplatePath", ":MacOS:templates:html::MacOS:templates:html:", ""},
        {"ExportTextTemplatePath", "A:MacOS:templates:text:B:MacOS:templates:text:outline2", "outline2"},
        {"ExportTextTemplatePath", "A:MacOS:templates:html:tree", "A:MacOS:templates:html:tree"},
    };
    // Cutting at the first template folder would leave x:MacOS:templates:html:blue in the third
    // case, and the next read would shorten it again. Each key strips only its own folder, so a
    // templates:html path under the text key is kept whole.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.read);
        auto prefs = Make();
        Read(*prefs, "<" + c.key + " > " + c.read + "</" + c.key + ">\n");
        EXPECT_EQ(prefs->GetString(c.key), c.kept);
        auto again = Make();
        // Comparing the whole written text also shows that a second pass alters no other setting.
        ASSERT_TRUE(again->FromXML(Written(*prefs)));
        EXPECT_EQ(again->GetString(c.key), c.kept);
        EXPECT_EQ(Written(*again), Written(*prefs));
    }
}

TEST_F(PrefsTest, ACopyHasItsOwnItemsAndNoChangedFlag) {
    auto prefs = Make();
    prefs->SetString("ExportTextTemplatePath", "");
    prefs->SetString("MapFont", "Original");
    prefs->HasChanged(true);
    Prefs copy(*prefs);
    // An empty text template name does not survive copying; the copy holds outline instead.
    EXPECT_EQ(copy.GetString("ExportTextTemplatePath"), "outline");
    EXPECT_EQ(copy.GetString("MapFont"), "Original");
    EXPECT_FALSE(copy.HasChanged());
    // Items point at the fields of their owner. If copying took over the item pointers, this write
    // would change the original's font instead of the copy's.
    copy.FindItemNamed("MapFont")->FromXML(" Copy's");
    EXPECT_EQ(copy.GetString("MapFont"), "Copy's");
    EXPECT_EQ(prefs->GetString("MapFont"), "Original");

    auto other = Make();
    other->HasChanged(true);
    *other = copy;
    // Assignment brings over the settings but leaves the target's own changed flag alone: it stays
    // set although the source's is clear.
    EXPECT_TRUE(other->HasChanged());
    EXPECT_EQ(other->GetString("MapFont"), "Copy's");
}

TEST_F(PrefsTest, EveryItemIsWrittenInKeyOrderAndReadsBack) {
    auto prefs = Make();
    prefs->SetString("ExportHTMLHelper", "a < b & \"c\"");
    std::string written = Written(*prefs);
    XMLReader reader;
    ASSERT_TRUE(reader.Parse(written));
    std::vector<std::string> keys;
    for (XMLItem* item = reader.GetRoot()->Son(); item != nullptr; item = item->Brother())
        keys.emplace_back(item->Kind());
    std::vector<std::string> expected;
    // The expected list follows the key table and leaves out what a document never writes: buttons
    // have no value, secrets belong in the keyring, and machine settings go only with the global
    // preferences.
    for (PrefsKey const& key : PrefsKeys()) {
        std::string name = key.key;
        if (key.kind != PrefsKind::Button && key.kind != PrefsKind::Secret && !IsMachineSetting(name))
            expected.push_back(name);
    }
    EXPECT_EQ(keys, expected);
    EXPECT_NE(written.find("<ExportHTMLHelper > a &lt; b &amp; \"c\"</ExportHTMLHelper>"), std::string::npos);

    auto again = Make();
    // Read adds its own root, so the old one is cut away: the elements start after the first line
    // break, at n + 1, and run for c - n - 1 characters up to the closing tag at c.
    Read(*again,
         written.substr(written.find('\n') + 1, written.rfind("</preferences>") - written.find('\n') - 1));
    EXPECT_EQ(Written(*again), written);
}

// A document never says which note service its notes and the user's password go to.
TEST_F(PrefsTest, OnlyTheGlobalPreferencesKeepTheMachinesSettings) {
    Prefs::SetGlobalPrefs(Make());
    EXPECT_TRUE(Prefs::Get().IsGlobalPreferences());
    Prefs::Get().SetString("SimplenoteServer", "https://notes.example");
    // The setting is written even though nobody has set it, with its zero version.
    EXPECT_NE(Written(Prefs::Get()).find("<LastVersionSeen > 0 0 0</LastVersionSeen>"), std::string::npos);
    EXPECT_NE(Written(Prefs::Get()).find("<SimplenoteServer > https://notes.example</SimplenoteServer>"),
              std::string::npos);
    Prefs::Get().SetString("TrustedDocuments", "0123 /home/a.klx\n");
    EXPECT_NE(Written(Prefs::Get()).find("<TrustedDocuments > 0123 /home/a.klx"), std::string::npos);
    // The user's text replacements, tabs and line breaks included, read back whole.
    const std::string replacements = "omw\tOn my way!\nty\tthank you\n";
    Prefs::Get().SetString("TextReplacements", replacements);
    const std::string global = Written(Prefs::Get());
    // This Prefs is not the global one, yet it accepts a machine setting when reading. The
    // restriction applies to writing.
    auto again = Make();
    Read(*again,
         global.substr(global.find('\n') + 1, global.rfind("</preferences>") - global.find('\n') - 1));
    EXPECT_EQ(again->GetString("TextReplacements"), replacements);
    // The values are set on purpose, so their absence below comes from the writing rule and not
    // from empty settings.
    auto document = Make();
    document->SetString("SimplenoteServer", "https://elsewhere.example");
    document->SetString("TrustedDocuments", "0123 /home/a.klx\n");
    document->SetString("TextReplacements", replacements);
    document->SetString("GeocodeServer", "https://geocoder.example");
    EXPECT_EQ(Written(*document).find("GeocodeServer"), std::string::npos);
    EXPECT_EQ(Written(*document).find("LastVersionSeen"), std::string::npos);
    EXPECT_EQ(Written(*document).find("SimplenoteServer"), std::string::npos);
    EXPECT_EQ(Written(*document).find("TrustedDocuments"), std::string::npos);
    EXPECT_EQ(Written(*document).find("TextReplacements"), std::string::npos);
}

TEST_F(PrefsTest, TheDocumentFallsBackOnTheGlobalExportFolder) {
    Prefs::SetGlobalPrefs(Make());
    std::string folder = std::filesystem::temp_directory_path().string();
    Prefs::Get().SetExportFolder(SFile(folder));
    // This Prefs has no export folder of its own, so the answer comes from the global one.
    auto prefs = Make();
    EXPECT_EQ(prefs->GetExportFolder().UnixPath(), folder);
}

TEST_F(PrefsTest, ThePreferencesFileIsRewrittenOnlyWhenSomethingChanged) {
    auto prefs = Make();
    // Having nothing to save counts as success, so true does not prove that a file exists.
    ASSERT_TRUE(prefs->ToPreferencesFile());
    EXPECT_FALSE(AbstractPrefs::PreferencesFile().Exists());

    prefs->HasChanged(true);
    prefs->ToPreferencesFile();
    EXPECT_EQ(FileText(), Written(*prefs));
    auto stamp = std::filesystem::last_write_time(AbstractPrefs::PreferencesFile().UnixPath());
    // Moving the time back an hour makes any rewrite visible, however coarse the file system's
    // clock is.
    std::filesystem::last_write_time(AbstractPrefs::PreferencesFile().UnixPath(),
                                     stamp - std::chrono::hours(1));
    // The flag is still set here, but the text would be the same as in the file, so the file is
    // not touched.
    prefs->ToPreferencesFile();
    EXPECT_EQ(std::filesystem::last_write_time(AbstractPrefs::PreferencesFile().UnixPath()),
              stamp - std::chrono::hours(1));
    // Saving does not clear the flag; callers cannot use it to learn whether the file is up to
    // date.
    EXPECT_TRUE(prefs->HasChanged());

    auto reader = Make();
    prefs->SetTextSize(24);
    prefs->ToPreferencesFile();
    EXPECT_TRUE(reader->FromPreferencesFile());
    EXPECT_EQ(reader->GetTextSize(), 24);
}

TEST_F(PrefsTest, WrittenAsideThePreferencesFileHoldsTheSettingsOfTheMomentItWasAskedFor) {
    auto prefs = Make();
    // The future is ready with true even when there is nothing to write.
    EXPECT_TRUE(prefs->ToPreferencesFileAside().get());
    EXPECT_FALSE(AbstractPrefs::PreferencesFile().Exists());

    prefs->HasChanged(true);
    prefs->SetTextSize(24);
    // The settings are captured during this call. The change to 18 comes before the wait for the
    // result, yet the file must hold 24.
    std::shared_future<bool> written = prefs->ToPreferencesFileAside();
    prefs->SetTextSize(18);
    EXPECT_TRUE(written.get());
    auto reader = Make();
    EXPECT_TRUE(reader->FromPreferencesFile());
    EXPECT_EQ(reader->GetTextSize(), 24);

    // A rewrite asked for while one aside is still under way lands after it.
    prefs->SetTextSize(30);
    prefs->HasChanged(true);
    written = prefs->ToPreferencesFileAside();
    prefs->SetTextSize(12);
    prefs->HasChanged(true);
    // Were the earlier write to land last, the file would keep the size set from 30 instead of 12.
    EXPECT_TRUE(prefs->ToPreferencesFile());
    EXPECT_TRUE(written.get());
    reader = Make();
    EXPECT_TRUE(reader->FromPreferencesFile());
    EXPECT_EQ(reader->GetTextSize(), 12);
}

// A write that fails part-way (at the file-size limit, as on a full disk) says so, leaves the
// settings saved before whole and leaves no temporary file beside them.
TEST_F(PrefsTest, AFailedWriteOfThePreferencesFileKeepsTheOldOneAndSaysSo) {
    auto prefs = Make();
    prefs->HasChanged(true);
    ASSERT_TRUE(prefs->ToPreferencesFile());
    std::string const saved = FileText();
    // The file must be well over the 100 bytes allowed below, so that the next write is sure to
    // stop part-way.
    ASSERT_GT(saved.size(), 200u);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered; the hard limit stays, so the process may raise it again
    // afterwards.
    rlimit limited = old;
    limited.rlim_cur = 100;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    prefs->SetTextSize(24);
    bool const written = prefs->ToPreferencesFile();
    // The limit and the signal handler belong to the whole process, so both are restored before
    // the checks, which may themselves write output.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(FileText(), saved);
    std::filesystem::path const file = AbstractPrefs::PreferencesFile().UnixPath();
    // The check expects the preferences file to be alone in its folder, so anything else stored
    // there would fail it.
    for (auto const& entry : std::filesystem::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path(), file) << "left beside the preferences";
}

TEST_F(PrefsTest, APreferencesFileOfUnderOneHundredBytesIsIgnored) {
    std::string elements = "<preferences ><TextSize > 7</TextSize>";
    for (std::size_t size : {99u, 100u}) {
        // The closing tag takes 14 characters and the elements 38, so 47 spaces fill the text up
        // to 99 bytes and 48 up to 100.
        std::string text = elements + std::string(size - elements.size() - 14, ' ') + "</preferences>";
        ASSERT_EQ(text.size(), size);
        // The unnamed stream closes at the end of this statement, so the text is on disk before it
        // is read.
        std::ofstream(AbstractPrefs::PreferencesFile().UnixPath(), std::ios::trunc) << text;
        auto prefs = Make();
        // Ignoring a short file still counts as success here; only FromXMLFile tells the two sizes
        // apart. Step 7 then reads as 24, while the ignored file leaves the default of 16.
        EXPECT_TRUE(prefs->FromPreferencesFile());
        EXPECT_EQ(prefs->FromXMLFile(AbstractPrefs::PreferencesFile()), size == 100);
        EXPECT_EQ(prefs->GetTextSize(), size == 100 ? 24 : 16) << size;
    }
}

TEST_F(PrefsTest, PasswordsLiveInTheKeyringOnly) {
    auto prefs = Make();
    // The user is set first because the keyring files a password under both its key and the user's
    // name.
    prefs->SetString("MailUser", "reader");
    ASSERT_TRUE(prefs->SetPassword("MailPassword", "s3cret"));
    EXPECT_EQ(keyring_->Lookup("MailPassword", "reader"), "s3cret");
    EXPECT_EQ(prefs->Password("MailPassword"), "s3cret");
    // The plain getter gives nothing away, although the item for the key still exists.
    EXPECT_EQ(prefs->GetString("MailPassword"), "");
    EXPECT_NE(prefs->FindItemNamed("MailPassword"), nullptr);
    prefs->HasChanged(true);
    prefs->ToPreferencesFile();
    EXPECT_EQ(Written(*prefs).find("s3cret"), std::string::npos);
    EXPECT_EQ(FileText().find("s3cret"), std::string::npos);
    EXPECT_EQ(FileText().find("MailPassword"), std::string::npos);
}

TEST_F(PrefsTest, APasswordInAnOldFileMovesToTheKeyring) {
    auto prefs = Make();
    // The password stands before its user in the text and must still be filed under writer, so it
    // can move to the keyring only after all the elements are read. With no user given, it is
    // filed under an empty name.
    Read(*prefs,
         "<WeblogPassword > old-secret</WeblogPassword>\n<WeblogUser > writer</WeblogUser>\n"
         "<SimplenotePassword > other</SimplenotePassword>\n");
    EXPECT_EQ(keyring_->Lookup("WeblogPassword", "writer"), "old-secret");
    EXPECT_EQ(keyring_->Lookup("SimplenotePassword", ""), "other");
    EXPECT_EQ(prefs->Password("WeblogPassword"), "old-secret");
    std::string written = Written(*prefs);
    EXPECT_EQ(written.find("old-secret"), std::string::npos);
    // A copy must not bring the password back into the written text either.
    EXPECT_EQ(Written(Prefs(*prefs)).find("old-secret"), std::string::npos);
    EXPECT_EQ(written.find("WeblogPassword"), std::string::npos);
}

}  // namespace
}  // namespace weft
