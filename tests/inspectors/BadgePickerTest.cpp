/*
 * Checks the badge picker from the folders on disk up to the note's attributes. A finder turns
 * folders and their manifests into numbered families, the picker shows one family at a time for
 * the notes it was opened on, and choosing an item writes the badge together with its family's
 * size and monochrome traits. The fixture builds a small folder tree of its own and hands the
 * picker a finder for it; the first and last tests use the program's bundle and the user's badge
 * folder instead. Family numbers run through the tests as 0 User, 1 Classic, 2 Mine and 3 Big.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>

#include "actions/attributes/OwnValue.h"
#include "formats/settings/NodeSettings.h"
#include "foundation/graphics/PNGBadge.h"
#include "inspectors/BadgePicker.h"
#include "inspectors/BadgePickerFamily.h"
#include "inspectors/BadgePickerIconFinder.h"
#include "platform/MainQueue.h"
#include "platform/OperationQueue.h"
#include "tests/inspectors/InspectorFixture.h"
#include "tests/support/TestSupport.h"

namespace weft::test {
namespace {

namespace fs = std::filesystem;

// The program's own badges: those lying loose in its bundle form "Classic", and each reads as a
// picture a note can show.
TEST(BuiltInBadges, TheBundlesClassicBadgesEachReadAsAPicture) {
    BadgePickerIconFinder finder;
    int const count = finder.badgeCountForFamily(1);
    // Without this check an empty family would let the loop below pass without testing a single
    // picture.
    EXPECT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        PNGBadge badge(finder.badgeNameAtIndex(i, 1));
        EXPECT_NE(badge.CreateThumbnail(), nullptr) << finder.badgeNameAtIndex(i, 1);
    }
}

// Badge folders: "Classic" holds star and moon; the user's subfolder "Mine" holds star; the
// built-in subfolder "Big" holds face, with a manifest making it monochrome and oversize.
class BadgeFamilies : public InspectorTest {
protected:
    // Leftovers of an interrupted run are removed first, since an extra folder would shift the
    // family numbers the tests rely on. The files are in place before the finder is made.
    BadgeFamilies() {
        fs::remove_all(root);
        Badge(builtIn / "star.png");
        Badge(builtIn / "moon.png");
        Badge(user / "Mine" / "star.png");
        Badge(builtIn / "Big" / "face.png");
        Manifest(builtIn / "Big", "<badges><oversize> 64 </oversize><monochromatic>1</monochromatic></badges>");
        picker.testWith(Finder());
    }
    ~BadgeFamilies() override { fs::remove_all(root); }

    // The content is not a real picture. These tests go by file names, so a readable image is
    // needed just where a thumbnail is loaded.
    static void Badge(fs::path const& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "png";
    }
    static void Manifest(fs::path const& folder, std::string const& text) {
        fs::create_directories(folder);
        std::ofstream(folder / "manifest.xml") << text;
    }
    std::unique_ptr<BadgePickerIconFinder> Finder() const {
        return std::make_unique<BadgePickerIconFinder>(SFile(builtIn.string() + "/"), SFile(user.string() + "/"));
    }
    void Open(Node* note) { picker.forIn(NodeVector(std::vector<Node*>{note}), undo); }
    // Tells a value set on the note itself from a default, which Value() would return just the
    // same.
    bool Own(Node* note, char const* name) const { return HasOwnValue(note, name); }

    // builtIn and user are built from root, so root has to be declared before them.
    fs::path root = fs::path(TemporaryFolder()) / "badge families";
    fs::path builtIn = root / "built-in";
    fs::path user = root / "user";
    BadgePicker picker;
};

// The count of user families is 1 because it takes in the subfolder "Mine" but not "User" itself.
// "star" lies in Mine (2) and not in Big (3), and a family number outside the list, such as 9 or
// -1, has no badges instead of failing.
TEST_F(BadgeFamilies, FamiliesAreTheTwoFoldersThenTheUsersSubfoldersThenTheBuiltInOnes) {
    picker.setupFamilies();
    EXPECT_EQ(picker.familyNames(), (std::vector<std::string>{"User", "Classic", "Mine", "Big"}));
    EXPECT_EQ(picker.userFamilyCount(), 1);
    auto finder = Finder();
    EXPECT_TRUE(finder->familyHasBadge(2, "star"));
    EXPECT_FALSE(finder->familyHasBadge(3, "star"));
    EXPECT_EQ(finder->badgeCountForFamily(1), 2);
    EXPECT_EQ(finder->badgeCountForFamily(9), 0);
    EXPECT_EQ(finder->badgeCountForFamily(-1), 0);
}

// Both "yes" and "1" mean monochrome. An oversize that is no number, or is empty, reads as 0, and
// under a root element other than badges the traits are ignored.
TEST_F(BadgeFamilies, ManifestsGiveTheFamilysTraits) {
    struct Case {
        char const* manifest;
        int oversize;
        bool monochrome;
    };
    for (Case const& test :
         {Case{"<badges><oversize>64</oversize><monochromatic>yes</monochromatic></badges>", 64, true},
          Case{"<badges><oversize>x</oversize><monochromatic>0</monochromatic></badges>", 0, false},
          Case{"<badges><oversize></oversize></badges>", 0, false},
          Case{"<icons><oversize>64</oversize><monochromatic>1</monochromatic></icons>", 0, false}}) {
        Manifest(builtIn / "Big", test.manifest);
        // A new finder for each case, made after the manifest is rewritten, so that no family read
        // earlier can answer for it.
        auto finder = Finder();
        EXPECT_EQ(finder->isOversize(3), test.oversize) << test.manifest;
        EXPECT_EQ(finder->isMonochrome(3), test.monochrome) << test.manifest;
    }
    // These families have a name and no folder here, so their traits come from the name alone.
    EXPECT_TRUE(BadgePickerFamily("Symbols").isMonochrome());
    EXPECT_TRUE(BadgePickerFamily("Avatars").isOversize());
    EXPECT_FALSE(BadgePickerFamily("Classic").isMonochrome());
}

// Family 3 exists and is shown with nothing marked. Family 7 lies past the last one, so the picker
// falls back to 1, Classic.
TEST_F(BadgeFamilies, ANoteWithoutABadgeOpensOnTheLastFamilyUsed) {
    NodeSettings(notes[0]).LastBadgeFamily(3);
    Open(notes[0]);
    EXPECT_EQ(picker.shownFamily(), 3);
    EXPECT_EQ(picker.selectedIndex(), -1);
    NodeSettings(notes[0]).LastBadgeFamily(7);
    Open(notes[0]);
    EXPECT_EQ(picker.shownFamily(), 1);
}

// The mark follows the badge's name, so "star" is marked in Classic and again in Mine, while Big
// has no star and gives -1. Switching does remember the family in the note's settings, but it
// leaves the note's badge attributes alone.
TEST_F(BadgeFamilies, OpeningAndSwitchingFamiliesMarkTheBadgeAndWriteNothing) {
    notes[0]->Set("Badge", "star");
    Open(notes[0]);
    EXPECT_EQ(picker.shownFamily(), 1);
    ASSERT_NE(picker.selectedItem(), nullptr);
    EXPECT_EQ(picker.selectedItem()->name(), "star");
    picker.chooseBadgeFamily(2);
    EXPECT_EQ(picker.selectedItem()->name(), "star");
    picker.chooseBadgeFamily(3);
    EXPECT_EQ(picker.selectedIndex(), -1);
    EXPECT_EQ(Value(notes[0], "Badge"), "star");
    EXPECT_FALSE(Own(notes[0], "BadgeMonochrome"));
    EXPECT_FALSE(Own(notes[0], "BadgeSize"));
    EXPECT_EQ(NodeSettings(notes[0]).LastBadgeFamily(), 3);
}

// Item 0 of a family stands for no badge, so the first real one is item 1: "face" in Big, which
// brings 64 and true from the manifest. Choosing item 0 takes away the note's own Badge and
// BadgeSize.
TEST_F(BadgeFamilies, AChosenBadgeBringsItsFamilysTraitsAndNoneRemovesTheBadge) {
    Open(notes[0]);
    picker.chooseBadgeFamily(3);
    picker.choose(1);
    EXPECT_EQ(Value(notes[0], "Badge"), "face");
    EXPECT_EQ(Value(notes[0], "BadgeSize"), "64");
    EXPECT_EQ(Value(notes[0], "BadgeMonochrome"), "true");
    picker.chooseBadgeFamily(1);
    picker.choose(0);
    EXPECT_FALSE(Own(notes[0], "Badge"));
    EXPECT_FALSE(Own(notes[0], "BadgeSize"));
    EXPECT_EQ(Value(notes[0], "BadgeMonochrome"), "false");
}

// Everything between opening and closing counts as one edit. Two choices in two families leave a
// single undo entry, and undoing it brings back moon and 20 from before Open, not the intermediate
// "face" and 64.
TEST_F(BadgeFamilies, OneUndoRestoresAllThreeValuesFromBeforeOpeningAndEscapeKeepsTheChoice) {
    notes[0]->Set("Badge", "moon");
    notes[0]->SetLong("BadgeSize", 20);
    Open(notes[0]);
    picker.chooseBadgeFamily(3);
    picker.choose(1);
    picker.chooseBadgeFamily(2);
    picker.choose(1);
    // Cancelling closes the picker without taking the choice back; "star" stays until Undo.
    picker.cancel();
    EXPECT_TRUE(picker.isCancelled());
    EXPECT_EQ(Value(notes[0], "Badge"), "star");
    EXPECT_EQ(undo->UndoActionName(), "Change Badge");
    undo->Undo();
    EXPECT_EQ(Value(notes[0], "Badge"), "moon");
    EXPECT_EQ(Value(notes[0], "BadgeSize"), "20");
    // The note had no monochrome value of its own before, so undoing has to remove the value and
    // not merely set it to false.
    EXPECT_FALSE(Own(notes[0], "BadgeMonochrome"));
    EXPECT_FALSE(undo->CanUndo());
}

TEST_F(BadgeFamilies, ThumbnailsLoadOnAQueueAndArriveOnTheMainThread) {
    // This one has to be a readable PNG, placed where a model finds it by the bare name "dot".
    fs::path const file = fs::path(SFile::UserBadgeFolder().UnixPath()) / "dot.png";
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    ASSERT_EQ(cairo_surface_write_to_png(image, file.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(image);
    platform::OperationQueue queue(2);
    auto model = std::make_shared<BadgePickerModel>("dot");
    auto gone = std::make_shared<BadgePickerModel>("dot");
    bool loaded = false;
    // Set just when the callback runs on the main thread; arriving on a worker would leave it
    // false and the wait below would time out.
    model->loadImageAsynchronously(queue, [&] { loaded = platform::IsMainThread(); });
    gone->loadImageAsynchronously(queue, [] { FAIL() << "a model gone meanwhile hears nothing"; });
    // Nothing has run the main loop yet, so even if the load is already finished, its callback is
    // still undelivered when the last reference here goes.
    gone.reset();
    queue.WaitUntilAllFinished();
    // Finishing the queue is not enough: the callback comes through the main loop, which has to be
    // pumped.
    ASSERT_TRUE(PumpMainLoopUntil([&] { return loaded; }, std::chrono::seconds(5)));
    EXPECT_NE(model->image(), nullptr);
    fs::remove(file);
}

}  // namespace
}  // namespace weft::test
