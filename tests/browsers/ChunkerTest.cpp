/*
 * Cuts texts at matches of a delimiter pattern and turns the pieces into titles and bodies for new
 * notes. Two tests drive a Chunker directly, one through a helper that gathers its pieces, one on
 * byte and UTF-16 ranges. The others share a fixture that points an exploder at a single note.
 * They change the note's text or the exploder's settings between queries without asking for a
 * refresh, so a query has to answer for the text and settings of that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browsers/Chunker.h"
#include "browsers/KlxExploder.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeText.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

// Reads as many pieces as chunks() reports, so a chunker without pieces gives an empty vector, as
// the case with the empty delimiter expects.
std::vector<std::string> Pieces(std::string const& text, std::string const& delimiter, bool deleteDelimiter) {
    Chunker chunker;
    chunker.setDeleteDelimiter(deleteDelimiter);
    chunker.withText(text, delimiter);
    std::vector<std::string> pieces;
    for (int i = 0; i < chunker.chunks(); ++i) pieces.push_back(chunker.getChunk(i));
    return pieces;
}

TEST(Chunker, CutsATextAtEveryMatchOfTheDelimiter) {
    using Texts = std::vector<std::string>;
    struct Case {
        char const* text;
        char const* delimiter;
        bool deleteDelimiter;
        Texts pieces;
    };
    // A delimiter at the very end opens no further piece: "a\nb\n" gives two, not three. The
    // delimiter is a pattern, so a bare "." matches each letter of "ab". Deleting the marks of
    // "Yes! No? Maybe." leaves the blanks that follow them, hence " No".
    std::vector<Case> const cases = {
        {"One.\nTwo!\nThree", "\n", false, {"One.\n", "Two!\n", "Three"}},
        {"One.\nTwo!\nThree", "\n", true, {"One.", "Two!", "Three"}},
        {"a\nb\n", "\n", false, {"a\n", "b\n"}},
        {"Yes! No? Maybe.", "[.!?]", true, {"Yes", " No", " Maybe"}},
        {"ab", ".", false, {"a", "b"}},
        {"no delimiter here", ";", false, {"no delimiter here"}},
        {"caf\xc3\xa9\xe2\x80\xa2th\xc3\xa9", "\xe2\x80\xa2", true, {"caf\xc3\xa9", "th\xc3\xa9"}},
        // A pattern that does not compile, or that matches empty text, finds nothing.
        {"a(b", "(", false, {"a(b"}},
        {"abc", "x*", false, {"abc"}},
        {"abc", "^", false, {"abc"}},
        {"a b", "\\b", false, {"a b"}},
        {"anything", "", false, {}},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Pieces(c.text, c.delimiter, c.deleteDelimiter), c.pieces) << c.text << " / " << c.delimiter;
}

TEST(Chunker, RangesCountBytesAndUtf16UnitsAndPastTheLastPieceGiveTheRemainder) {
    Chunker chunker;
    // The accented letter takes two bytes and one UTF-16 unit, the emoji four bytes and two units.
    // With the kept semicolon the first piece is 2 + 4 + 1 = 7 bytes but 1 + 2 + 1 = 4 units, and
    // the second starts at those offsets.
    chunker.withText("\xc3\xa9\xf0\x9f\x98\x80;ab;cd", ";");
    EXPECT_EQ(chunker.getRange(0), (Chunker::Range{0, 7}));
    EXPECT_EQ(chunker.getUnicodeRange(0), (Chunker::Range{0, 4}));
    EXPECT_EQ(chunker.getRange(1), (Chunker::Range{7, 3}));
    EXPECT_EQ(chunker.getUnicodeRange(1), (Chunker::Range{4, 3}));
    EXPECT_EQ(chunker.getChunk(2), "cd");
    // An index past the end is allowed and answers with the last piece, which starts at unit 4 + 3
    // = 7.
    EXPECT_EQ(chunker.getChunk(7), "cd");
    EXPECT_EQ(chunker.getUnicodeRange(7), (Chunker::Range{7, 2}));
}

class Exploder : public test::DocumentTest {
protected:
    Exploder() {
        exploder.setNode(note);
        exploder.setDelimiter("\n");
    }
    // The text changes after the exploder was given the note, so the title must come from the
    // current text.
    std::string Title(std::string const& text, int type) {
        NodeText(note).SetText(text);
        exploder.setTitleType(type);
        return exploder.titleString(0);
    }

    Node* note = NodeMaker(document.get()).Make("Note", document->Root(), nullptr);
    KlxExploder exploder;
};

TEST_F(Exploder, TitlesTakeTheFirstSentenceTwoSentencesOrTheFirstParagraph) {
    // No text below contains a semicolon, so each stays one piece and the title type alone
    // decides. A newline delimiter would cut "Title\nBody" before the paragraph rule could.
    exploder.setDelimiter(";");
    struct Case {
        char const* text;
        int type;
        char const* title;
    };
    // Leading stops are skipped before the first sentence is sought. A text that begins with a
    // newline has no first paragraph to take, so the whole piece serves as the title.
    std::vector<Case> const cases = {
        {"...Hello. World", KlxExploder::kFirstSentence, "Hello"},
        {"No end at all", KlxExploder::kFirstSentence, "No end at all"},
        {"One. Two. Three", KlxExploder::kTwoSentences, "One. Two"},
        {"One. Two", KlxExploder::kTwoSentences, "One. Two"},
        {"Title\nBody", KlxExploder::kFirstParagraph, "Title"},
        {"\nBody", KlxExploder::kFirstParagraph, "\nBody"},
        {"Anything", 5, ""},
    };
    for (Case const& c : cases) EXPECT_EQ(Title(c.text, c.type), c.title) << c.text;
}

TEST_F(Exploder, RemovingTheTitleLeavesTheRestOfThePlainAndStyledText) {
    exploder.setDelimiter(";");
    exploder.setDeleteDelimiter(true);
    exploder.setRemoveTitle(true);
    // The first piece is "Hello. World". Without its title the plain text also drops the stop and
    // blank left in front, while the styled text keeps them. "Next" is title from end to end, so
    // nothing remains of it.
    NodeText(note).SetText("Hello. World;Next");
    EXPECT_EQ(exploder.count(), 2);
    EXPECT_EQ(exploder.titleString(0), "Hello");
    EXPECT_EQ(exploder.text(0), "World");
    EXPECT_EQ(exploder.styledText(0).Text(), ". World");
    EXPECT_EQ(exploder.text(1), "");
    EXPECT_TRUE(exploder.styledText(1).Empty());
}

TEST_F(Exploder, WithoutTextADelimiterOrWithAnAliasItCannotExplode) {
    EXPECT_FALSE(exploder.isValid());
    // The message stands in for a title, so a caller that shows titles needs no separate error
    // path.
    EXPECT_EQ(exploder.titleString(0), "Can\xe2\x80\x99t explode");
    NodeText(note).SetText("One\nTwo");
    EXPECT_TRUE(exploder.isValid());
    EXPECT_EQ(exploder.count(), 2);
    // The second piece exists, as the count shows, so its empty text is due to the omission and
    // not to the index.
    exploder.setOmitText(true);
    EXPECT_EQ(exploder.text(1), "");
    exploder.setDelimiter("");
    EXPECT_FALSE(exploder.isValid());
    // With the delimiter back in place, the alias is the only reason left for the refusal.
    exploder.setDelimiter("\n");
    exploder.setNode(NodeMaker(document.get()).MakeAlias(note, document->Root(), nullptr));
    EXPECT_FALSE(exploder.isValid());
}

}  // namespace
}  // namespace weft
