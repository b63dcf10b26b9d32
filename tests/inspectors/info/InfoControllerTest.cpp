/*
 * Drives the Get Info controller without a toolkit: which row is shown, what goes into the
 * document's settings, and what stops once the pop-over closes or its note goes. Each call of Open
 * replaces the controller in info, so a test that opens twice must not go on using panels taken
 * from the first. The NodeSettings accessors write when given an argument and read when given
 * none, and what they hold is how one pop-over hands its state to the next. Local structs stand in
 * for the window and the shell and are unhooked before they go out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/settings/NodeSettings.h"
#include "inspectors/info/KlxAttributeInfoController.h"
#include "inspectors/info/KlxMapInfoController.h"
#include "inspectors/info/KlxNoteInfoController.h"
#include "model/attributes/AttributeInfo.h"
#include "model/nodes/NodeFacade.h"
#include "tests/inspectors/info/InfoFixture.h"

namespace weft::test {
namespace {

TEST_F(InfoTest, TheRegistryListsNinePanelsFromAgentToUrl) {
    GetInfoPanels& panels = Open(note).panels();
    EXPECT_EQ(panels.names(), (std::vector<std::string>{"agent", "attributes", "book", "common", "info", "map",
                                                         "similar", "text", "url"}));
    // An unknown name gives row 0, not -1, so the result can serve as a row number without a
    // check.
    EXPECT_EQ(panels.indexOfPanelWithName("nothing"), 0);
}

TEST_F(InfoTest, ARememberedPanelOpensItsRowAndANewDocumentOpensRowZero) {
    EXPECT_EQ(Open(note).selectedPanel(), 0);
    EXPECT_EQ(info->currentPanel(), info->panels().panelAt(0));

    NodeSettings(note).GetInfoPane("map");
    // Rows follow the registry's order: agent 0, attributes 1, book 2, common 3, info 4, map 5.
    EXPECT_EQ(Open(note).selectedPanel(), 5);
    EXPECT_EQ(info->currentPanel(), info->panels().panelAt(5));
}

TEST_F(InfoTest, ForAPlainNoteOnlyTheRowsThatDoNotApplyAreGreyAndNeverTheSelectedOne) {
    Open(note).selectRow(4);
    std::vector<std::string> grey;
    for (int row = 0; row < info->panels().count(); ++row) {
        bool dimmed = false;
        std::string const text = info->panels().rowText(row, info->selectedPanel(), &dimmed);
        if (dimmed) grey.push_back(text);
    }
    EXPECT_EQ(grey, (std::vector<std::string>{"agent", "book", "map", "url"}));

    info->selectRow(8);
    // Starts as true so that the check fails unless rowText writes false. Row 8, url, was grey
    // while row 4 was selected, so being selected is what lifts the dimming.
    bool dimmed = true;
    info->panels().rowText(8, info->selectedPanel(), &dimmed);
    EXPECT_FALSE(dimmed);
}

TEST_F(InfoTest, ChoosingARowStoresItsNameAtOnce) {
    Open(note).userSelectedRow(7);
    EXPECT_EQ(NodeSettings(note).GetInfoPane(), "text");
    // The name was written when the row was chosen, and closing must neither clear nor replace it.
    info->popoverDidClose();
    EXPECT_EQ(NodeSettings(note).GetInfoPane(), "text");
}

TEST_F(InfoTest, AClosedRegistryShowsEmptyRowsAndHandsOutNoPanel) {
    Open(note).popoverDidClose();
    EXPECT_TRUE(info->panels().popoverHasClosed());
    EXPECT_EQ(info->panels().rowText(1, -1, nullptr), "");
    EXPECT_EQ(info->panels().panelAt(1), nullptr);
}

TEST_F(InfoTest, TearingOffKeepsThePopoversRegistryOpenUntilTheWindowCloses) {
    // The order matters: willTearOff comes first, so the close that follows leaves the registry
    // open for the detached window. Closing that window then closes both registries, the
    // pop-over's and the detached controller's own.
    Open(note).willTearOff();
    info->popoverDidClose();
    EXPECT_FALSE(info->panels().popoverHasClosed());
    info->windowWillClose(nullptr);
    EXPECT_TRUE(info->panels().popoverHasClosed());
    EXPECT_TRUE(info->detachedController()->panels().popoverHasClosed());
}

TEST_F(InfoTest, TheDetachedWindowOpensOnThePopoversRowTitledWithPanelAndNoteAndClosesWhenTheNoteGoes) {
    struct Window : InfoTearOffController::Window {
        void setFrame(SRect const&) override {}
        void setTitle(std::string const& text) override { title = text; }
        void close() override { closed = true; }
        std::string title;
        bool closed = false;
    } window;
    Open(note).selectRow(4);
    // Set before the tear-off, which gives the window its title and the object returned by
    // changeable.
    info->detachedController()->setWindow(&window);
    info->willTearOff();
    InfoTearOffController& detached = *info->detachedController();
    EXPECT_EQ(detached.selectedPanel(), 4);
    EXPECT_EQ(window.title, "info: A");
    ASSERT_NE(window.changeable(), nullptr);

    // The deletion of another node, here the root, leaves the window up. Once the note itself is
    // destroyed, even a call naming no node closes it, so the controller notices the loss without
    // being handed the note.
    detached.willDelete(document->Root());
    EXPECT_FALSE(window.closed);
    Node::Destroy(note);
    detached.willDelete(nullptr);
    EXPECT_TRUE(window.closed);
    // The window is a local and dies before the fixture's controller, which must not keep a
    // pointer to it.
    detached.setWindow(nullptr);
}

TEST_F(InfoTest, TheTearOffFrameIsAtLeast600WideAnd60TallerThanTheDataPane) {
    struct Shell : InfoController::Shell {
        void showSelectedRow(int) override {}
        void refresh() override {}
        void showPanel(KlxInfoPanelController&) override {}
        SRect dataPaneBounds() const override { return SRect(0, 0, 300, 250); }
    } shell;
    Open(note).setShell(&shell);
    // The pane is 300 by 250: the width is raised to the minimum of 600, and the height becomes
    // 250 + 60 = 310.
    std::optional<SRect> const frame = info->tearOffContentRect();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->Width(), 600);
    EXPECT_EQ(frame->Height(), 310);
    info->setShell(nullptr);
}

TEST_F(InfoTest, ANoteWithoutTextShowsNoCharactersAndNoWords) {
    Open(note).selectRow(4);
    auto& panel = info->panels().noteInfoController();
    EXPECT_EQ(panel.charCountField.text, "0");
    EXPECT_EQ(panel.wordCountField.text, "0");
    EXPECT_EQ(panel.childCountField.text, "0");
    EXPECT_EQ(panel.pathField.text, NodeFacade(note).GetString("Path"));
}

TEST_F(InfoTest, ANewDocumentsAttributesPanelOpensWithoutACategory) {
    Open(note).selectRow(1);
    auto& panel = info->panels().attributeInfoController();
    EXPECT_EQ(panel.categoryTableController.selectedRow(), -1);
    EXPECT_EQ(panel.attributeTable.numberOfRows(), 0);
}

TEST_F(InfoTest, AChosenCategoryAndAttributeHoldForEveryPopoverOfTheDocument) {
    Node* other = Add("B", document->Root());
    Open(note).selectRow(1);
    auto& panel = info->panels().attributeInfoController();
    // The last category is the user's own. It is chosen first to see its name stored, then row 0
    // is taken, whose table has the more than two rows needed to pick row 2.
    int const user = static_cast<int>(panel.categoryTableController.categories().size()) - 1;
    panel.categoryTableController.userSelectedRow(user);
    EXPECT_EQ(NodeSettings(note).GetInfoCategory(), "User");
    panel.categoryTableController.userSelectedRow(0);
    std::string const category = panel.chosenCategory();
    ASSERT_GT(panel.attributeTable.numberOfRows(), 2);
    panel.attributeTable.userSelectedRow(2);
    std::string const attribute = panel.attributeTable.chosenAttribute();

    // The expected names were copied into strings beforehand, because Open has now replaced the
    // controller that panel belonged to.
    auto& again = Open(other).panels().attributeInfoController();
    info->selectRow(1);
    EXPECT_EQ(again.chosenCategory(), category);
    EXPECT_EQ(again.attributeTable.chosenAttribute(), attribute);
}

TEST_F(InfoTest, SearchingForAnExactNameSwitchesToItsCategoryAndSelectsItsRow) {
    Open(note).selectRow(1);
    auto& panel = info->panels().attributeInfoController();
    panel.searchFor("Width");
    EXPECT_EQ(panel.chosenCategory(), AttributeInfo(note).GetCategoryFor("Width"));
    EXPECT_EQ(panel.attributeTable.chosenAttribute(), "Width");

    // A name that no attribute has moves the selection to category row 0 instead of leaving it on
    // the category found before.
    panel.searchFor("NoSuchAttribute");
    EXPECT_EQ(panel.categoryTableController.selectedRow(), 0);
}

TEST_F(InfoTest, ASelectionInAnotherAttributeTableIsNotRemembered) {
    Open(note).selectRow(1);
    auto& panel = info->panels().attributeInfoController();
    panel.categoryTableController.userSelectedRow(0);
    // Written after the category is chosen, so that nothing but the selection below could
    // overwrite it. The second table shares the panel as its holder, yet is not the panel's own
    // attributeTable.
    NodeSettings(note).GetInfoSelection("kept");
    AttributeView other;
    other.setHolder(&panel);
    other.reloadData();
    other.selectRow(1);
    EXPECT_EQ(NodeSettings(note).GetInfoSelection(), "kept");
}

TEST_F(InfoTest, AClosedPopoverNoLongerRemembersTheAttributeSelected) {
    Open(note).selectRow(1);
    auto& panel = info->panels().attributeInfoController();
    panel.categoryTableController.userSelectedRow(0);
    NodeSettings(note).GetInfoSelection("kept");
    info->popoverDidClose();
    // The panel can still be reached, since info owns the controller after the close, but a choice
    // made in it no longer gets to the settings.
    panel.attributeTable.userSelectedRow(1);
    EXPECT_EQ(NodeSettings(note).GetInfoSelection(), "kept");
}

TEST_F(InfoTest, CompletionsOfferEveryNameStartingWithTheTextPreselectingASingleOne) {
    Open(note).selectRow(1);
    auto& panel = info->panels().attributeInfoController();
    // Starts at 0 so that the -1 expected for several matches has to be written by the call.
    int selected = 0;
    std::vector<std::string> const many = panel.completions("Bad", &selected);
    EXPECT_GT(many.size(), 1U);
    EXPECT_EQ(selected, -1);
    std::vector<std::string> const one = panel.completions("DescendantCou", &selected);
    EXPECT_EQ(one, std::vector<std::string>{"DescendantCount"});
    EXPECT_EQ(selected, 0);
}

TEST_F(InfoTest, ANoteTheUserDeletesLeavesTheOpenPopoverShowingAndWritingNothing) {
    Node* deleted = Add("deleted", document->Root());
    auto& map = Open(deleted).panels().mapInfoController();
    // Hiding marks the note as deleted while the object stays alive, which is why its Address can
    // still be read below to show that nothing was written.
    deleted->Hide(true);
    map.addressField.text = "Paris";
    map.changeAddress();
    EXPECT_EQ(NodeFacade(deleted).GetString("Address"), "");
    EXPECT_EQ(info->node(), nullptr);
}

TEST_F(InfoTest, ADestroyedNoteLeavesTheOpenPopoverShowingAndWritingNothing) {
    Node* doomed = Add("doomed", document->Root());
    Open(doomed).selectRow(1);
    Node::Destroy(doomed);
    // Row 4 would store "info". The setting still reads "attributes", from the selectRow(1) made
    // while the note existed. It is read through the other note, as the settings belong to the
    // document and doomed must not be touched any more.
    info->userSelectedRow(4);
    info->update();
    EXPECT_EQ(info->node(), nullptr);
    EXPECT_EQ(NodeSettings(note).GetInfoPane(), "attributes");
    info->panels().attributeInfoController().searchFor("Width");
    EXPECT_EQ(info->name(), "");
}

}  // namespace
}  // namespace weft::test
