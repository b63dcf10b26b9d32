/*
 * Checks the default display's clipboard, first by itself and then behind the copy and paste
 * commands, which reach it because the fixture installs it as the general pasteboard. Reading is
 * asynchronous: the answer comes through a callback while the main loop runs, so the tests pump
 * the loop before they look at a result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/gtk/GdkPasteboard.h"
#include "tests/controllers/commands/ClipboardFixture.h"
#include "tests/platform/Waits.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

class DisplayClipboard : public test::DisplayTest<test::ClipboardTest> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (IsSkipped()) return;
        clipboard = GdkPasteboard::ForDefaultDisplay();
        Pasteboard::SetGeneral(clipboard);
    }

    // Reads the clipboard, waiting on the main loop for the answer.
    std::optional<PasteboardData> ReadBack() {
        // Stays empty until the callback runs, so even an item without any kinds counts as an
        // answer.
        std::optional<PasteboardData> read;
        clipboard->read([&read](PasteboardData const& item) { read = item; });
        if (!test::PumpMainLoopUntil([&read] { return read.has_value(); }, test::kPatience))
            return std::nullopt;
        return read;
    }

    std::shared_ptr<GdkPasteboard> clipboard;
};

TEST_F(DisplayClipboard, EveryKindWrittenIsOfferedUnderItsMimeTypeAndReadBack) {
    PasteboardData item;
    item.Put("org.weftwander.scrap", "<kelpforge/>");
    item.Put("text/plain;charset=utf-8", "Titles\r");
    item.Put("org.weftwander.metadata", "<plist/>");
    clipboard->clearAndWrite(item);
    // The clipboard may offer more kinds than were written, so each written one is looked for
    // instead of comparing the lists.
    std::vector<std::string> const offered = clipboard->types();
    for (std::string const& kind : item.Types())
        EXPECT_NE(std::find(offered.begin(), offered.end(), kind), offered.end()) << kind;
    auto read = ReadBack();
    ASSERT_TRUE(read.has_value());
    for (std::string const& kind : item.Types())
        EXPECT_EQ(read->StringForType(kind), item.StringForType(kind)) << kind;

    // A second write replaces every kind.
    PasteboardData image;
    image.Put("application/pdf", "%PDF-1.5");
    clipboard->clearAndWrite(image);
    read = ReadBack();
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->Has("org.weftwander.scrap"));
    EXPECT_EQ(read->StringForType("application/pdf"), "%PDF-1.5");
}

TEST_F(DisplayClipboard, CopiedNotesPasteBackAfterTheSelectedNote) {
    Node* a = Make("A", Root());
    Node* b = Make("B", Root());
    CopyClipping(NodeVector({a, b}));
    Select(NodeVector(b));
    ASSERT_TRUE(Enabled("paste:"));
    Run("paste:");
    // The paste finishes only after the clipboard has answered, so the test waits for two notes
    // plus two copies. B is last and selected, which puts the copies at the end.
    ASSERT_TRUE(test::PumpMainLoopUntil([&] { return Names(Root()).size() == 4; }, test::kPatience));
    EXPECT_EQ(Names(Root()), (std::vector<std::string>{"A", "B", "A", "B"}));
    EXPECT_EQ(UndoName(), "Paste");
}

}  // namespace
}  // namespace weft
