#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"
#include "model/nodes/Node.h"
#include "tests/views/ViewsFixture.h"
#include "views/tabs/TabElement.h"

namespace weft {
namespace {

// The element as the document writer puts it out, attribute by attribute.
std::string Written(TabRequest const& element) {
    XMLWriter writer;
    writer.Open("tab");
    for (auto const& [name, value] : element.attributes) writer.Put(name, value);
    writer.Close();
    return writer.Result();
}

// The element as the document reader hands it back after parsing the written text.
TabRequest Parsed(std::string const& text) {
    XMLReader reader;
    EXPECT_TRUE(reader.Parse(text)) << reader.ErrorMessage();
    TabRequest element;
    for (auto [name, value] : reader.GetRoot()->Attributes()) element.attributes.emplace_back(name, value);
    return element;
}

// A decimal comma, as in many users' locales.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

NodeVector Notes(std::initializer_list<Node*> notes) {
    return NodeVector(NodeVector::Sequence(notes));
}

std::string Id(Node const* note) {
    return std::to_string(note->GetID().GetID());
}

class TabElements : public test::ViewsTest {
protected:
    TabElement::Read Read(TabRequest const& element) {
        return TabElement::FromRequest(element, document.get());
    }

    Node* container = Node::Create("Notes", document->Root());
    Node* first = Node::Create("first", container);
    Node* second = Node::Create("second", container);
};

TEST_F(TabElements, ASelectedDefaultMapTabIsWrittenInTheStoredFormExactly) {
    ViewState state;
    state.setViewType(ViewState::kMap);
    state.setParent(container);
    EXPECT_EQ(Written(TabElement::Write(state, true)),
              "<tab selected=\"1\" viewType=\"0\" usingCheckboxes=\"0\" showColumns=\"0\" columnString=\"\" "
              "scale=\"0\" ID=\"" +
                  Id(container) +
                  "\" scrollX=\"0\" scrollY=\"0\" selection=\"\" expanded=\"\" textTab=\"0\" attribute=\"\" "
                  "sortAttribute=\"\" container=\"\" query=\"\" queryLabel=\"\" action=\"\" actionLabel=\"\" "
                  "summaryAttribute=\"\" summaryMethod=\"\" splitRatio=\"0.5\" treemapExpression=\"\" "
                  "treemapColorExpression=\"\" treemapBorderColorExpression=\"$Color\" "
                  "treemapColorStart=\"#fffef9ff\" treemapColorEnd=\"#ccd5bfff\"  />\n");
}

TEST_F(TabElements, NumbersKeepSixSignificantDigitsWhateverTheLocale) {
    std::locale const previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    for (auto [scale, text] : std::vector<std::pair<double, char const*>>{{1234567, "1.23457e+06"},
                                                                          {0.00001, "1e-05"},
                                                                          {1234.5, "1234.5"},
                                                                          {32, "32"},
                                                                          {-0.25, "-0.25"}}) {
        ViewState state;
        state.setScale(scale);
        TabRequest const element = TabElement::Write(state, false);
        EXPECT_EQ(element.attributes[5].first, "scale");
        EXPECT_EQ(element.attributes[5].second, text);
    }
    std::locale::global(previous);
}

TEST_F(TabElements, NoteListsNameNotesUntilTheFirstWordThatIsNoNumber) {
    ViewState state;
    state.setSelection(Notes({first, second}));
    state.setExpanded(Notes({second}));
    TabRequest element = TabElement::Write(state, false);
    EXPECT_EQ(element.attributes[9].second, Id(first) + " " + Id(second) + " ");

    auto const list = [&](std::string const& text) {
        return Read(TabRequest{{{"selection", text}}}).state->selection();
    };
    EXPECT_EQ(list(Id(first) + " " + Id(second) + " "), Notes({first, second}));
    EXPECT_EQ(list(Id(first) + " x " + Id(second)), Notes({first}));
    EXPECT_EQ(list("999999 " + Id(second)), Notes({second}));
    EXPECT_EQ(Read(element).state->expanded(), Notes({second}));
}

TEST_F(TabElements, MarkupCharactersInTextsSurviveTheFile) {
    ViewState state;
    state.setColumnString("Name \"quoted\" & <more> 'so'");
    state.setQuery("$Text.contains(\"a&b\")");
    std::string const text = Written(TabElement::Write(state, false));
    EXPECT_NE(text.find("columnString=\"Name &quot;quoted&quot; &amp; &lt;more&gt; &apos;so&apos;\""),
              std::string::npos);
    auto const read = Read(Parsed(text));
    EXPECT_EQ(read.state->columnString(), state.columnString());
    EXPECT_EQ(read.state->query(), state.query());
}

TEST_F(TabElements, AbsentAttributesReadAsEmptyOrZeroExceptTheSplitRatio) {
    auto const read = Read(TabRequest{});
    EXPECT_FALSE(read.selected);
    EXPECT_EQ(read.state->viewType(), 0);
    EXPECT_EQ(read.state->parent(), nullptr);
    EXPECT_EQ(read.state->treemapBorderColorExpression(), "");
    EXPECT_EQ(read.state->splitRatio(), 0.5);
    EXPECT_EQ(read.state->scale(), 0);
    EXPECT_EQ(read.state->scrollPos(), SPoint(0, 0));
    EXPECT_EQ(read.state->treemapColorStart(), PColor(std::string("#FFFEF9")));
}

TEST_F(TabElements, TextFormsAreReadLeniently) {
    struct Case {
        char const* name;
        char const* text;
        bool selected;
        std::int32_t viewType;
        double scale;
    };
    for (Case const c : {Case{"true", "true", true, 0, 0}, Case{"one", "1", true, 1, 1},
                         Case{"false", "false", false, 0, 0}, Case{"number", " 2x", true, 2, 2},
                         Case{"negative", "-3", true, -3, -3}, Case{"word", "yes", false, 0, 0},
                         Case{"fraction", "5.75", true, 5, 5.75}, Case{"exponent", "1e3", true, 1, 1000}}) {
        SCOPED_TRACE(c.name);
        auto const read = Read(TabRequest{{{"selected", c.text}, {"viewType", c.text}, {"scale", c.text}}});
        EXPECT_EQ(read.selected, c.selected);
        EXPECT_EQ(read.state->viewType(), c.viewType);
        EXPECT_EQ(read.state->scale(), c.scale);
    }
}

TEST_F(TabElements, ColoursReadInBothFormsAndUnreadableOnesKeepTheDefault) {
    auto const colours = [&](char const* start, char const* end) {
        auto const read = Read(TabRequest{{{"treemapColorStart", start}, {"treemapColorEnd", end}}});
        return std::pair(read.state->treemapColorStart(), read.state->treemapColorEnd());
    };
    auto const [half, plain] = colours("#ff000080", "#00ff00");
    EXPECT_EQ(half, PColor(65535, 0, 0, 128 / 255.0));
    EXPECT_EQ(plain, PColor(std::string("#00ff00")));
    auto const [kept, keptEnd] = colours("nonsense", "");
    EXPECT_EQ(kept, PColor(std::string("#FFFEF9")));
    EXPECT_EQ(keptEnd, PColor(std::string("#CCD5BF")));
}

TEST_F(TabElements, WritingAndReadingKeepsEveryStoredField) {
    ViewState state;
    state.setViewType(ViewState::kTreemap);
    state.setParent(container);
    state.setUsingCheckboxes(true);
    state.setShowColumns(true);
    state.setColumnString("Name;Created");
    state.setScale(48.5);
    state.setScrollPos(SPoint(-12.25, 300));
    state.setSelection(Notes({second}));
    state.setExpanded(Notes({first, second}));
    state.setTextTab(2);
    state.setAttribute("Tags");
    state.setSortAttribute("Name");
    state.setContainer("/Notes");
    state.setQuery("$Checked");
    state.setQueryLabel("Checked");
    state.setAction("$Color=\"red\"");
    state.setActionLabel("Paint");
    state.setSummaryAttribute("Width");
    state.setSummaryMethod("sum");
    state.setSplitRatio(0.25);
    state.setTreemapExpression("$Width");
    state.setTreemapColorExpression("$Height");
    state.setTreemapBorderColorExpression("");
    state.setTreemapColorStart(PColor(std::string("#102030")));
    state.setTreemapColorEnd(PColor(std::string("#405060")));

    auto const read = Read(Parsed(Written(TabElement::Write(state, true))));
    ViewState const& back = *read.state;
    EXPECT_TRUE(read.selected);
    EXPECT_EQ(back.viewType(), ViewState::kTreemap);
    EXPECT_EQ(back.parent(), container);
    EXPECT_TRUE(back.usingCheckboxes());
    EXPECT_TRUE(back.showColumns());
    EXPECT_EQ(back.columnString(), "Name;Created");
    EXPECT_EQ(back.scale(), 48.5);
    EXPECT_EQ(back.scrollPos(), SPoint(-12.25, 300));
    EXPECT_EQ(back.selection(), Notes({second}));
    EXPECT_EQ(back.expanded(), Notes({first, second}));
    EXPECT_EQ(back.textTab(), 2);
    for (auto [got, wanted] :
         std::vector<std::pair<std::string, std::string>>{{back.attribute(), "Tags"},
                                                          {back.sortAttribute(), "Name"},
                                                          {back.container(), "/Notes"},
                                                          {back.query(), "$Checked"},
                                                          {back.queryLabel(), "Checked"},
                                                          {back.action(), "$Color=\"red\""},
                                                          {back.actionLabel(), "Paint"},
                                                          {back.summaryAttribute(), "Width"},
                                                          {back.summaryMethod(), "sum"},
                                                          {back.treemapExpression(), "$Width"},
                                                          {back.treemapColorExpression(), "$Height"},
                                                          {back.treemapBorderColorExpression(), ""}})
        EXPECT_EQ(got, wanted);
    EXPECT_EQ(back.splitRatio(), 0.25);
    EXPECT_EQ(back.treemapColorStart(), state.treemapColorStart());
    EXPECT_EQ(back.treemapColorEnd(), state.treemapColorEnd());
}

}  // namespace
}  // namespace weft
