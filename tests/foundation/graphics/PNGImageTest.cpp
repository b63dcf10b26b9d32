/*
 * Checks how bundle images and badges are found, cached and drawn, by putting sample files into
 * folders and probing pixels on offscreen canvases. ScopedBundle redirects the bundle folder
 * through an environment variable, so it must exist before an image or badge is looked up; Place
 * then copies files in. Tests change those files between calls to tell what an object remembers
 * from what it looks up again. PNGBadge::Get shares one badge per name, so the badge tests use
 * different names to keep earlier results out.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/graphics/PNGBadge.h"
#include "foundation/graphics/PNGImage.h"
#include "foundation/graphics/SRect.h"
#include "platform/Folders.h"
#include "tests/foundation/graphics/CanvasProbes.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

namespace fs = std::filesystem;
using test::AnyDiffer;
using test::Clear;
using test::kWhite;
using test::OffscreenCanvas;

// Points the bundle at a fresh folder for one test.
class ScopedBundle {
public:
    // The old folder is read while the variable still has its earlier value; setting the variable
    // first would lose the folder that the destructor has to put back.
    ScopedBundle() : previous_(platform::BundleFolder()), folder_(test::TemporaryFolder()) {
        setenv("WEFTWANDER_BUNDLE_FOLDER", folder_.c_str(), 1);
    }
    // Puts back the folder seen at construction, so a nested scope returns to the one around it.
    ~ScopedBundle() { setenv("WEFTWANDER_BUNDLE_FOLDER", previous_.c_str(), 1); }
    const fs::path& path() const { return folder_; }

private:
    fs::path previous_;
    fs::path folder_;
};

fs::path Image(const char* name) {
    return test::TestData(std::string("images/") + name);
}

// Creates missing parent folders and overwrites a file of the same name, which lets a test replace
// a broken image in place.
void Place(const fs::path& image, const fs::path& folder, const std::string& name) {
    fs::create_directories(folder);
    fs::copy_file(image, folder / name, fs::copy_options::overwrite_existing);
}

// A fresh bundle holding "half.png", 64 pixels square: its left half opaque blue, its right
// half clear.
class HalfBlueBundle : public ScopedBundle {
public:
    // The base constructor has already made the folder and redirected the bundle, so path() is
    // ready for the copy.
    HalfBlueBundle() { Place(Image("half-blue-64.png"), path(), "half.png"); }
};

// The image of that name, made once the file is in place.
class HalfBlueImage : public ::testing::Test {
protected:
    // Members are built in declaration order, so bundle must stay above image: the file has to be
    // there before the image is made from its name.
    HalfBlueBundle bundle;
    PNGImage image{"half.png"};
};

TEST_F(HalfBlueImage, ImagesComeFromTheBundle) {
    EXPECT_EQ(image.GetFile().UnixPath(), SFile::ResourceFile("half.png").UnixPath());
    EXPECT_TRUE(image.IsValid());
    cairo_surface_t* surface = image.Image();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(surface), 64);
    EXPECT_EQ(image.Image(), surface);  // read once
    EXPECT_FALSE(PNGImage("absent.png").IsValid());
}

// The 64 pixel image shrinks to 20 pixels, so its blue half ends at 10 + 10 = 20. The probes at
// columns 19 and 21 sit on either side of that edge, and column 9 and row 30 lie just outside the
// rectangle.
TEST_F(HalfBlueImage, DrawScalesTheImageIntoTheWholeNumberRectangle) {
    OffscreenCanvas canvas(40, 40);
    Clear(canvas, 1, 1, 1);
    // Widened outwards to (10, 10, 30, 30): blue left half, clear right half.
    image.Draw(canvas.dc(), SRect(10.4, 10.4, 29.6, 29.6));
    EXPECT_EQ(canvas.At(10, 10), test::kBlue);
    EXPECT_EQ(canvas.At(19, 29), test::kBlue);
    EXPECT_EQ(canvas.At(21, 20), kWhite);
    EXPECT_EQ(canvas.At(9, 20), kWhite);
    EXPECT_EQ(canvas.At(20, 30), kWhite);
}

TEST_F(HalfBlueImage, EraseClearsWhereTheImageIsOpaque) {
    OffscreenCanvas canvas(20, 20);
    Clear(canvas, 1, 1, 1);
    // The last argument turns drawing into erasing. The blue half covers columns 0 to 9, which
    // lose even their alpha, while the clear half leaves the white canvas as it was.
    image.Draw(canvas.dc(), SRect(0, 0, 20, 20), true);
    EXPECT_EQ(canvas.At(5, 10), (OffscreenCanvas::Pixel{0, 0, 0, 0}));
    EXPECT_EQ(canvas.At(15, 10), kWhite);
}

TEST(PNGImageTest, JPEGImagesLoadToo) {
    ScopedBundle bundle;
    Place(Image("green-8.jpg"), bundle.path(), "green.jpg");
    PNGImage image("green.jpg");
    OffscreenCanvas canvas(8, 8);
    image.Draw(canvas.dc(), SRect(0, 0, 8, 8));
    OffscreenCanvas::Pixel pixel = canvas.At(4, 4);
    // JPEG compression is lossy, so the colour is held to bounds instead of an exact value.
    EXPECT_GT(pixel.green, 250);
    EXPECT_LT(pixel.red, 5);
    EXPECT_EQ(pixel.alpha, 255);
}

TEST_F(HalfBlueImage, ThumbnailIsSixteenSquare) {
    CairoSurfaceOwner thumbnail = image.CreateThumbnail();
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(thumbnail.get()), 16);
    EXPECT_EQ(cairo_image_surface_get_height(thumbnail.get()), 16);
    EXPECT_EQ(PNGImage("absent.png").CreateThumbnail(), nullptr);
}

// One rectangle has no height, and the other has its right edge at 4, left of its left edge at 5.
// Deleting the file before the first call to Image() shows that neither draw had read it: a cached
// surface would still come back.
TEST_F(HalfBlueImage, EmptyRectanglesDoNotLoadTheImage) {
    OffscreenCanvas canvas(20, 20);
    Clear(canvas, 1, 1, 1);
    image.Draw(canvas.dc(), SRect(0, 0, 20, 0));
    image.Draw(canvas.dc(), SRect(5, 5, 4, 20));
    EXPECT_FALSE(AnyDiffer(canvas, 0, 0, 20, 20, kWhite));
    fs::remove(bundle.path() / "half.png");
    EXPECT_EQ(image.Image(), nullptr);
}

// IsValid() is true as soon as the file exists, even if it can't be decoded. A failed decode isn't
// remembered, so the next call to Image() reads the replaced file.
TEST(PNGImageTest, AnUnreadableFileIsTriedAgain) {
    ScopedBundle bundle;
    SFile((bundle.path() / "late.png").string()).Create("not an image");
    PNGImage image("late.png");
    EXPECT_TRUE(image.IsValid());
    EXPECT_EQ(image.Image(), nullptr);
    Place(Image("half-blue-64.png"), bundle.path(), "late.png");
    EXPECT_NE(image.Image(), nullptr);
}

// Unlike a broken file, a missing one is remembered by Image(). IsValid() looks at the disk again,
// so the two can disagree from then on.
TEST(PNGImageTest, AMissingFileIsLookedForOnce) {
    ScopedBundle bundle;
    PNGImage image("later.png");
    EXPECT_EQ(image.Image(), nullptr);
    Place(Image("half-blue-64.png"), bundle.path(), "later.png");
    EXPECT_TRUE(image.IsValid());
    EXPECT_EQ(image.Image(), nullptr);
}

TEST(PNGBadgeTest, OneBadgePerNameReadOnce) {
    ScopedBundle bundle;
    Place(Image("half-blue-64.png"), bundle.path() / "badges", "flag.png");
    PNGBadge* badge = PNGBadge::Get("flag");
    EXPECT_EQ(PNGBadge::Get("flag"), badge);
    cairo_surface_t* image = badge->Image();
    ASSERT_NE(image, nullptr);
    // With the file gone, getting the same surface back shows that the shared badge kept it.
    fs::remove(bundle.path() / "badges" / "flag.png");
    EXPECT_EQ(PNGBadge::Get("flag")->Image(), image);
    EXPECT_NE(PNGBadge::Get("star"), badge);
}

TEST(PNGBadgeTest, UserBadgesComeBeforeTheBundlesAndFoldersBeforeSubfolders) {
    // Each place holds the image only when it should win; the others hold a broken file,
    // so finding the wrong one leaves no image.
    fs::path good = Image("half-blue-64.png");
    // The values index places below, so both must keep the same order.
    enum Where { kUser, kUserSub, kBundle, kBundleSub };
    struct Case {
        // Names differ from case to case because a badge is shared by name and could carry over
        // what an earlier case found.
        const char* name;
        Where winner;
        std::initializer_list<Where> alsoThere;
    } cases[] = {
        {"order-user", kUser, {kUserSub, kBundle, kBundleSub}},
        {"order-user-sub", kUserSub, {kBundle, kBundleSub}},
        {"order-bundle", kBundle, {kBundleSub}},
        {"order-bundle-sub", kBundleSub, {}},
    };
    for (const auto& c : cases) {
        ScopedBundle bundle;
        fs::path user = platform::SupportFolder() / "badges";
        fs::path places[] = {user, user / "more", bundle.path() / "badges",
                             bundle.path() / "badges" / "more"};
        std::string file = std::string(c.name) + ".png";
        Place(good, places[c.winner], file);
        for (Where other : c.alsoThere) {
            fs::create_directories(places[other]);
            SFile((places[other] / file).string()).Create("broken");
        }
        PNGBadge* badge = PNGBadge::Get(c.name);
        // Paths are normalized on both sides, so a different spelling of the same place doesn't
        // fail the test.
        EXPECT_EQ(fs::path(badge->GetFile().UnixPath()).lexically_normal(),
                  (places[c.winner] / file).lexically_normal())
            << c.name;
        EXPECT_NE(badge->Image(), nullptr) << c.name;
        // ScopedBundle gives a fresh bundle per case, but the user's folder is the same one
        // throughout and has to be emptied by hand.
        fs::remove_all(user);
    }
}

TEST(PNGBadgeTest, AMissingBadgeDrawsNothing) {
    ScopedBundle bundle;
    PNGBadge* badge = PNGBadge::Get("no-such-badge");
    EXPECT_FALSE(badge->IsValid());
    OffscreenCanvas canvas(20, 20);
    Clear(canvas, 1, 1, 1);
    // Drawing makes the badge look for its image, and that failed search is what the end of the
    // test relies on.
    badge->Draw(canvas.dc(), SRect(0, 0, 20, 20));
    badge->Draw(canvas.dc(), SRect(0, 0, 20, 20), true);
    EXPECT_FALSE(AnyDiffer(canvas, 0, 0, 20, 20, kWhite));
    // Looked for once: a file that appears later is not picked up.
    Place(Image("half-blue-64.png"), bundle.path() / "badges", "no-such-badge.png");
    EXPECT_TRUE(badge->IsValid());
    EXPECT_EQ(badge->Image(), nullptr);
}

// Folders last changed an hour ago, as the badge folders are while the program draws.
void Settle(std::initializer_list<fs::path> folders) {
    // Folders that don't exist are skipped, because last_write_time throws for them; "new" exists
    // in just one of the cases below.
    for (const fs::path& folder : folders)
        if (fs::exists(folder))
            fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST(PNGBadgeTest, ABadgeFileThatComesOrGoesIsSeenAtTheNextQuestion) {
    // These values index places below. "new" is deliberately not created up front, so that case
    // covers a subfolder that appears together with its file.
    enum Where { kBundle, kBundleSub, kNewBundleSub, kUser, kUserSub };
    struct Case {
        const char* name;
        Where where;
    } cases[] = {
        {"later-bundle", kBundle}, {"later-bundle-sub", kBundleSub}, {"later-new-bundle-sub", kNewBundleSub},
        {"later-user", kUser},     {"later-user-sub", kUserSub},
    };
    for (const auto& c : cases) {
        ScopedBundle bundle;
        fs::path user = platform::SupportFolder() / "badges";
        fs::path bundled = bundle.path() / "badges";
        fs::path places[] = {bundled, bundled / "more", bundled / "new", user, user / "more"};
        for (const fs::path& folder : {bundled / "more", user / "more"}) fs::create_directories(folder);
        // With the folders an hour old, the copy below moves the changed folder's time to now, a
        // step too large to be lost in the clock's resolution.
        Settle({bundled, bundled / "more", user, user / "more"});
        PNGBadge* badge = PNGBadge::Get(c.name);
        EXPECT_FALSE(badge->IsValid()) << c.name;
        // Asked again with nothing changed, so a repeated answer is covered before the file
        // arrives.
        EXPECT_FALSE(badge->IsValid()) << c.name;

        Place(Image("half-blue-64.png"), places[c.where], std::string(c.name) + ".png");
        EXPECT_TRUE(badge->IsValid()) << c.name;
        // Setting the times back changes the folders' dates but not their contents, so the badge
        // must still be found. It also makes the removal below show up as a new time.
        Settle({bundled, bundled / "more", bundled / "new", user, user / "more"});
        EXPECT_TRUE(badge->IsValid()) << c.name;

        fs::remove(places[c.where] / (std::string(c.name) + ".png"));
        EXPECT_FALSE(badge->IsValid()) << c.name;
        fs::remove_all(user);
    }
}

TEST(PNGBadgeTest, NamesCannotReachOutsideTheBadgeFolders) {
    ScopedBundle bundle;
    Place(Image("half-blue-64.png"), bundle.path(), "outside.png");
    PNGBadge* badge = PNGBadge::Get("../outside");
    EXPECT_FALSE(badge->IsValid());
    EXPECT_EQ(badge->Image(), nullptr);
}

}  // namespace
}  // namespace weft
