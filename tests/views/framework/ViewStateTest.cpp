/*
 * Checks a view state: its type, the drawing, layout and command policies that go with the type,
 * and the notes it refers to. The fixture installs makers for four view types that build recording
 * policies, so a test can switch the type and then read back what the state handed over. The
 * makers are installed through a static call, not on one state, so the fixture takes them out
 * again when it ends. Other tests cover titles, selection texts, copies, and the answers given
 * once a note is hidden or the document is gone.
 */
#include <gtest/gtest.h>

#include "model/nodes/Node.h"
#include "tests/views/ViewsFixture.h"
#include "views/framework/ViewState.h"

namespace weft {
namespace {

// Policies that remember what the view state handed them, and by which maker they came.
struct RecordingDrawing : NoDrawingPolicy {
    explicit RecordingDrawing(std::string kind) : kind(std::move(kind)) {}
    std::shared_ptr<DrawingPolicy> Clone() const override {
        // Copies the recorded values along with the kind, which is how the copy test can tell that
        // a cloned policy is still the map's.
        return std::make_shared<RecordingDrawing>(*this);
    }
    // The base class answers true. With false here the state takes this for a real policy, and
    // setPolicies leaves it in place.
    bool IsNoDrawingPolicy() const override { return false; }
    void UseCheckbox(bool flag) override { checkbox = flag; }
    void SetColorExpression(std::string const& text) override { colorExpression = text; }
    void SetBorderColorExpression(std::string const& text) override { borderExpression = text; }
    void SetTreemapColors(PColor const& start, PColor const& end) override { colours = {start, end}; }
    void SetTextSize(double size) override { textSize = size; }

    std::string kind;
    // Empty until the state passes the setting on, so a call with false can be told from no call.
    std::optional<bool> checkbox;
    // Not empty to begin with, because a treemap is expected to hand over an empty text, and that
    // must differ from never being called.
    std::string colorExpression = "unset";
    std::string borderExpression = "unset";
    std::pair<PColor, PColor> colours;
    double textSize = 0;
};

// Keeps no kind of its own: the drawing policy from the same maker already tells which maker ran.
struct RecordingLayout : NoLayoutPolicy {
    std::shared_ptr<LayoutPolicy> Clone() const override { return std::make_shared<RecordingLayout>(*this); }
    void UseCheckbox(bool flag) override { checkbox = flag; }
    void SetWeightExpression(std::string const& text) override { weightExpression = text; }
    void SetTextSize(double size) override { textSize = size; }

    std::optional<bool> checkbox;
    std::string weightExpression = "unset";
    double textSize = 0;
};

class ViewStates : public test::ViewsTest {
protected:
    // Timeline and attribute browser are left without a maker on purpose of the test for such
    // types; adding one here would change what that test sees. The lambda copies the pointer to
    // the literal, as the loop variable is gone when the maker runs.
    ViewStates() {
        for (auto [type, kind] :
             std::vector<std::pair<ViewState::ViewType, char const*>>{{ViewState::kMap, "map"},
                                                                      {ViewState::kOutline, "outline"},
                                                                      {ViewState::kChart, "chart"},
                                                                      {ViewState::kTreemap, "treemap"}})
            ViewState::InstallPolicyMaker(type, [kind] {
                return ViewState::Policies{std::make_shared<RecordingDrawing>(kind),
                                           std::make_shared<RecordingLayout>()};
            });
    }
    ~ViewStates() override {
        for (auto type : {ViewState::kMap, ViewState::kOutline, ViewState::kChart, ViewState::kTreemap})
            ViewState::InstallPolicyMaker(type, {});
    }

    // Gives null when the state holds some other policy, such as the do-nothing one, so call it
    // only after a type with a maker has been taken on.
    static RecordingDrawing* Drawing(ViewState const& state) {
        return dynamic_cast<RecordingDrawing*>(state.drawingPolicy());
    }
    static RecordingLayout* Layout(ViewState const& state) {
        return dynamic_cast<RecordingLayout*>(state.layoutPolicy());
    }

    // Members are built before the constructor's body runs, so this state starts out before the
    // fixture's makers are installed.
    ViewState state;
    Node* container = Node::Create("Notes", document->Root());
};

// The type "---" has nothing to make, so the drawing policy must be the very same object after
// setPolicies, which the pointers show.
TEST_F(ViewStates, ANewStateShowsNothingAndKeepsItsPoliciesUnderSetPolicies) {
    EXPECT_EQ(state.viewTypeString(), "---");
    EXPECT_FALSE(state.isMap() || state.isOutline() || state.isChart() || state.isAttributeBrowser() ||
                 state.isTimeline() || state.isTreemap());
    EXPECT_TRUE(state.invalid());
    DrawingPolicy* drawing = state.drawingPolicy();
    state.setPolicies();
    EXPECT_EQ(state.drawingPolicy(), drawing);
    EXPECT_TRUE(state.commandPolicy()->HasGuides());
    EXPECT_EQ(state.splitRatio(), 0.5);
}

TEST_F(ViewStates, ViewTypeNames) {
    for (auto [type, name] : std::vector<std::pair<int, char const*>>{{0, "map"},
                                                                      {1, "outline"},
                                                                      {2, "chart"},
                                                                      {3, "attributeBrowser"},
                                                                      {4, "timeline"},
                                                                      {5, "treemap"},
                                                                      {6, "---"},
                                                                      {7, "???"},
                                                                      {-1, "???"}}) {
        state.setViewType(type);
        EXPECT_EQ(state.viewTypeString(), name);
        EXPECT_TRUE(state.hasViewType(name));
    }
    EXPECT_FALSE(state.hasViewType("Map"));
}

TEST_F(ViewStates, ATreemapHandsItsSettingsToItsPolicies) {
    state.beTreemap();
    ASSERT_NE(Drawing(state), nullptr);
    EXPECT_EQ(Drawing(state)->kind, "treemap");
    // No expression was set on the state. The border then falls back to "$Color", while the colour
    // and weight expressions are passed on as empty texts.
    EXPECT_EQ(Drawing(state)->borderExpression, "$Color");
    EXPECT_EQ(Drawing(state)->colorExpression, "");
    EXPECT_EQ(Drawing(state)->colours.first, PColor::FromRGB(0xFF, 0xFE, 0xF9));
    EXPECT_EQ(Drawing(state)->colours.second, PColor::FromRGB(0xCC, 0xD5, 0xBF));
    EXPECT_EQ(Layout(state)->weightExpression, "");
    EXPECT_TRUE(state.isTreemap());
    EXPECT_TRUE(state.commandPolicy()->HasGuides());
}

TEST_F(ViewStates, OutlinesTakeTheCheckboxSettingAndAreMadeAnewEachTime) {
    // Given before beOutline, which hands the setting to both policies as it makes them.
    state.setUsingCheckboxes(true);
    state.beOutline();
    EXPECT_EQ(Drawing(state)->checkbox, true);
    EXPECT_EQ(Layout(state)->checkbox, true);
    // A weak pointer does not keep the policy alive, so its expiry shows that the second beOutline
    // replaced the layout policy and the state let go of the old one. A shared pointer held here
    // would defeat the check.
    std::weak_ptr<LayoutPolicy> first = state.sharedLayoutPolicy();
    state.beOutline();
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(state.commandPolicy()->CanIndent());
}

TEST_F(ViewStates, SetPoliciesMakesTheTypesPoliciesOnlyForTheDoNothingDrawing) {
    // setViewType changes the type alone. The chart's policies come with setPolicies, which finds
    // the do-nothing drawing still in place.
    state.setViewType(2);
    state.setPolicies();
    EXPECT_EQ(Drawing(state)->kind, "chart");
    EXPECT_FALSE(state.commandPolicy()->HasGuides());

    ViewState map;
    map.beMap();
    // The drawing is already the map's, so setPolicies keeps it although the type now says
    // outline. Type and policies can therefore disagree after setViewType.
    map.setViewType(1);
    map.setPolicies();
    EXPECT_EQ(Drawing(map)->kind, "map");
}

TEST_F(ViewStates, ATypeWithoutAMakerGetsDoNothingPoliciesAndItsCommandPolicy) {
    // No maker means a do-nothing drawing, yet the command policy still changes: a new state has
    // guides and a timeline has none.
    state.beTimeline();
    EXPECT_TRUE(state.drawingPolicy()->IsNoDrawingPolicy());
    EXPECT_FALSE(state.commandPolicy()->HasGuides());
    EXPECT_TRUE(state.isTimeline());
    state.beAttributeBrowser();
    EXPECT_FALSE(state.tabHasSettingsWidget());
}

TEST_F(ViewStates, CommandPoliciesOfferGuidesOnlyInMapsAndTreemaps) {
    struct Case {
        // A pointer to a member function, so that one table can run through the be... methods.
        void (ViewState::*become)();
        bool guides;
        bool indent;
    } const cases[] = {{&ViewState::beMap, true, false},
                       {&ViewState::beTreemap, true, false},
                       {&ViewState::beOutline, false, true},
                       {&ViewState::beChart, false, true},
                       {&ViewState::beAttributeBrowser, false, true},
                       {&ViewState::beTimeline, false, true}};
    for (auto const& c : cases) {
        (state.*c.become)();
        // The clone has to answer as its source does and be of the same class; typeid compares the
        // actual types behind the two base pointers.
        auto clone = state.commandPolicy()->Clone();
        for (CommandPolicy const* policy : {state.commandPolicy(), clone.get()}) {
            EXPECT_EQ(policy->HasGuides(), c.guides) << state.viewTypeString();
            EXPECT_EQ(policy->CanIndent(), c.indent) << state.viewTypeString();
        }
        EXPECT_EQ(typeid(*clone), typeid(*state.commandPolicy()));
    }
}

TEST_F(ViewStates, ShowingColumnsOnlyInAnOutline) {
    state.setShowColumns(true);
    // The setting is kept while a chart is shown. Only the answer depends on the type, so it turns
    // true in the outline without being set again.
    state.beChart();
    EXPECT_FALSE(state.showingColumns());
    state.beOutline();
    EXPECT_TRUE(state.showingColumns());
}

TEST_F(ViewStates, UpdateScaleScalesTheBaseTextSize) {
    state.beMap();
    // The size follows the scale: 14 at 32, so 28 at 64. The second call must come back to 14,
    // which shows that scaling starts from the base size and not from the last result.
    state.updateScale(64);
    EXPECT_EQ(Drawing(state)->textSize, 28);
    EXPECT_EQ(Layout(state)->textSize, 28);
    state.updateScale(32);
    EXPECT_EQ(Layout(state)->textSize, 14);
}

TEST_F(ViewStates, SelectionTextsReadBack) {
    Node* three = Node::Create("three", container);
    Node* twelve = Node::Create("twelve", container);
    // The IDs are fixed so that the texts below can be written out; the creator is passed back
    // unchanged.
    three->SetID(3, three->Creator());
    twelve->SetID(12, twelve->Creator());
    EXPECT_EQ(state.selectionString(), "");
    state.setSelection(NodeVector(NodeVector::Sequence{three, twelve}));
    // Each ID is followed by a space, the last one too, and reading must accept that ending.
    EXPECT_EQ(state.selectionString(), "3 12 ");
    EXPECT_EQ(ViewState::nodesFromString(state.selectionString(), document.get()), state.selection());

    // Reading keeps order and duplicates and takes tabs or spaces between IDs. It stops at the
    // first word that is not wholly a number, so "3 word 12" gives only 3 and "3x 12" gives
    // nothing, but an ID with no note is skipped and reading goes on: "99 3" gives 3.
    struct Case {
        char const* text;
        NodeVector::Sequence notes;
    } const cases[] = {{"3 word 12", {three}},
                       {"12 3 12", {twelve, three, twelve}},
                       {"  12\t3", {twelve, three}},
                       {"", {}},
                       {"99 3", {three}},
                       {"3x 12", {}}};
    for (auto const& c : cases)
        EXPECT_EQ(ViewState::nodesFromString(c.text, document.get()), NodeVector(c.notes)) << c.text;
    EXPECT_TRUE(ViewState::nodesFromString("3", nullptr).empty());

    // Hiding a note drops it both from a text read afterwards and from the selection stored
    // before.
    twelve->Hide();
    EXPECT_EQ(ViewState::nodesFromString("3 12", document.get()), NodeVector(three));
    EXPECT_EQ(state.selection(), NodeVector(three));
}

TEST_F(ViewStates, ANoteThatGoesReadsAsNone) {
    Node* shown = Node::Create("Shown", container);
    Node* open = Node::Create("Open", container);
    state.setParent(shown);
    state.setExpanded(NodeVector(NodeVector::Sequence{open, shown}));
    EXPECT_FALSE(state.invalid());
    EXPECT_TRUE(state.isExpanded(open));
    EXPECT_EQ(state.hypertext(), document.get());

    // The state is not told about this, yet its next answers must leave the note out: no parent,
    // no hypertext, and only the other note expanded.
    shown->Hide();
    EXPECT_TRUE(state.invalid());
    EXPECT_EQ(state.parent(), nullptr);
    EXPECT_EQ(state.hypertext(), nullptr);
    EXPECT_EQ(state.expanded(), NodeVector(open));

    // A state may outlive its document and must then read as invalid. This stays at the end of the
    // test, as the document is gone from here on.
    ViewState outlived;
    outlived.setParent(open);
    document.reset();
    EXPECT_TRUE(outlived.invalid());
}

TEST_F(ViewStates, Titles) {
    state.beMap();
    EXPECT_EQ(state.title(), "Map");
    EXPECT_EQ(state.shortTitle(), "Map");
    state.setParent(container);
    EXPECT_EQ(state.title(), "Map: Notes");
    EXPECT_EQ(state.shortTitle(), "Notes");
    state.beTreemap();
    EXPECT_EQ(state.title(), "Treemap: Notes");

    state.beAttributeBrowser();
    // A container of "/" counts as none. An attribute alone is the whole title, and with a
    // container it comes first, as in "Color: /a".
    struct Case {
        char const* container;
        char const* attribute;
        char const* title;
    } const cases[] = {{"", "", "Attribute Browser"},
                       {"/", "", "Attribute Browser"},
                       {"", "Color", "Color"},
                       {"/a", "", "Attributes in /a"},
                       {"/a", "Color", "Color: /a"}};
    // One state serves all cases, so both values are set each time, empty ones included, to
    // overwrite the last case's.
    for (auto const& c : cases) {
        state.setContainer(c.container);
        state.setAttribute(c.attribute);
        EXPECT_EQ(state.title(), c.title);
    }
}

TEST_F(ViewStates, ACopyIsIndependent) {
    state.beMap();
    state.setParent(container);
    state.setSortDirection(true);
    state.setScale(48);
    state.setSelection(NodeVector(container));
    auto copy = state.copy();
    EXPECT_TRUE(copy->sortDirection());
    EXPECT_EQ(copy->scale(), 48);
    EXPECT_EQ(copy->parent(), container);
    // The copy gets policies of its own: a different object, but of the same kind.
    EXPECT_NE(copy->drawingPolicy(), state.drawingPolicy());
    EXPECT_EQ(Drawing(*copy)->kind, "map");

    copy->beOutline();
    copy->setSelection({});
    EXPECT_EQ(Drawing(state)->kind, "map");
    EXPECT_EQ(state.selection(), NodeVector(container));

    // The other direction: the original changes after the copy was made, and the copy must remain
    // a map.
    auto second = state.copy();
    state.beChart();
    EXPECT_EQ(Drawing(*second)->kind, "map");
}

TEST_F(ViewStates, QuestionsWithoutPoliciesAnswerNo) {
    state.setDrawingPolicy(nullptr);
    state.setLayoutPolicy(nullptr);
    EXPECT_FALSE(state.hasAdornments());
    EXPECT_FALSE(state.hasShadow());
    EXPECT_FALSE(state.usesBackdrop());
    // Nothing is expected after this call; the check is that it returns with both policies null.
    state.activate();
}

}  // namespace
}  // namespace weft
