/*
 * Checks a new Veska document against files laid out on disk. The fixture points two environment
 * variables at fresh temporary folders, and a test writes its scheme or link type files there
 * before it calls Make, so that the document finds them. Each document gets a fake keyring and
 * dies with the test body, before the fixture withdraws the shared services.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "formats/settings/PreferenceTemplateItem.h"
#include "formats/document/Veska.h"
#include "model/attributes/Colors.h"
#include "model/links/LinkTypes.h"
#include "model/document/DocumentServices.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

namespace fs = std::filesystem;

// A bundle and a support folder of the test's own, with the program's services.
class VeskaTest : public ::testing::Test {
protected:
    VeskaTest() {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        setenv("WEFTWANDER_BUNDLE_FOLDER", bundle_.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", support_.c_str(), 1);
    }
    ~VeskaTest() override {
        setenv("WEFTWANDER_BUNDLE_FOLDER", oldBundle_.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", oldSupport_.c_str(), 1);
        DocumentServices::Install(nullptr);
    }

    static void Write(fs::path const& file, std::string const& text) {
        fs::create_directories(file.parent_path());
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a document can read it.
        std::ofstream(file) << text;
    }

    std::unique_ptr<Veska> Make() { return std::make_unique<Veska>(std::make_shared<test::FakeKeyring>()); }

    // Members are initialised before the constructor body runs, so these two hold the values from
    // before its setenv calls. Both variables must already be set.
    std::string oldBundle_ = std::getenv("WEFTWANDER_BUNDLE_FOLDER");
    std::string oldSupport_ = std::getenv("WEFTWANDER_SUPPORT_FOLDER");
    fs::path bundle_ = test::TemporaryFolder();
    fs::path support_ = test::TemporaryFolder();
};

TEST_F(VeskaTest, IsOfTheXmlKindWithItsOwnSettings) {
    auto document = Make();
    EXPECT_TRUE(document->IsVeska());
    EXPECT_FALSE(document->IsWeftwander());
    EXPECT_EQ(document->GetPreferences(), &document->GetPrefs());
    EXPECT_EQ(document->GetPrefs().GetHypertext(), document.get());
}

TEST_F(VeskaTest, TheTextTemplateItemAsksItsDocument) {
    auto document = Make();
    // The cast gives null for a missing name and for an item of another type, so the assertion
    // below covers both.
    auto* item = dynamic_cast<PreferenceTextTemplateItem*>(
        document->GetPrefs().FindItemNamed("ExportTextTemplatePath"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->HasExternalTemplates());
    item->ChooseTemplate("");
    EXPECT_FALSE(item->HasExternalTemplates());
    // Without a document the item answers true again, so the false above depended on the document.
    item->ForHypertext(nullptr);
    EXPECT_TRUE(item->HasExternalTemplates());
}

TEST_F(VeskaTest, TheBundlesSchemeSetsTheNewDocumentsSettings) {
    Write(bundle_ / "color schemes/Weftwander/Weftwander.klc",
          "<scheme><color name=\"dusk\" color=\"#203040\" /><textsize>18</textsize>"
          "<mapbackgroundcolor>dusk</mapbackgroundcolor></scheme>");
    auto document = Make();
    EXPECT_EQ(document->GetPrefs().GetTextSize(), 18);
    // The scheme names its background dusk, which must resolve through its own color entry to
    // #203040.
    EXPECT_EQ(document->GetPrefs().MapBackgroundColor(), document->TranslateColor("#203040"));
}

TEST_F(VeskaTest, TheUsersLinkTypesWinAndALaterTypeReplacesAnEarlier) {
    Write(bundle_ / "config/linkTypes.xml", "<linkTypes><linkType name=\"bundled\" /></linkTypes>");
    // The second entry for mine counts although its element is called other, so the label ends as
    // second.
    Write(support_ / "config/linkTypes.xml",
          "<linkTypes><linkType name=\"mine\" label=\"first\" /><other name=\"mine\" label=\"second\" />"
          "<linkType name=\"prototype\" required=\"1\" /></linkTypes>");
    auto document = Make();
    std::shared_ptr<LinkTypes> types = document->GetLinkTypes();
    EXPECT_FALSE(types->Has("bundled"));
    EXPECT_EQ(types->GetLabel("mine"), "second");
    types->Reset();
    // Of mine and prototype, one remains after Reset; only prototype is marked required.
    EXPECT_EQ(types->size(), 1u);
}

}  // namespace
}  // namespace weft
