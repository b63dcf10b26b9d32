/*
 * Drives the settings panes and the colour schemes as plain objects, setting and reading the
 * fields that stand for their controls. The fixture puts preferences and a fake keyring behind a
 * document; a pane is given both and updated, and what its setters do is then looked for in the
 * preferences, the keyring or the pane's own fields. The scheme tests write XML and pictures to a
 * temporary folder and follow them into a colour table and the preferences, or into the pixels of
 * a cairo image. Failure cases compare the state before and after, since a scheme must apply
 * wholly or not at all.
 */
#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/settings/KlxColorScheme.h"
#include "app/settings/KlxColorSchemeView.h"
#include "app/settings/KlxSettingsColorSchemeController.h"
#include "app/settings/KlxSettingsPanes.h"
#include "formats/settings/Prefs.h"
#include "foundation/graphics/DC.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Colors.h"
#include "model/changes/ChangeBits.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

namespace fs = std::filesystem;

// A document with settings over a fake keyring, and a recording view that hears the changes.
class SettingsTest : public test::DocumentTest {
protected:
    SettingsTest() {
        // The date format tests work through this attribute's default value, so it has to exist
        // before a pane is installed.
        document->AttributeStorage()->CreateBasicAttribute("KeyAttributeDateFormat", "General", true,
                                                           AttributeType::kString);
        prefs = std::make_shared<Prefs>(document.get(), keyring);
        // The document must know the preferences too: applying a scheme is given only the document
        // in some tests, and its settings must still land in these preferences.
        document->SetChangeablePreferences(prefs);
    }

    // Makes a pane usable. The preferences and the document go in before update(), which fills the
    // controls from them. The pane works through raw pointers, so it must not outlive the fixture;
    // a pane local to a test body is gone before the fixture is.
    template <typename Pane>
    void Install(Pane& pane) {
        pane.setPreferences(prefs.get());
        pane.setHypertext(document.get());
        pane.update();
    }

    // Counts the view's recorded IsUpdateNeeded calls since recording began, not since the last
    // question. Calls caused by installing a pane count as well, so tests ask only whether the
    // number is zero or above it.
    int PrefsChanges() const {
        int count = 0;
        view->onAsked = nullptr;
        for (auto const& call : view->Calls()) count += call.name == "IsUpdateNeeded";
        return count;
    }

    // Kept as a member so that a test can look into the keyring itself and see what the
    // preferences put there.
    std::shared_ptr<test::FakeKeyring> keyring = std::make_shared<test::FakeKeyring>();
    std::shared_ptr<Prefs> prefs;
};

TEST_F(SettingsTest, AlignmentStoresLeftCentreAndRightForEveryOtherSender) {
    KlxSettingsTextController pane;
    Install(pane);
    using A = KlxSettingsTextController::Alignment;
    // Left comes last on purpose: the button checks after the loop see the state it leaves. Right
    // and kOther both give -1, which shows that -1 is the answer for whatever is neither centre
    // nor left.
    for (auto [sender, stored] :
         {std::pair{A::kCenter, 1}, {A::kRight, -1}, {A::kOther, -1}, {A::kLeft, 0}}) {
        pane.setAlignment(sender);
        EXPECT_EQ(prefs->GetInteger("TextJust"), stored);
    }
    // The buttons act as a group, so choosing left must also have switched off the centre and
    // right buttons that earlier rounds turned on.
    EXPECT_TRUE(pane.leftButton.on);
    EXPECT_FALSE(pane.centerButton.on || pane.rightButton.on);
    EXPECT_GT(PrefsChanges(), 0);
}

TEST_F(SettingsTest, TheFontButtonShowsTheChosenFamilyAndSize) {
    KlxSettingsTextController text;
    Install(text);
    text.changeFont("Helvetica", 12);
    EXPECT_EQ(text.fontButton.title, "Helvetica 12pt");

    KlxSettingsMapController map;
    Install(map);
    // Passing the stored font name back changes only the size. MapLabelSize does not hold points:
    // a size of 14 is stored as 4.
    map.changeFont(prefs->GetString("MapFont"), 14);
    EXPECT_EQ(prefs->GetInteger("MapLabelSize"), 4);
}

TEST_F(SettingsTest, AWellColourIsStoredAsTextAndShowsCustom) {
    KlxSettingsTextController pane;
    Install(pane);
    // Three different 16-bit components show up a swapped or shortened channel when the stored
    // text is compared.
    pane.text.well.colour = PColor::FromRGB(0x1234, 0x5678, 0x9abc);
    pane.changeTextColor(ColorSender::kWell);
    EXPECT_EQ(prefs->TextColorName(), PColor::FromRGB(0x1234, 0x5678, 0x9abc).AsString());
    EXPECT_EQ(pane.text.colours->SelectedTitle(), "custom");
    // The menu of text colours must not offer "normal"; -1 is the answer for a title that is not
    // there.
    EXPECT_EQ(pane.text.colours->GetMenu().IndexOf("normal"), -1);
}

TEST_F(SettingsTest, TheDateFormatDefaultSelectsItsItemOrDisablesThePopup) {
    KlxSettingsTextController pane;
    Install(pane);
    pane.setDateFormat(2);
    EXPECT_EQ(pane.dateFormatButton->SelectedIndex(), 2);
    EXPECT_TRUE(pane.dateFormatEnabled);
    // The default is changed behind the pane's back to a format that none of the items stands for.
    // Only the update() that follows lets the pane notice it, and it then disables the popup
    // instead of leaving item 2 as a false answer.
    AttributeInfo(document.get()).SetDefault("KeyAttributeDateFormat", "d");
    pane.update();
    EXPECT_FALSE(pane.dateFormatEnabled);
}

TEST_F(SettingsTest, TheInteriorScaleIsCutToWholeTenths) {
    KlxSettingsMapController pane;
    // 1.55 is 15.5 tenths, which tells cutting from rounding: cut it gives 15 and the text "1.50",
    // rounded it would give 16. The value is stored before Install so that the update there picks
    // it up.
    prefs->SetInteriorScale(1.55);
    Install(pane);
    EXPECT_DOUBLE_EQ(pane.interiorScale(), 15);
    EXPECT_EQ(pane.interiorScaleValue.text, "1.50");
}

TEST_F(SettingsTest, PatternsAreStoredByNameAndShownByTitle) {
    KlxSettingsMapController pane;
    Install(pane);
    // The setter takes an item's place in the menu, the preferences keep a short name, and the
    // getter answers with the title the user sees: item 5 is stored as "radial" and shown as
    // "radial gradient".
    pane.setBackgroundPattern(5);
    EXPECT_EQ(prefs->GetString("MapBackgroundPattern"), "radial");
    EXPECT_EQ(pane.backgroundPattern(), "radial gradient");
    pane.setBackgroundPattern(2);
    EXPECT_EQ(prefs->GetString("MapBackgroundPattern"), "");
    // A name without a longer title of its own is shown as it is.
    EXPECT_EQ(KlxSettingsMapController::PatternTitle("plain"), "plain");
}

TEST_F(SettingsTest, MapColoursOfferNeitherNormalNorTransparent) {
    // Added before the pane is installed, so that the menus have a "transparent" entry to leave
    // out; otherwise the check below could pass for want of one.
    document->GetColorTable()->Add("transparent", PColor::White());
    KlxSettingsMapController pane;
    Install(pane);
    pane.update();  // the menus are kept, and trimmed again without harm
    for (auto const* controls : {&pane.color, &pane.color2}) {
        EXPECT_EQ(controls->colours->GetMenu().IndexOf("normal"), -1);
        EXPECT_EQ(controls->colours->GetMenu().IndexOf("transparent"), -1);
    }
}

TEST_F(SettingsTest, ThePasswordGoesOnlyToTheKeyringAndAHalfTypedOneIsCommittedOnClose) {
    KlxSettingsAccountsController pane;
    Install(pane);
    pane.setSimplenoteEmail("me@example.org");
    pane.setSimplenotePassword("first");
    // No value means no change, so the address set above must survive this call.
    pane.setSimplenoteEmail(std::nullopt);
    EXPECT_EQ(pane.simplenoteEmail(), "me@example.org");
    // Stands for a field still being edited, whose text no setter has received yet. willClose()
    // has to pick it up, or closing the window would lose what was typed.
    pane.passwordField = {"half typ", true};
    pane.willClose();
    EXPECT_EQ(pane.simplenotePassword(), "half typ");
    // Still one entry: the second password replaced "first" under the same key. The check after it
    // makes sure that the plain preferences hold no copy.
    EXPECT_EQ(keyring->Size(), 1u);
    EXPECT_EQ(prefs->GetString("SimplenotePassword"), "");
}

// A scheme folder under a temporary root.
class SchemesTest : public SettingsTest {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs at the same time out of each other's
        // folders. Removing the folder first clears what a broken-off run with the same id may
        // have left.
        root = fs::temp_directory_path() / ("schemes-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Lays a scheme out as root/folder/name/name.klc and returns it; the name serves as both
    // folder and file stem. The XML may be broken, as some tests need it to be.
    std::shared_ptr<KlxColorScheme> Scheme(std::string const& folder, std::string const& name,
                                           std::string const& xml) {
        fs::create_directories(root / folder / name);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the scheme can read it.
        std::ofstream(root / folder / name / (name + ".klc")) << xml;
        return std::make_shared<KlxColorScheme>(name, (root / folder / name).string());
    }

    fs::path root;
};

TEST_F(SchemesTest, BuiltInSchemesListBeforeTheUsers) {
    // "b" is made before "a", but only the order of the two groups is checked: the user's scheme
    // must be last, and the built-in pair may come in either order.
    Scheme("built", "b", "<x/>");
    Scheme("built", "a", "<x/>");
    Scheme("user", "c", "<x/>");
    auto schemes =
        KlxColorScheme::colorSchemes(SFile((root / "built").string()), SFile((root / "user").string()));
    ASSERT_EQ(schemes.size(), 3u);
    EXPECT_EQ(schemes[2]->name(), "c");
    EXPECT_NE(schemes[0]->name(), "c");
}

TEST_F(SchemesTest, LookupsReadTheSchemesOwnColours) {
    auto scheme = Scheme("s", "sea",
                         "<colorscheme><description> Deep water </description>"
                         "<color name=\"sea\" color=\"#336699\"/><color name=\"snow\" color=\"#ffffff\"/>"
                         "<mapbackgroundcolor>darker sea</mapbackgroundcolor>"
                         "<mapbackgroundcolor2>nothing</mapbackgroundcolor2>"
                         "<mapfontsize>abc</mapfontsize></colorscheme>");
    EXPECT_EQ(scheme->description(), "Deep water");
    // "darker sea" is a modifier and a name. The name is looked up among the scheme's own colours,
    // giving #336699, and the modifier is then applied to it.
    EXPECT_EQ(scheme->findColor("mapbackgroundcolor", PColor::Black()), PColor("#336699").Modify("darker"));
    // The element is there but names no known colour, so the caller's default comes back, just as
    // for the element that is missing altogether.
    EXPECT_EQ(scheme->findColor("mapbackgroundcolor2", PColor::Black()), PColor::Black());
    EXPECT_EQ(scheme->findColor("missing", PColor::Black()), PColor::Black());
    // Colour names are matched by case: "Sea" does not find "sea", and a name that is not found
    // gives white.
    EXPECT_EQ(scheme->colorNamed("Sea"), PColor::White());
    // Text that is not a number counts as 0 and does not fail.
    EXPECT_EQ(scheme->findNumber("mapfontsize"), 0);

    // With no file behind it a scheme still answers: an empty description, and white even though
    // the caller's default is black.
    KlxColorScheme none("gone", (root / "gone").string());
    EXPECT_EQ(none.description(), "");
    EXPECT_EQ(none.findColor("mapbackgroundcolor", PColor::Black()), PColor::White());
}

TEST_F(SchemesTest, ApplyingFillsColoursAndSettingsAndTellsTheViews) {
    auto scheme = Scheme("s", "sea",
                         "<colorscheme><color name=\"sea\" color=\"#336699\"/>"
                         "<mapbackgroundcolor>sea</mapbackgroundcolor></colorscheme>");
    EXPECT_EQ(scheme->applyTo(document.get()), KlxColorScheme::Outcome::kApplied);
    EXPECT_TRUE(document->GetColorTable()->Has("sea"));
    EXPECT_EQ(prefs->GetString("MapBackgroundColorString"), "sea");
    EXPECT_GT(PrefsChanges(), 0);
}

TEST_F(SchemesTest, AnUnreadableSchemeChangesNothing) {
    // The text breaks off inside an element, after a colour that is complete. That colour must not
    // reach the table either, so the file has to be found unreadable before anything is applied.
    auto scheme =
        Scheme("s", "bad", "<colorscheme><color name=\"sea\" color=\"#336699\"/><mapbackgroundcolor>sea");
    std::string const before = prefs->GetString("MapBackgroundColorString");
    EXPECT_EQ(scheme->applyTo(document.get()), KlxColorScheme::Outcome::kUnreadable);
    EXPECT_FALSE(document->GetColorTable()->Has("sea"));
    EXPECT_EQ(prefs->GetString("MapBackgroundColorString"), before);
    EXPECT_EQ(PrefsChanges(), 0);
}

// A colour table that fails on one name, part way through a scheme.
class FailingColors : public Colors {
public:
    // Overriding this one overload would hide the others in Colors; the using declaration below
    // brings them back, and the test needs one of them to add "old".
    void Add(XMLItem const* element) override {
        // Thrown before the base class is called, so "boom" itself never enters the table, while
        // colours added earlier are already in it.
        if (element->Get("name") == "boom") throw std::runtime_error("no room");
        Colors::Add(element);
    }
    using Colors::Add;
};

// The least an owner of colours must offer for a scheme to be applied to it. It owns its table but
// only borrows the preferences, which must outlive it.
class FailingOwner : public Colorful {
public:
    explicit FailingOwner(Prefs* prefs) : prefs(prefs) {}
    Colors* GetColorTable() override { return &table; }
    PColor TranslateColor(std::string const& text) const override { return PColor(text); }
    ChangeableSettings* GetChangeableSettings() override { return prefs; }

    FailingColors table;
    Prefs* prefs;
};

TEST_F(SchemesTest, AFailureWhileApplyingRestoresColoursAndSettings) {
    auto scheme = Scheme(
        "s", "half",
        "<colorscheme><mapbackgroundcolor>sea</mapbackgroundcolor>"
        "<color name=\"sea\" color=\"#336699\"/><color name=\"boom\" color=\"#000000\"/></colorscheme>");
    FailingOwner owner(prefs.get());
    // An entry from before the attempt: restoring must bring this back as well as take "sea" out,
    // so emptying the table would not do.
    owner.table.Add("old", PColor::Black());
    std::string const before = prefs->GetString("MapBackgroundColorString");
    EXPECT_EQ(scheme->applyTo(&owner, prefs.get()), KlxColorScheme::Outcome::kFailed);
    EXPECT_FALSE(owner.table.Has("sea"));
    EXPECT_TRUE(owner.table.Has("old"));
    EXPECT_EQ(prefs->GetString("MapBackgroundColorString"), before);
}

TEST_F(SchemesTest, ThePaneDescribesTheChosenSchemeAndSaysWhenApplyingFailed) {
    // Row numbers follow this list: row 0 can be applied, and row 1 breaks off in the middle of
    // its XML.
    KlxSettingsColorSchemeController pane(
        {Scheme("s", "good", "<colorscheme><description>Fine</description></colorscheme>"),
         Scheme("s", "bad", "<colorscheme><description>")});
    pane.setHypertext(document.get());
    pane.selectRow(0);
    EXPECT_EQ(pane.descriptionField, "Fine");
    EXPECT_TRUE(pane.applyEnabled);
    pane.applyColorScheme();
    EXPECT_EQ(pane.status, "");
    pane.selectRow(1);
    pane.applyColorScheme();
    EXPECT_NE(pane.status.find("nothing was changed"), std::string::npos);
    // -1 stands for no selection, which must clear the description and the sample and disable the
    // button, so that nothing of row 1 stays behind.
    pane.selectRow(-1);
    EXPECT_EQ(pane.descriptionField, "");
    EXPECT_EQ(pane.sample.scheme(), nullptr);
    EXPECT_FALSE(pane.applyEnabled);
}

TEST(ColorSchemeView, ThirtyColoursRunInRowsOfElevenElevenAndEight) {
    // Swatches are 18 apart, so eleven take 198 of the 200 and a twelfth would not fit. Swatch 29
    // is the eighth in the third row: 7 * 18 = 126.
    auto layout = KlxColorSchemeView::LayOut(SRect(0, 0, 200, 300), 30);
    ASSERT_EQ(layout.swatches.size(), 30u);
    EXPECT_EQ(layout.swatches[10].Left(), 180);
    EXPECT_EQ(layout.swatches[11].Left(), 0);
    EXPECT_EQ(layout.swatches[11].Top(), 18);
    EXPECT_EQ(layout.swatches[22].Top(), 36);
    EXPECT_EQ(layout.swatches[29].Left(), 126);
    // Three rows of 18 end at 54 and the box starts 14 below them. It is set in by 16 on both
    // sides, hence 16 and 184.
    EXPECT_EQ(layout.sampleBox.Top(), 68);
    EXPECT_EQ(layout.sampleBox.Left(), 16);
    EXPECT_EQ(layout.sampleBox.Right(), 184);
}

// Writes a picture of one colour in the kind gdk-pixbuf names; "junk" writes bytes that are none.
void Picture(fs::path const& file, char const* kind, guint32 rgba) {
    if (std::string(kind) == "junk") {
        std::ofstream(file) << "not a picture";
        return;
    }
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 8, 8);
    gdk_pixbuf_fill(pixbuf, rgba);
    // The first nullptr is the place for an error, the second ends the list of options.
    gdk_pixbuf_save(pixbuf, file.c_str(), kind, nullptr, nullptr);
    g_object_unref(pixbuf);
}

// The thumbnail is NAME.jpg, else NAME.png, drawn scaled into its rectangle; with neither
// readable there is none and nothing is drawn.
TEST_F(SchemesTest, TheThumbnailIsTheJPEGElseThePNG) {
    // Each file type has its own colour, so the colour drawn tells which file was used. gdk-pixbuf
    // takes these as red, green, blue, alpha from the top byte down.
    constexpr guint32 kRed = 0xff0000ff, kBlue = 0x0000ffff;
    struct Case {
        char const* name;
        char const* jpg;  // what NAME.jpg holds: a kind, "junk", or nothing
        char const* png;
        char shown;  // 'r', 'b', or 0 for no thumbnail
    };
    Case const cases[] = {
        {"jpegOnly", "jpeg", nullptr, 'r'}, {"pngOnly", nullptr, "png", 'b'}, {"both", "jpeg", "png", 'r'},
        {"badJpeg", "junk", "png", 'b'},    {"neither", nullptr, nullptr, 0}, {"bothBad", "junk", "junk", 0},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.name);
        auto scheme = Scheme("s", test.name, "<colorscheme/>");
        fs::path const stem = root / "s" / test.name / test.name;
        // The pictures are written after the scheme is made, so they must be in place before its
        // first thumbnail() call but need not be there for its constructor.
        if (test.jpg != nullptr) Picture(stem.string() + ".jpg", test.jpg, kRed);
        if (test.png != nullptr) Picture(stem.string() + ".png", test.png, kBlue);

        EXPECT_EQ(scheme->thumbnail() != nullptr, test.shown != 0);
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 20);
        cairo_t* cg = cairo_create(image);
        {
            // The block ends the drawing context before the pixels are read and before the cairo
            // context under it is destroyed.
            QuartzDC dc(cg);
            scheme->drawThumbnail(&dc, SRect(10, 5, 30, 15));
        }
        // Cairo asks for a flush before the image's memory is read directly, as drawing may still
        // be pending.
        cairo_surface_flush(image);
        auto const* pixels = reinterpret_cast<std::uint32_t const*>(cairo_image_surface_get_data(image));
        // Row 10, column 20, inside the rectangle. At four bytes a pixel the rows have no padding,
        // so the width serves as the stride. Each pixel is a native 32-bit word with alpha on top,
        // then red, green and blue.
        std::uint32_t const inside = pixels[10 * 40 + 20];
        EXPECT_EQ(pixels[2 * 40 + 2], 0u);  // outside the rectangle
        int const red = (inside >> 16) & 0xff, blue = inside & 0xff;
        switch (test.shown) {
            case 'r':
                // The bounds are wide because JPEG does not keep colours exactly.
                EXPECT_TRUE(red > 200 && blue < 60) << std::hex << inside;
                break;
            case 'b':
                EXPECT_TRUE(blue > 200 && red < 60) << std::hex << inside;
                break;
            default:
                EXPECT_EQ(inside, 0u);
        }
        cairo_destroy(cg);
        cairo_surface_destroy(image);
    }
}

TEST_F(SchemesTest, AnUndefinedBackgroundPreviewsWhite) {
    auto scheme =
        Scheme("s", "odd", "<colorscheme><mapbackgroundcolor>nowhere</mapbackgroundcolor></colorscheme>");
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100);
    cairo_t* cg = cairo_create(image);
    {
        QuartzDC dc(cg);
        KlxColorSchemeView view;
        EXPECT_TRUE(view.setScheme(scheme));
        // Setting the scheme already shown reports no change.
        EXPECT_FALSE(view.setScheme(scheme));
        view.draw(&dc, SRect(0, 0, 100, 100));
    }
    cairo_surface_flush(image);
    auto const* pixels = reinterpret_cast<std::uint32_t const*>(cairo_image_surface_get_data(image));
    // Opaque white differs from the zero of an untouched surface, so this shows that white was
    // really painted.
    EXPECT_EQ(pixels[5 * 100 + 50], 0xffffffffu);  // above the sample box, inside the frame
    cairo_destroy(cg);
    cairo_surface_destroy(image);
}

}  // namespace
}  // namespace weft
