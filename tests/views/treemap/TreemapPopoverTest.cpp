/*
 * Drives the treemap settings pop-over without a real window. The fixture installs a maker that
 * hands each pop-over a recording shell, and turns the first tab into a treemap. The tests call
 * For to load the tab's settings into the fields, edit a field and call its change method, as a
 * shell would, then read the tab's state and the shell's counts. A test that has shown a pop-over
 * ends with closed, which lets the pop-over go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/views/tabs/TabsFixture.h"
#include "views/tabs/CorvelTab.h"
#include "views/tabs/CorvelView.h"
#include "views/treemap/KlxTreemapPopover.h"

namespace weft {
namespace {

// A shell that records what the pop-over asks of it.
class FakeShell : public TreemapPopoverShell {
public:
    // The count is not lowered on closing, so the shell reads as shown from the first showFor
    // onwards.
    bool isShown() const override { return shown > 0; }
    void showFor(CorvelTab& tab) override {
        ++shown;
        at = &tab;
    }
    void refresh() override { ++refreshes; }

    int shown = 0;
    int refreshes = 0;
    CorvelTab* at = nullptr;
};

class TreemapPopoverTest : public test::TabsTest {
protected:
    TreemapPopoverTest() {
        KlxTreemapPopover::InstallShellMaker([this](KlxTreemapPopover&) {
            auto made = std::make_unique<FakeShell>();
            // Ownership leaves with the returned pointer, so this plain one is good only as long
            // as the shell's owner keeps it.
            shell = made.get();
            return made;
        });
        Fill(1, 100);
        tab = strip->tab(0);
        tab->viewState()->beTreemap();
    }
    // The installed maker captures this fixture and is not tied to one pop-over. Left in place, it
    // could be called after the fixture is gone.
    ~TreemapPopoverTest() override { KlxTreemapPopover::InstallShellMaker({}); }

    FakeShell* shell = nullptr;
    CorvelTab* tab = nullptr;
};

TEST_F(TreemapPopoverTest, ATabWithTheDefaultSettingsShowsThemOnce) {
    std::shared_ptr<KlxTreemapPopover> popover = KlxTreemapPopover::Make();
    popover->For(*tab);
    KlxTreemapPopover::Fields const& fields = popover->fields();
    EXPECT_EQ("", fields.treemapExpression);
    EXPECT_EQ("", fields.colorExpression);
    EXPECT_EQ("$Color", fields.borderColorExpression);
    EXPECT_EQ(PColor(std::string("#FFFEF9")), fields.startColor);
    EXPECT_EQ(PColor(std::string("#CCD5BF")), fields.endColor);
    EXPECT_EQ(document.get(), fields.hypertext);
    ASSERT_NE(nullptr, shell);
    EXPECT_EQ(1, shell->shown);
    EXPECT_EQ(tab, shell->at);

    // Opened again while shown, it fills the fields and is not shown again.
    tab->viewState()->setTreemapExpression("$Width");
    popover->For(*tab);
    EXPECT_EQ("$Width", popover->fields().treemapExpression);
    EXPECT_EQ(1, shell->shown);
    // Two calls of For make two refreshes but a single showing.
    EXPECT_EQ(2, shell->refreshes);
    popover->closed();
}

TEST_F(TreemapPopoverTest, EachChangeGoesToTheTabAndShowsItsViewWithoutAnUndoStep) {
    std::shared_ptr<KlxTreemapPopover> popover = KlxTreemapPopover::Make();
    popover->For(*tab);
    KlxTreemapPopover::Fields& fields = popover->fields();
    fields.treemapExpression = "$Width";
    popover->changeTreemapExpression();
    fields.colorExpression = "$Height";
    popover->changeColorExpression();
    // The default here is "$Color", so reading back an empty expression proves that clearing a
    // field is written too.
    fields.borderColorExpression = "";
    popover->changeBorderColorExpression();
    fields.startColor = PColor(std::string("#000000"));
    popover->changeStartColor();
    fields.endColor = PColor(std::string("#FF0000"));
    popover->changeEndColor();

    ViewState const* state = tab->viewState();
    EXPECT_EQ("$Width", state->treemapExpression());
    EXPECT_EQ("$Height", state->treemapColorExpression());
    EXPECT_EQ("", state->treemapBorderColorExpression());
    EXPECT_EQ(PColor(std::string("#000000")), state->treemapColorStart());
    EXPECT_EQ(PColor(std::string("#FF0000")), state->treemapColorEnd());
    // Five changes show the view five times, one for each, and none of them leaves anything to
    // undo.
    EXPECT_EQ(5u, host->shown.size());
    EXPECT_FALSE(host->undo->CanUndo());
    popover->closed();
}

TEST_F(TreemapPopoverTest, AShownPopoverKeepsItselfUntilItsShellCloses) {
    std::weak_ptr<KlxTreemapPopover> kept;
    {
        std::shared_ptr<KlxTreemapPopover> popover = KlxTreemapPopover::Make();
        popover->For(*tab);
        kept = popover;
    }
    // The local pointer is gone, so what keeps the pop-over alive is the hold it took on itself
    // when shown.
    ASSERT_FALSE(kept.expired());
    // The temporary from lock keeps the pop-over alive until closed returns, even though closed
    // drops its own hold. It dies at the end of this statement, and the weak pointer expires.
    kept.lock()->closed();
    EXPECT_TRUE(kept.expired());
}

}  // namespace
}  // namespace weft
