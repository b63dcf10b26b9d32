#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language/Language.h"
#include "model/expressions/Action.h"
#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/AliasNode.h"
#include "model/nodes/Node.h"
#include "tests/language/LanguageNotes.h"

namespace weft {
namespace {

// Notes A, B and C at the top; X with an alias in Box; an adornment and a separator.
class LinkFunctions : public test::LanguageNotes {
protected:
    LinkFunctions() {
        InstallLanguage();
        a = Make("A");
        b = Make("B");
        c = Make("C");
        x = Make("X");
        box = Make("Box");
        aliasOfX = AliasNode::CreateFor(x, box, nullptr, 0, 0, true);
        adornment = Adornment::Create(document->Root(), nullptr, 0, 0, true);
        adornment->SetName("Area");
        separator = Make("Line");
        separator->SetBoolean("Separator", true);
    }
    ~LinkFunctions() override { Action::Install(nullptr); }

    std::string Evaluate(Node const* note, std::string const& expression) {
        return Action::Evaluate(note, expression);
    }

    // The names of the visible links from one note to another, in order.
    static std::vector<std::string> LinkNames(Node const* from, Node const* to) {
        std::vector<std::string> names;
        for (Link* link : NodeLinks(from).OutboundLinks().ListLinksTo(to, false))
            names.push_back(link->Name());
        return names;
    }

    static void Connect(Node* from, Node* to, std::string const& type) {
        NodeLinks(from).CreateLink(from, to, type);
    }

    using Names = std::vector<std::string>;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
    Node* x = nullptr;
    Node* box = nullptr;
    Node* aliasOfX = nullptr;
    Node* adornment = nullptr;
    Node* separator = nullptr;
};

TEST_F(LinkFunctions, LinkToMakesOneUntitledLinkPerMemberAndAnswersTrue) {
    EXPECT_EQ(Evaluate(a, "linkTo(\"B\")"), "true");
    EXPECT_EQ(Evaluate(a, "linkTo(\"B\")"), "true");
    EXPECT_EQ(LinkNames(a, b), Names{"*untitled"});

    // A typed link is made only when no existing link's type matches the type as a pattern.
    EXPECT_EQ(Evaluate(a, "linkTo(\"B\", \"agree\")"), "true");
    EXPECT_EQ(Evaluate(a, "linkTo(\"B\", \"agr\")"), "true");
    EXPECT_EQ(Evaluate(a, "linkTo(\"B\", \"'disagree'\")"), "true");
    EXPECT_EQ(LinkNames(a, b), (Names{"*untitled", "agree", "disagree"}));

    // Without a type, a link of any type counts as already there.
    Connect(c, b, "agree");
    EXPECT_EQ(Evaluate(c, "linkTo(\"B\")"), "true");
    EXPECT_EQ(LinkNames(c, b), Names{"agree"});
}

TEST_F(LinkFunctions, LinkToSkipsTheNoteItselfAdornmentsSeparatorsAndHiddenNotes) {
    for (char const* group : {"A", "Area", "Line"}) {
        EXPECT_EQ(Evaluate(a, std::string("linkTo(\"") + group + "\")"), "true") << group;
    }
    EXPECT_FALSE(NodeLinks(a).HasLinks());
    EXPECT_TRUE(LinkNames(a, adornment).empty());

    // A hidden note links nothing and answers the empty text.
    Node* gone = Make("Gone");
    gone->Hide();
    EXPECT_EQ(Evaluate(gone, "linkTo(\"B\")"), "");
    EXPECT_TRUE(LinkNames(gone, b).empty());
}

TEST_F(LinkFunctions, LinkToReachesEveryNoteOfTheGroup) {
    Node* first = Make("First", c);
    Node* second = Make("Second", c);
    EXPECT_EQ(Evaluate(c, "linkTo(\"children\", \"child\")"), "true");
    EXPECT_EQ(LinkNames(c, first), Names{"child"});
    EXPECT_EQ(LinkNames(c, second), Names{"child"});
}

TEST_F(LinkFunctions, LinkFromAndTheOriginalFormsChooseTheirEnds) {
    EXPECT_EQ(Evaluate(a, "linkFrom(\"B\")"), "true");
    EXPECT_EQ(LinkNames(b, a), Names{"*untitled"});
    EXPECT_TRUE(LinkNames(a, b).empty());

    // Run on the alias, the link ends at the original X.
    EXPECT_EQ(Evaluate(aliasOfX, "linkFromOriginal(\"C\")"), "true");
    EXPECT_EQ(LinkNames(c, x), Names{"*untitled"});
    EXPECT_TRUE(LinkNames(c, aliasOfX).empty());

    EXPECT_EQ(Evaluate(aliasOfX, "linkToOriginal(\"C\", \"up\")"), "true");
    EXPECT_EQ(LinkNames(x, c), Names{"up"});
    EXPECT_TRUE(LinkNames(aliasOfX, c).empty());
}

TEST_F(LinkFunctions, UnlinkRemovesOneMatchingLinkPerMember) {
    Connect(a, b, "agree");
    Connect(a, b, "disagree");
    Connect(a, b, "agree");
    EXPECT_EQ(Evaluate(a, "unlinkTo(\"B\", \"^disagree\")"), "true");
    EXPECT_EQ(LinkNames(a, b), (Names{"agree", "agree"}));
    // Without a type any link counts; only the first goes.
    EXPECT_EQ(Evaluate(a, "unlinkTo(\"B\")"), "true");
    EXPECT_EQ(LinkNames(a, b), Names{"agree"});

    Connect(c, a, "x");
    EXPECT_EQ(Evaluate(a, "unlinkFrom(\"C\")"), "true");
    EXPECT_TRUE(LinkNames(c, a).empty());
}

TEST_F(LinkFunctions, LinkedToTestsTypeAndTargetThroughAliases) {
    Connect(a, aliasOfX, "agree");
    Connect(b, x, "");
    struct Case {
        Node* note;
        char const* expression;
        char const* value;
    };
    Case const cases[] = {
        // Linked to an alias of X counts for X; linked to X does not count for the alias.
        {a, "linkedTo(\"X\")", "true"},
        {a, "linkedTo(\"X\", \"agree\")", "true"},
        {a, "linkedTo(\"X\", \"agr\")", ""},
        {b, "linkedTo(\"X\")", "true"},
        {b, "linkedTo(\"/Box/X\")", ""},
        {a, "linkedTo(\"*\")", "true"},
        {a, "linkedTo(\"*\", \"agree\")", "true"},
        {a, "linkedTo(\"*\", \"other\")", ""},
        {c, "linkedTo(\"*\")", ""},
        {a, "linkedTo(\"Nowhere\")", ""},
        {a, "linkedTo", ""},
        {a, "#linkedTo(\"X\")", "true"},
        {x, "linkedFrom(\"B\")", "true"},
        {aliasOfX, "linkedFrom(\"A\", \"agree\")", "true"},
        {x, "linkedFrom(\"A\")", ""},
        {x, "linkedFrom(\"*\")", "true"},
        {c, "#linkedFrom(\"*\")", ""},
    };
    for (Case const& each : cases)
        EXPECT_EQ(Evaluate(each.note, each.expression), each.value)
            << each.note->Name() << ": " << each.expression;
}

}  // namespace
}  // namespace weft
