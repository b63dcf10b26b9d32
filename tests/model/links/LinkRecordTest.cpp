/*
 * Checks how a link record moves between its stored forms and memory. The XML cases go through
 * Parse and FromXML, which fills the plain fields and leaves both ends null. The stream cases
 * write with operator<< and read back with FromStream, which takes the document so that an
 * identity and creator can be turned back into a note. Cases that need notes use the fixture's
 * document, and those that spell out the exact text fix the identities first.
 */
#include <sstream>
#include <string>

#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLReader.h"
#include "tests/model/links/LinksFixture.h"

namespace weft::test {
namespace {

using namespace std::string_literals;

// A function that returns a value cannot use ASSERT_TRUE, so a failed parse is recorded with the
// reader's message and control still reaches Release. The caller owns the returned tree, which
// outlives the local reader.
std::unique_ptr<XMLItem> Parse(std::string const& text) {
    XMLReader reader;
    EXPECT_TRUE(reader.Parse(text)) << reader.ErrorMessage();
    return reader.Release();
}

TEST(LinkRecord, ReadsEveryFieldOfALinkElement) {
    auto element = Parse(
        R"(<link name="agree" sourceid="5" sourcecreator="a" sstart="10" slen="5" style="3" arrowtype="2" )"
        R"(destid="6" destcreator="b" color="red" URL="http://x.org/" dstart="1" dlen="4" title="T" )"
        R"(class="c" target="_top" guard="$Checked" />)");
    LinkRecord record = LinkRecord::FromXML(element.get());
    EXPECT_EQ(record.name, "agree");
    EXPECT_EQ(record.sourceStart, 10);
    EXPECT_EQ(record.sourceLength, 5);
    EXPECT_EQ(record.destStart, 1);
    EXPECT_EQ(record.destLength, 4);
    EXPECT_EQ(record.url, "http://x.org/");
    EXPECT_EQ(record.title, "T");
    EXPECT_EQ(record.target, "_top");
    EXPECT_EQ(record.cssClass, "c");
    EXPECT_EQ(record.color, "red");
    // The element holds code 3, which LinkStyle translates to 128 + 64 = 192, bold and linear; the
    // arrow type is kept as written.
    EXPECT_EQ(record.style.AsInt(), 192);
    EXPECT_EQ(record.arrowType, 2);
    // The document reader finds the ends and takes the guard itself.
    EXPECT_EQ(record.source, nullptr);
    EXPECT_EQ(record.destination, nullptr);
    EXPECT_EQ(record.guard, "");
    // No attribute supplies a rectangle, so it reads as four times -1.
    EXPECT_EQ(record.rect, SRect(-1, -1, -1, -1));
}

class LinkRecordTest : public LinksTest {};

TEST_F(LinkRecordTest, MissingAnchorsReadAsEmpty) {
    Node* note = Make("a");
    // The parsed tree lives only until the end of this statement, long enough for FromXML to read
    // through the raw pointer.
    LinkRecord bare = LinkRecord::FromXML(Parse(R"(<link name="x" />)").get());
    EXPECT_EQ(bare.sourceStart, 0);
    EXPECT_EQ(bare.sourceLength, 0);
    EXPECT_FALSE(bare.IsTextLink());
    bare.source = note;
    EXPECT_FALSE(bare.IsTextLink());

    LinkRecord anchored = LinkRecord::FromXML(Parse(R"(<link sstart="10" slen="5" />)").get());
    // A text link needs both a source note and an anchor: length 5 without a source fails here,
    // and a source with length 0 failed above.
    EXPECT_FALSE(anchored.IsTextLink());
    anchored.source = note;
    EXPECT_TRUE(anchored.IsTextLink());
}

TEST_F(LinkRecordTest, RecordsForNotes) {
    // The record takes its name from the default pathname, so this has to be set before the record
    // is built.
    document->SetDefaultPathname("next");
    Node* a = Make("a");
    LinkRecord record(a);
    EXPECT_EQ(record.name, "next");
    EXPECT_EQ(record.GetLinkHolder(), document.get());
    EXPECT_FALSE(record.IsWebLink());
    EXPECT_EQ(record.DestNode(), nullptr);
    EXPECT_EQ(LinkRecord().GetLinkHolder(), nullptr);
    // A destination that is the document's root makes a web link, even with no URL set.
    EXPECT_TRUE(LinkRecord(a, document->Root()).IsWebLink());
}

TEST_F(LinkRecordTest, TextFormOfALinkBetweenTwoNotes) {
    document->SetDefaultPathname("next");
    Node* a = Make("a");
    Node* b = Make("b");
    a->SetID(100, "alice");
    b->SetID(200, "bob");
    std::ostringstream out;
    out << LinkRecord(a, b);
    // Each end is its identity followed directly by its creator, then a null; the name and four
    // empty strings follow, then the two anchors and the rectangle. The s suffix keeps the
    // embedded nulls, and the literal is split after "alice\0" because "\0200" in one piece would
    // be read as the octal escape \020.
    EXPECT_EQ(out.str(),
              "100alice\0"s
              "200bob\0"s
              "next\0"s
              "\0\0\0\0"s
              "-1 0 -1 0 "
              "-1 -1 -1 -1 ");
}

TEST_F(LinkRecordTest, TextFormReadsBackEveryField) {
    Node* a = Make("a");
    Node* b = Make("b");
    LinkRecord record(a, 3, 4, SRect(1, 2, 30, 40));
    record.destination = b;
    record.destStart = 7;
    record.destLength = 2;
    record.name = "agree";
    record.guard = "$Checked";
    // The space inside the URL shows that strings end at their null and not at white space.
    record.url = "http://x.org/?a=1 b";
    record.target = "_blank";
    record.title = "A title";
    std::stringstream text;
    // Two copies in one stream prove that a read consumes exactly one record: the second pass
    // starts where the first stopped.
    text << record << record;

    for (int i = 0; i < 2; ++i) {
        LinkRecord back;
        ASSERT_TRUE(back.FromStream(text, document.get()));
        EXPECT_EQ(back.source, a);
        EXPECT_EQ(back.destination, b);
        EXPECT_EQ(back.name, "agree");
        EXPECT_EQ(back.guard, "$Checked");
        EXPECT_EQ(back.url, "http://x.org/?a=1 b");
        EXPECT_EQ(back.target, "_blank");
        EXPECT_EQ(back.title, "A title");
        EXPECT_EQ(back.sourceStart, 3);
        EXPECT_EQ(back.sourceLength, 4);
        EXPECT_EQ(back.destStart, 7);
        EXPECT_EQ(back.destLength, 2);
        EXPECT_EQ(back.rect, SRect(1, 2, 30, 40));
    }
}

// A creator that begins with a digit would otherwise read as more of the identity number.
TEST_F(LinkRecordTest, CreatorsBeginningWithADigitReadBack) {
    Node* a = Make("a");
    Node* b = Make("b");
    a->SetID(7, "42nd street");
    // This creator starts with the mark character itself and must still come back whole.
    b->SetID(71, "\x1f odd");
    std::ostringstream out;
    out << LinkRecord(a, b);
    std::string mark(1, '\x1f');
    // The prefix is 1 digit, 1 mark, 11 characters of creator and 1 null, 14 in all. Without the
    // mark, "742nd street" would give identity 742.
    EXPECT_EQ(out.str().substr(0, 14), "7" + mark + "42nd street" + '\0');
    std::istringstream in(out.str());
    LinkRecord back;
    ASSERT_TRUE(back.FromStream(in, document.get()));
    EXPECT_EQ(back.source, a);
    EXPECT_EQ(back.destination, b);
}

TEST_F(LinkRecordTest, ReadsTheFormWithoutAMark) {
    Node* a = Make("a");
    Node* b = Make("b");
    a->SetID(100, "alice");
    b->SetID(200, "bob");
    std::istringstream in(
        "100alice\0"s
        "200bob\0"s
        "x\0\0\0\0\0"s
        "-1 0 -1 0 -1 -1 -1 -1 ");
    LinkRecord back;
    ASSERT_TRUE(back.FromStream(in, document.get()));
    EXPECT_EQ(back.source, a);
    EXPECT_EQ(back.destination, b);
    EXPECT_EQ(back.name, "x");

    std::istringstream unknown(
        "999nobody\0"s
        "200bob\0"s
        "x\0\0\0\0\0"s
        "-1 0 -1 0 -1 -1 -1 -1 ");
    // An end that no note matches is not a read failure: the call succeeds and the source found by
    // the earlier read is replaced with null.
    ASSERT_TRUE(back.FromStream(unknown, document.get()));
    EXPECT_EQ(back.source, nullptr);

    std::istringstream cut(
        "100alice\0"s
        "200bob\0"s
        "x\0"s);
    // Input that stops after the name lacks the other strings and the numbers, so the read reports
    // failure.
    EXPECT_FALSE(back.FromStream(cut, document.get()));
}

}  // namespace
}  // namespace weft::test
