/*
 * Presents the export options dialog in a real window and checks what its sheet hands to the
 * callback. The callback appends each model to a vector, so an empty vector means that nothing was
 * exported and its size tells how often an export came through. One test cancels a first dialog,
 * then sets options in a second and exports.
 */
#include <gtest/gtest.h>

#include <memory>

#include "export/KlxExportModel.h"
#include "inspectors/gtk/GtkExportOptions.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

class GtkExportOptionsTest : public test::DisplayTest<> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // dialog would be built even though the test is skipped.
        if (IsSkipped()) return;
        dialog = std::make_unique<GtkExportOptions>(std::make_unique<KlxExportSheet>(
            [this](std::shared_ptr<KlxExportModel> model) { chosen.push_back(std::move(model)); }));
        dialog->present();
        ASSERT_TRUE(test::PumpMainLoopUntil([this] { return dialog->get_mapped(); }, std::chrono::seconds(10)));
    }

    std::unique_ptr<GtkExportOptions> dialog;
    std::vector<std::shared_ptr<KlxExportModel>> chosen;
};

TEST_F(GtkExportOptionsTest, CancelHandsNothingOnAndExportHandsOnTheChosenOptions) {
    dialog->cancelButton().activate();
    // The wait's own result is dropped; the visibility check below reports a dialog that failed to
    // close.
    test::PumpMainLoopUntil([this] { return !dialog->get_visible(); }, std::chrono::seconds(5));
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(dialog->get_visible());

    dialog = std::make_unique<GtkExportOptions>(std::make_unique<KlxExportSheet>(
        [this](std::shared_ptr<KlxExportModel> model) { chosen.push_back(std::move(model)); }));
    dialog->present();
    ASSERT_TRUE(test::PumpMainLoopUntil([this] { return dialog->get_mapped(); }, std::chrono::seconds(10)));
    dialog->formatButton().set_selected(3);
    // The options that don't apply are hidden by opacity, so the test reads 0 or 1 there and not
    // the visible flag. Format 3 hides both of them, and going back to 2 shows the checkbox again.
    EXPECT_EQ(dialog->titleSizeField().get_opacity(), 0);
    EXPECT_EQ(dialog->includeTitlesCheckbox().get_opacity(), 0);
    dialog->formatButton().set_selected(2);
    EXPECT_EQ(dialog->includeTitlesCheckbox().get_opacity(), 1);
    dialog->titleSizeField().set_value(20);
    // A button shows itself pressed for a moment before it tells of the click.
    dialog->exportButton().activate();
    test::PumpMainLoopUntil([this] { return !chosen.empty(); }, std::chrono::seconds(5));
    ASSERT_EQ(chosen.size(), 1u);
    // Format 2, chosen last, is the one that counts, and it comes out as "text".
    EXPECT_EQ(chosen[0]->exportKind, "text");
    EXPECT_EQ(chosen[0]->titleSize, 20);
}

}  // namespace
}  // namespace weft
