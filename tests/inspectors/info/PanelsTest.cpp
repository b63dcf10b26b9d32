/*
 * Checks the URL, map, agent, similar and common words panels through their controllers, with a
 * fake preview in place of a web view. A test sets attributes on a note, opens the controller for
 * it, calls update or the action of a field or button, and then reads the panel's fields, the note
 * or the fake's log. The fake is a local, so it is unhooked at the end of each test that uses it.
 * The map service's settings are shared by all map panels and are put back after each map test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/menus/PopupButton.h"
#include "inspectors/info/KlxAgentInfoController.h"
#include "inspectors/info/KlxCommonWordsInfoController.h"
#include "inspectors/info/KlxMapInfoController.h"
#include "inspectors/info/KlxSimilarInfoController.h"
#include "inspectors/info/KlxURLInfoController.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeText.h"
#include "tests/inspectors/info/InfoFixture.h"

namespace weft::test {
namespace {

// A preview that records what it was asked to load.
struct FakeWebView : KlxURLInfoController::WebView, KlxMapInfoController::WebView {
    // One pair of overriders serves both preview interfaces, so the same fake can be given to the
    // URL panel and to the map panel.
    double width() const override { return w; }
    double height() const override { return h; }
    void load(std::string const& url) override { loaded.push_back(url); }
    void fade(bool in) override { shown = in; }

    double w = 0;
    // Zero width and height stand for a view that has not been laid out yet.
    double h = 0;
    bool shown = false;
    std::vector<std::string> loaded;
};

TEST_F(InfoTest, OnlyLowerCaseWebAndFileSchemesArePreviewed) {
    auto& panel = Open(note).panels().urlInfoController();
    FakeWebView view;
    panel.setWebView(&view);
    struct Case {
        char const* url;
        bool previewed;
    } const cases[] = {{"http://x", true}, {"https://x", true}, {"file:///tmp/x", true},
                       {"HTTP://x", false}, {"mailto:x", false}, {"", false}};
    // The log is cleared before each update, so a count of 1 means this case loaded its own
    // address, and 0 that nothing was loaded for it. The upper-case scheme is refused because the
    // match is case-sensitive.
    for (Case const& c : cases) {
        NodeFacade(note).Set("URL", c.url);
        view.loaded.clear();
        panel.update();
        EXPECT_EQ(panel.isActive(), c.previewed) << c.url;
        EXPECT_EQ(view.loaded.size(), c.previewed ? 1U : 0U) << c.url;
    }
    panel.setWebView(nullptr);
}

TEST_F(InfoTest, TheURLFieldsActionWritesURLWithoutUndoAndPreviewsIt) {
    auto& panel = Open(note).panels().urlInfoController();
    FakeWebView view;
    panel.setWebView(&view);
    panel.urlField.text = "https://example.org/";
    // Setting the text alone does nothing; setURL is the action that stores it and loads the
    // preview at once.
    panel.setURL();
    EXPECT_EQ(NodeFacade(note).GetString("URL"), "https://example.org/");
    EXPECT_EQ(view.loaded, std::vector<std::string>{"https://example.org/"});
    EXPECT_FALSE(undo->CanUndo());
    panel.setWebView(nullptr);
}

// UseService is static, so the endpoint and key outlast the test. The destructor puts back empty
// settings, without which a plain InfoTest that expects no key would find this one.
class MapInfoTest : public InfoTest {
protected:
    MapInfoTest() { KlxMapInfoController::UseService({.endpoint = "https://maps.test/static", .key = "key=K"}); }
    ~MapInfoTest() override { KlxMapInfoController::UseService({}); }
};

TEST_F(MapInfoTest, TheSizeItemIsTheViewsSizeOr128By64BeforeLayout) {
    auto& panel = Open(note).panels().mapInfoController();
    FakeWebView view;
    panel.setWebView(&view);
    EXPECT_EQ(panel.sizeString(), "size=128x64");
    view.w = 400;
    view.h = 300;
    EXPECT_EQ(panel.sizeString(), "size=400x300");
    panel.setWebView(nullptr);
}

// A child is left out when both coordinates are 0, as b is; d has latitude 0 but longitude 7 and
// stays. Latitudes are printed with seven decimals and longitudes with six, so a gives
// 1.5000000,2.250000. The items are joined by an escaped bar, %7c, in the order of the children.
TEST_F(MapInfoTest, ThreeLocatedChildrenGiveOneRedMarkerItem) {
    struct Child {
        char const* name;
        double latitude;
        double longitude;
    } const children[] = {{"a", 1.5, 2.25}, {"b", 0, 0}, {"c", -3, 4}, {"d", 0, 7}};
    for (Child const& c : children) {
        NodeFacade child(Add(c.name, note));
        child.SetDouble("Latitude", c.latitude);
        child.SetDouble("Longitude", c.longitude);
    }
    auto& panel = Open(note).panels().mapInfoController();
    EXPECT_EQ(panel.buildMarkers(),
              "markers=color:red%7c1.5000000,2.250000%7c-3.0000000,4.000000%7c0.0000000,7.000000");
}

// Unescaped, the & would start a second key parameter and the # would cut off the rest of the
// query. The space becomes %20, the + becomes %2B so that it is not read as a space, and the é
// becomes its two UTF-8 bytes, %C3%A9.
TEST_F(MapInfoTest, TheRequestEscapesTheAddressAsOneQueryComponent) {
    NodeFacade(note).Set("Address", "A&key=x #1+é");
    auto& panel = Open(note).panels().mapInfoController();
    EXPECT_EQ(panel.address(), "A%26key%3Dx%20%231%2B%C3%A9");
    std::string const url = panel.getURL();
    // The order of the parameters is part of the expectation. The size is the 128x64 default, as
    // no view is set, and the blue marker prints both coordinates with seven decimals, unlike the
    // red ones.
    EXPECT_NE(url.find("https://maps.test/static?center=A%26key%3Dx%20%231%2B%C3%A9&sensor=false&zoom=12&size=128x64&key=K&"
                       "markers=color:blue%7c0.0000000,0.0000000"),
              std::string::npos)
        << url;
}

TEST_F(MapInfoTest, AnEditedAddressRebuildsTheMapAndAnEmptyOneHidesIt) {
    auto& panel = Open(note).panels().mapInfoController();
    FakeWebView view;
    panel.setWebView(&view);
    panel.addressField.text = "Paris";
    panel.changeAddress();
    EXPECT_EQ(NodeFacade(note).GetString("Address"), "Paris");
    EXPECT_TRUE(view.shown);
    ASSERT_EQ(view.loaded.size(), 1U);
    // Emptying the address fades the view out and asks for nothing, so the load count stays at 1.
    panel.addressField.text = "";
    panel.changeAddress();
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(view.loaded.size(), 1U);
    panel.setWebView(nullptr);
}

TEST_F(InfoTest, WithoutAServiceKeyNoMapIsAskedFor) {
    NodeFacade(note).Set("Address", "Paris");
    auto& panel = Open(note).panels().mapInfoController();
    FakeWebView view;
    panel.setWebView(&view);
    panel.update();
    EXPECT_FALSE(view.shown);
    EXPECT_TRUE(view.loaded.empty());
    // The panel still counts as active, because the note has an address; the missing key stops
    // just the request.
    EXPECT_TRUE(panel.isActive());
    panel.setWebView(nullptr);
}

// An agent under the root whose query finds nothing.
Node* MakeAgent(Hypertext* document) {
    Node* agent = NodeMaker(document).MakeAgent("agent", document->Root(), nullptr);
    // With a query that matches nothing, the agent's children are the ones a test adds by hand.
    NodeFacade(agent).Set("AgentQuery", "$Name==\"x\"");
    return agent;
}

// Showing and storing are not inverses. A stored 3 shows as Low and a 5 as Lowest, while choosing
// items 2 and 3 writes 4 and 10. Of the negatives tried, -1 is Off, but -7 shows as Low.
TEST_F(InfoTest, TheAgentPanelShowsAndStoresPriorities) {
    Node* agent = MakeAgent(document.get());
    auto& panel = Open(agent).panels().agentInfoController();
    struct Case {
        long stored;
        char const* shown;
    } const shown[] = {{3, "Low"}, {-1, "Off"}, {0, "Highest"}, {1, "Normal"}, {5, "Lowest"}, {-7, "Low"}};
    for (Case const& c : shown) {
        NodeFacade(agent).SetLong("AgentPriority", c.stored);
        panel.update();
        EXPECT_EQ(panel.agentPriorityButton->SelectedTitle(), c.shown) << c.stored;
    }
    struct Choice {
        int item;
        long stored;
    } const chosen[] = {{2, 4}, {3, 10}, {4, -1}, {0, 0}};
    for (Choice const& c : chosen) {
        panel.agentPriorityButton->SelectItem(c.item);
        // SelectItem moves the button's selection, and changePriority is what reads it and writes
        // the number.
        panel.changePriority();
        EXPECT_EQ(NodeFacade(agent).GetLong("AgentPriority"), c.stored) << c.item;
    }
}

TEST_F(InfoTest, ChoosingAPriorityStoresTheEditedQueryAndActionFirst) {
    Node* agent = MakeAgent(document.get());
    auto& panel = Open(agent).panels().agentInfoController();
    // The update comes before the edits, so that the fields hold the typed text when the priority
    // is chosen. One changePriority call then stores all three values, and no separate action for
    // the query or the action field is needed.
    panel.update();
    panel.queryField.text = "$Name==\"y\"";
    panel.actionField.text = "$Color=\"red\"";
    panel.agentPriorityButton->SelectItem(1);
    panel.changePriority();
    EXPECT_EQ(NodeFacade(agent).GetString("AgentQuery"), "$Name==\"y\"");
    EXPECT_EQ(NodeFacade(agent).GetString("AgentAction"), "$Color=\"red\"");
    EXPECT_EQ(NodeFacade(agent).GetLong("AgentPriority"), 1);
}

TEST_F(InfoTest, TheAgentPanelCountsTheAgentsNotesAndIsEmptyForAPlainNote) {
    Node* agent = MakeAgent(document.get());
    for (int i = 0; i < 12; ++i) Add("alias", agent);
    auto& panel = Open(agent).panels().agentInfoController();
    panel.update();
    EXPECT_EQ(panel.infoField.text, "12 notes");
    EXPECT_EQ(panel.actionLabel.text, "AgentAction");

    // Open makes a new controller for the plain note, so the panel is fetched again. For a note
    // that is no agent, the query field is both emptied and disabled.
    Node* plain = Add("plain", document->Root());
    auto& empty = Open(plain).panels().agentInfoController();
    empty.update();
    EXPECT_FALSE(empty.queryField.enabled);
    EXPECT_EQ(empty.queryField.text, "");
}

using SimilarInfoTest = InfoTest;

TEST_F(SimilarInfoTest, TheSimilarPanelListsAtMostTenNotesAndSelectsTheOneChosen) {
    NodeText(note).SetText("river boat fishing");
    // The first shares all the note's words, each other one of them.
    for (int i = 0; i < 14; ++i) {
        // n0 gets all three words, the seven odd notes get river and the six even ones from n2 on
        // get boat. That makes 14 candidates for ten rows, with n0 the closest.
        std::string const text = i == 0 ? "river boat fishing" : i % 2 != 0 ? "river" : "boat";
        NodeText(Add(("n" + std::to_string(i)).c_str(), document->Root())).SetText(text);
    }
    // Runs once all the texts are in place and before the panel looks for similar notes.
    document->PrepareLynx();
    auto& panel = Open(note).panels().similarInfoController();
    panel.update();
    EXPECT_EQ(panel.numberOfRows(), 10);
    EXPECT_EQ(panel.nameAt(0), "n0");
}

TEST_F(SimilarInfoTest, TheCommonWordsPanelLeavesOutTheWordsOfTheStoplistNote) {
    // This gives river three times, boat twice and lake once.
    for (char const* text : {"river boat", "river boat", "river lake"})
        NodeText(Add("x", document->Root())).SetText(text);
    // The capital B shows that the stoplist is matched without regard to case.
    NodeText(Add("stoplist", document->Root())).SetText("Boat");
    document->PrepareLynx();
    auto* panel = dynamic_cast<KlxCommonWordsInfoController*>(Open(note).panels().panelWithName("common"));
    ASSERT_NE(panel, nullptr);
    // The words are laid out within the view's bounds, so it gets its size before the update.
    panel->commonWordsView().resized(SRect(0, 0, 1000, 1000));
    panel->update();
    std::vector<std::string> words;
    for (CommonWord const& word : panel->commonWordsView().data()) words.push_back(word.word);
    // "stoplist" is the note's name; "boat" is its word.
    EXPECT_EQ(words, (std::vector<std::string>{"lake", "river", "stoplist"}));
    // The words are in alphabetical order, so index 1 is river, found three times, and index 0 is
    // lake, found once.
    EXPECT_GT(panel->commonWordsView().data()[1].fontSize, panel->commonWordsView().data()[0].fontSize);
}

}  // namespace
}  // namespace weft::test
