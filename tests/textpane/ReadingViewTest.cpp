/*
 * Checks the reading side of the text pane: how markup elements are found in a text, how they are
 * replaced by exported values, and how keys and clicks move the reader on. The fixture installs an
 * exporter with predictable output and puts a reading view in place of the inherited view and
 * pane. Selecting a note then fills that view, and the tests compare the shown text, the link
 * marks and what the map was told.
 */
#include <gtest/gtest.h>

#include "language/nodes/TemplateExport.h"
#include "model/document/Hypertext.h"
#include "model/links/Link.h"
#include "model/nodes/NodeText.h"
#include "tests/textpane/TextPaneFixture.h"
#include "textpane/WFWTextSubstitution.h"
#include "textpane/WFWTextView.h"

namespace weft::test {
namespace {

using Range = WFWTextSubstitution::Range;

TEST(WFWTextSubstitution, ElementsEndAtBlanksCaretsAndBalancedParentheses) {
    struct Case {
        std::string text;
        std::vector<std::string> elements;
    };
    // An ^if runs to its matching ^endif, past nested pairs; with none, it ends at its closing
    // parenthesis. In "^t^^u^" the first range covers 0 to 2 and the caret at 3 is skipped, so the
    // search next meets the caret at 5, which stands alone.
    Case const cases[] = {
        {"^title^ more", {"^title^"}},
        {"a ^title\nnext", {"^title"}},
        {"^if(x) A ^if(y) B ^endif C ^endif tail", {"^if(x) A ^if(y) B ^endif C ^endif"}},
        {"^if(x) A", {"^if(x)"}},
        {"^value(max(1,2)) after", {"^value(max(1,2))"}},
        {"^f(a ^g b) c", {"^f(a ^g b)"}},
        {"^a ^b(1 ^c", {"^a"}},  // an unclosed "(" ends the scan
        {"no markup", {}},
        {"^t^^u^", {"^t^", "^"}},  // the caret right after a range is never searched
    };
    for (Case const& c : cases) {
        WFWTextSubstitution substitution(c.text);
        std::vector<std::string> found;
        for (Range const& r : substitution.getRanges()) found.push_back(c.text.substr(r.location, r.length));
        EXPECT_EQ(found, c.elements) << c.text;
    }
}

// Renders each element as its markup in brackets, or fails to compile "^bad".
class BracketExport : public TemplateExport {
public:
    class Bracket : public Element {
    public:
        explicit Bracket(std::string markup) : markup_(std::move(markup)) {}
        // The blanks and the newline are there to be trimmed: the text expected in the view has
        // the brackets without them.
        std::string ExportValue(Node const*) const override { return "  [" + markup_ + "]\n"; }

    private:
        std::string markup_;
    };
    std::unique_ptr<Element> Compile(std::string const& markup) const override {
        if (markup == "^bad") return nullptr;
        return std::make_unique<Bracket>(markup);
    }
};

class ReadingViewTest : public TextPaneTest {
protected:
    // The exporter goes in before the pane is made, so it is in place for every note shown.
    ReadingViewTest() {
        TemplateExport::Install(&exporter);
        view = reading;
        pane =
            WeftwanderPaneController::Make({map, reading, shader, widgets, parking, nullptr, undo, nullptr});
    }
    // The exporter is a member and dies after this body, so its address must be withdrawn first.
    ~ReadingViewTest() override { TemplateExport::Install(nullptr); }

    BracketExport exporter;
    std::shared_ptr<WFWTextView> reading = std::make_shared<WFWTextView>();
};

TEST_F(ReadingViewTest, ElementsAreReplacedLastFirstInTheShownTextOnly) {
    // Replacement changes lengths: "^name^" grows from 6 characters to 8, which would shift any
    // later range not yet replaced. "^bad" does not compile and leaves nothing, hence the two
    // blanks before "then".
    std::string const stored = "Hi ^name^ and ^bad then ^value(max(1,2)) end";
    Node* a = Note("A", stored);
    Select({a});
    EXPECT_EQ(view->textStorage().Text(), "Hi [^name^] and  then [^value(max(1,2))] end");
    EXPECT_FALSE(view->isEditable());
    Settle();
    EXPECT_EQ(NodeText(a).GetText(), stored);
}

TEST_F(ReadingViewTest, ReturnStepsOnAndOtherKeysDoNothing) {
    Node* a = Note("A");
    Node* b = Note("B");
    document->CreateLink(LinkRecord(a, b));
    Select({a});
    EXPECT_TRUE(reading->keyDown(U"x"));
    EXPECT_TRUE(map->told.empty() || map->told.back() != "followLink B");
    EXPECT_FALSE(reading->keyDown(U""));
    EXPECT_TRUE(reading->keyDown(U"\r"));
    EXPECT_EQ(map->told.back(), "followLink B");
}

TEST_F(ReadingViewTest, OnlyLinksTheReaderMayTakeAreMarked) {
    Node* a = Note("A", "open shut");
    Node* b = Note("B");
    Node* gone = Note("Gone");
    LinkRecord open(a, 0, 4, SRect(-1, -1, -1, -1));
    open.destination = b;
    LinkRecord shut(a, 5, 4, SRect(-1, -1, -1, -1));
    shut.destination = gone;
    document->CreateLink(open);
    document->CreateLink(shut);
    gone->DoHide();  // a link to a hidden note is not visible to the reader
    Select({a});
    EXPECT_EQ(view->textLinkCount(), 1u);
}

TEST_F(ReadingViewTest, AClickChoosesByTheClickedWord) {
    EXPECT_EQ(WFWTextView::wordInString("go north now", 4), "north");
    EXPECT_EQ(WFWTextView::wordInString("go north now", 2), "");
    EXPECT_EQ(WFWTextView::wordInString("", 0), "");

    Node* a = Note("A", "go north now");
    Node* b = Note("B");
    LinkRecord record(a, 3, 5, SRect(-1, -1, -1, -1));
    record.destination = b;
    document->CreateLink(record);
    Select({a});
    // Position 5 lies inside "north", which the link covers from 3 up to 8.
    reading->mouseDown(5);
    EXPECT_EQ(map->told.back(), "navigate");
    map->told.clear();
    reading->mouseDown(2);  // a blank: no link, no sculptural destination
    EXPECT_TRUE(map->told.empty());
}

}  // namespace
}  // namespace weft::test
