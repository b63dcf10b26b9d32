/*
 * Checks how a note gets its name: from the first line or sentence of its text, from an older name
 * when it is copied, or by a rename. The NameFromText tests call a static function and need no
 * document, while the others build notes in the fresh document that DocumentTest sets up. Child
 * lookup, the null note and the hover title are covered too.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/nodes/NodeName.h"
#include "model/nodes/NodeText.h"
#include "model/nodes/NotANode.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

using Names = test::DocumentTest;

TEST(NameFromText, CutsAtTheFirstLineOrSentence) {
    struct Case {
        std::string text;
        std::string name;
    } const cases[] = {
        {"Plans. More later", "Plans."},
        {"Line one\nand more", "Line one"},
        {"  Tabbed\tout ", "Tabbed"},
        {"Line\r\nbreak", "Line"},
        {"", ""},
    };
    for (auto const& c : cases) EXPECT_EQ(NodeName::NameFromText(c.text), c.name) << c.text;
}

// The text is 1000 characters long, so it has to be cut. 102 words take 102 * 5 - 1 = 509 bytes,
// and the three UTF-8 bytes of the ellipsis bring the name to 512.
TEST(NameFromText, ALongSentenceKeepsWholeWordsAndEndsInAnEllipsis) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "word ";
    std::string const name = NodeName::NameFromText(text);
    std::string const ellipsis = "\u2026";
    ASSERT_TRUE(name.ends_with(ellipsis));
    std::string const words = name.substr(0, name.size() - ellipsis.size());
    EXPECT_EQ(words.size(), 102u * 5 - 1);  // 102 words and the spaces between them
    EXPECT_FALSE(words.ends_with(' '));

    // With no space to cut at, no whole word is left and the ellipsis stands alone; 511 characters
    // still pass unchanged.
    EXPECT_EQ(NodeName::NameFromText(std::string(600, 'x')), ellipsis);
    EXPECT_EQ(NodeName::NameFromText(std::string(511, 'x')), std::string(511, 'x'));
}

TEST_F(Names, CopiesCountUp) {
    Node* note = Node::Create("Notes", document->Root());
    NodeName names(note);
    // The last "copy" decides. A number after it goes up by one, whatever the spacing, so 41 gives
    // 42; other words after it, such as "of May", are dropped and counting starts at 1.
    struct Case {
        std::string name;
        std::string copy;
    } const cases[] = {
        {"Notes", "Notes copy"},
        {"Notes copy", "Notes copy 1"},
        {"Notes copy 1", "Notes copy 2"},
        {"Notes copy  41", "Notes copy 42"},
        {"Notes copy of May", "Notes copy 1"},
        {"A copy of a copy", "A copy of a copy 1"},
    };
    for (auto const& c : cases) EXPECT_EQ(names.MakeNameForCopy(c.name), c.copy) << c.name;

    // A separator's copy keeps the name as it is.
    note->SetBoolean("Separator", true);
    EXPECT_EQ(names.MakeNameForCopy("Notes"), "Notes");
}

TEST_F(Names, MakeNameReadsTheNotesText) {
    Node* note = Node::Create("", document->Root());
    NodeText(note).SetText("Plans. More later");
    EXPECT_EQ(NodeName(note).MakeName(), "Plans.");
}

TEST_F(Names, UntitledRenameAndChildrenByName) {
    Node* parent = Node::Create("Parent", document->Root());
    Node* child = Node::Create("Child", parent);
    Node::Create("Grandchild", child);
    Node* untitled = Node::Create(parent->DefaultName(), document->Root());

    EXPECT_TRUE(NodeName(untitled).IsUntitled());
    EXPECT_FALSE(NodeName(parent).IsUntitled());
    NodeName(parent).SetName("");
    EXPECT_TRUE(NodeName(parent).IsUntitled());
    NodeName(parent).SetName("Renamed");
    EXPECT_EQ(NodeName(parent).Name(), "Renamed");

    EXPECT_EQ(NodeName(parent).FindChildNamed("Child"), child);
    // The match is case-sensitive and looks at direct children, not at deeper descendants.
    EXPECT_EQ(NodeName(parent).FindChildNamed("child"), nullptr);
    EXPECT_EQ(NodeName(parent).FindChildNamed("Grandchild"), nullptr);
}

TEST_F(Names, TheNullNoteAnswersWithItsOwnName) {
    EXPECT_EQ(NodeName(nullptr).Name(), NotANode::Get()->Name());
    EXPECT_EQ(NodeFacade(nullptr).Name(), "");
}

TEST_F(Names, ADisabledDisplayExpressionHidesTheHoverTitle) {
    Node* note = Node::Create("Note", document->Root());
    note->SetBoolean("DisplayExpressionDisabled", true);
    EXPECT_EQ(NodeName(note).HoverTitle(), "");
}

}  // namespace
}  // namespace weft
