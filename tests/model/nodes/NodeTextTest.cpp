/*
 * Checks a note's text in its plain and rich forms: when a change is announced, which form wins,
 * and how words, images and font sizes are counted. Each test wraps the fixture's note in a
 * NodeText, sets content through it and reads it back, from the same wrapper or a new one. The
 * fixture's view and owner show what was announced. Aliases, alignment and the null note are
 * covered at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/nodes/AliasNode.h"
#include "model/nodes/NodeText.h"
#include "foundation/richtext/Rtfd.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

class Texts : public test::DocumentTest {
protected:
    Node* note = Node::Create("Note", document->Root());
};

// Builds a run of text in one font size, so that a test can join runs of different sizes.
platform::AttributedString Sized(std::string const& text, double size) {
    platform::TextAttributes attributes;
    attributes.fontSize = size;
    return platform::AttributedString(text, attributes);
}

TEST_F(Texts, SettingTheSameTextAnnouncesNothing) {
    NodeText text(note);
    text.SetText("Hello");
    // The first SetText is a real change, so its traces are cleared before the equal text is set
    // again.
    view->Forget();
    owner->modified = 0;
    text.SetText("Hello");
    EXPECT_TRUE(view->Refreshes().empty());
    EXPECT_EQ(owner->modified, 0);
    text.SetText("Hello again");
    EXPECT_FALSE(view->Refreshes().empty());
    EXPECT_EQ(text.GetText(), "Hello again");
}

TEST_F(Texts, LongRichTextCountsAsTextWithoutPlainText) {
    NodeText text(note);
    std::string const rtfd = platform::WriteRtfd(platform::AttributedString(std::string(1200, 'x')));
    // The case under test needs more than 1000 bytes of rich text, so the test stops here if the
    // writer makes less.
    ASSERT_GT(rtfd.size(), 1000u);
    text.SetRTFD(rtfd);
    EXPECT_TRUE(text.HasText());
    EXPECT_EQ(text.TextSize(), 1200u);

    Node* other = Node::Create("Other", document->Root());
    // A header without words is not text, however many bytes it takes; the short RTF below counts
    // because it holds a word.
    NodeText(other).SetRTF("{\\rtf1\\ansi }");
    EXPECT_FALSE(NodeText(other).HasText());
    NodeText(other).SetRTF("{\\rtf1\\ansi Short}");
    EXPECT_TRUE(NodeText(other).HasText());

    note->Hide();
    // A hidden note reports no text, although its content is still there.
    EXPECT_FALSE(text.HasText());
    document->Root()->AddFirstSon(note);
    note->Show();
}

TEST_F(Texts, SetTextAfterRichTextClearsIt) {
    NodeText text(note);
    text.SetRTFD(platform::AttributedString("Rich"));
    EXPECT_TRUE(text.HasRTFD());
    text.SetText("Plain");
    EXPECT_FALSE(text.HasRTFD());
    EXPECT_EQ(text.GetRTFD(), "");
}

TEST_F(Texts, UnreadableRichTextFallsBackToThePlainText) {
    NodeText text(note);
    text.SetText("Plain words");
    // The failed reading must not cost the plain text set before it.
    text.SetRTF("not rtf at all");
    EXPECT_EQ(text.CreateAttributedString().Text(), "Plain words");
}

TEST_F(Texts, AttributedStringsCountImagesAndFontSizes) {
    NodeText text(note);
    // The text is four characters at size 24, five at the default size of 12, then the picture.
    platform::AttributedString rich = Sized("Big ", 24);
    rich.Append("small", platform::TextAttributes{});
    auto picture = std::make_shared<platform::Attachment>();
    picture->fileName = "dot.png";
    picture->contents = std::string("\x89PNG\r\n\x1a\n", 8);
    rich.AppendAttachment(picture, platform::TextAttributes{});
    text.SetRTFD(rich);

    EXPECT_EQ(text.ImageCount(), 1);
    EXPECT_EQ(text.ConstantFontSize(0, 3), 24);
    // Characters 0 to 5 reach past "Big " into "small", and a range of mixed sizes gives 0.
    EXPECT_EQ(text.ConstantFontSize(0, 6), 0);
    EXPECT_EQ(text.ConstantFontSize(5, 2), 12);
    // A start exactly at the end of the text gives -1, while one beyond it gives 0.
    EXPECT_EQ(text.ConstantFontSize(text.UnicodeTextSize(), 4), -1);
    EXPECT_EQ(text.ConstantFontSize(text.UnicodeTextSize() + 1, 4), 0);
}

TEST_F(Texts, WordsOfNotesAndTheirDescendants) {
    NodeText(note).SetText("don't a x-y-z");
    // An apostrophe joins and a hyphen splits: "don't" and "a" count one each and "x-y-z" three,
    // which makes 5.
    EXPECT_EQ(NodeText(note).WordCount(), 5);
    EXPECT_EQ(note->GetLong("WordCount"), 0);  // the test registry keeps no count
    Node* child = Node::Create("Child", note);
    NodeText(child).SetText("two words");
    AliasNode::CreateFor(child, note, child, 0, 0, true);
    // The note's 5 words and the child's 2 make 7. The alias beside the child shows the same two
    // words, but they are not counted again.
    EXPECT_EQ(NodeText(note).RecursiveWordCount(), 7);
}

TEST_F(Texts, AnAliasShowsItsOriginalsText) {
    Node* elsewhere = Node::Create("Elsewhere", document->Root());
    AliasNode* alias = AliasNode::CreateFor(note, elsewhere, nullptr, 0, 0, true);
    NodeText(note).SetText("Shared");
    EXPECT_EQ(NodeText(alias).GetText(), "Shared");
    // Writing through the alias changes the original, since both share one text.
    NodeText(alias).SetText("Changed here");
    EXPECT_EQ(NodeText(note).GetText(), "Changed here");
}

TEST_F(Texts, AlignmentFontsAndTheNullNote) {
    NodeText text(note);
    // The content's own justification counts until TextAlign is set; from then on the attribute
    // decides, with 1 for center and -1 for left.
    note->GetContent()->SetJustification(-1);
    EXPECT_EQ(text.Justification(), -1);
    note->Set("TextAlign", "center");
    EXPECT_EQ(text.Justification(), 1);
    note->Set("TextAlign", "left");
    EXPECT_EQ(text.Justification(), -1);

    EXPECT_EQ(NodeText(nullptr).TextFontSize(), 12);
    EXPECT_EQ(NodeText(nullptr).InitialTextFont(), "HelveticaNeue");
    EXPECT_EQ(NodeText(nullptr).GetText(), "");
    EXPECT_FALSE(NodeText(nullptr).HasText());
}

}  // namespace
}  // namespace weft
