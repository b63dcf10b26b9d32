/*
 * Checks how tabbed text, tables and OPML turn into trees of notes under the fixture's target.
 * Each test hands a reader a short text and then walks the tree by Son and Brother, reading names,
 * texts and attributes. Types and default values are asked of AttributeInfo, as they belong to the
 * attribute and not to one note. The two tests on depth build their input from kMaxImportDepth, so
 * they follow that limit when it changes, and expect a recorded error.
 */
#include <gtest/gtest.h>

#include "exchange/readers/ImportGuards.h"
#include "exchange/readers/OPMLReader.h"
#include "exchange/readers/Spreadsheet.h"
#include "exchange/readers/TabbedTextReader.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/AttributeType.h"
#include "model/nodes/NodeText.h"
#include "tests/exchange/readers/ImportFixture.h"

namespace weft::test {
namespace {

using Outlines = ImportTest;

TEST_F(Outlines, CanReadJudgesTheIndentation) {
    struct Case {
        char const* text;
        bool readable;
    } const cases[] = {
        {"A\n\tB\n\tC\n", true},     // three lines, two indented
        {"A\n\tB\n", false},         // not more than two lines
        {"\tA\nB\nC\n", false},      // below the first line's level
        {"A\n\t\tB\n\tC\n", false},  // a jump of two tabs
        {"A\nB\nC\n", false},        // nothing indented
    };
    for (auto const& c : cases) EXPECT_EQ(TabbedTextReader(target).CanRead(c.text), c.readable) << c.text;
}

TEST_F(Outlines, LinesNestByTheirTabs) {
    // The step from two tabs back to one makes D a brother of B, not a child of C.
    TabbedTextReader(target).Parse("A\n\tB\n\t\tC\n\tD\n");
    ASSERT_EQ(Names(target), std::vector<std::string>({"A"}));
    Node* a = target->Son();
    EXPECT_EQ(Names(a), std::vector<std::string>({"B", "D"}));
    EXPECT_EQ(Names(a->Son()), std::vector<std::string>({"C"}));
    // A line becomes the text of its note as well as its name.
    EXPECT_EQ(NodeText(a->Son()->Son()).GetText(), "C");
}

TEST_F(Outlines, ABlankLineMakesNoNote) {
    // The third line holds only a tab and a space. It must neither add a child beside B nor
    // disturb C, which returns to the top level.
    TabbedTextReader(target).Parse("A\n\tB\n\t \nC\n");
    EXPECT_EQ(Names(target), std::vector<std::string>({"A", "C"}));
    EXPECT_EQ(Names(target->Son()), std::vector<std::string>({"B"}));
}

TEST_F(Outlines, AnOutlineDeeperThanTheLimitKeepsEveryLineAndSaysSo) {
    std::string text;
    // Each line is one tab deeper than the line before, from level 0 to kMaxImportDepth + 4, so
    // the last five lie beyond the limit.
    for (int level = 0; level < kMaxImportDepth + 5; ++level) text += std::string(level, '\t') + "x\n";
    // Has no tabs, to show that the reader still finds its way back to the top level after the
    // lines that were too deep.
    text += "last\n";
    TabbedTextReader(target).Parse(text);
    int depth = 0;
    std::size_t notes = 0;
    // Goes down by first children and counts the brothers at each level. With a limit of 10 there
    // are 15 "x" lines and "last": the depth must be 10 and the count 16, so no line is dropped.
    for (Node* note = target->Son(); note != nullptr; note = note->Son(), ++depth)
        for (Node* at = note; at != nullptr; at = at->Brother()) ++notes;
    EXPECT_EQ(depth, kMaxImportDepth);
    EXPECT_EQ(notes, static_cast<std::size_t>(kMaxImportDepth + 6));
    EXPECT_EQ(Names(target).back(), "last");
    ASSERT_FALSE(errors->Entries().empty());
}

using Tables = ImportTest;

TEST_F(Tables, AHeaderAndARowMakeATypedNote) {
    // The cells show what decides a type: "$1,200.50" still counts as a number despite the sign
    // and the comma, and "yes" and "no" make a boolean.
    Spreadsheet table("Name\tPrice\tIn stock\tUnit cost\nPen\t$1,200.50\tyes\t3\nInk\t2\tno\t4\n");
    ASSERT_TRUE(table.IsValid());
    table.For(target);
    ASSERT_EQ(Names(target), std::vector<std::string>({"Pen", "Ink"}));
    Node* pen = target->Son();
    EXPECT_EQ(AttributeInfo(target).GetAttributeType("Price"), AttributeType::kNumber);
    EXPECT_DOUBLE_EQ(pen->GetDouble("Price"), 1200.50);
    EXPECT_EQ(AttributeInfo(target).GetAttributeType("In_stock"), AttributeType::kBoolean);
    EXPECT_TRUE(pen->GetBoolean("In_stock"));
    EXPECT_FALSE(pen->Brother()->GetBoolean("In_stock"));
    // Column names are joined in table order, with the blank in "In stock" turned into an
    // underscore.
    EXPECT_EQ(pen->GetString("KeyAttributes"), "Name;Price;In_stock;Unit_cost");
}

TEST_F(Tables, WhatIsNoTable) {
    // In turn: a single column, a header without a row, and a row with more cells than the header.
    for (char const* text : {"Name\nPen\n", "Name\tPrice\n", "Name\tPrice\nPen\t1\t2\n"})
        EXPECT_FALSE(Spreadsheet(text).IsValid()) << text;
    // A row shorter than the header is accepted, unlike a longer one. "Pen" has neither price nor
    // count, and its price then reads as 0.
    Spreadsheet shorter("Name\tPrice\tCount\nInk\t2\nPen\n");
    ASSERT_TRUE(shorter.IsValid());
    shorter.For(target);
    EXPECT_EQ(Child(target, 1)->GetString("Price"), "0");
    Spreadsheet flags("Name\tSold\nInk\tyes\nPen\n");
    // A holder of its own, so that Child counts only the notes of this second table.
    Node* holder = Node::Create("Flags", target, nullptr, 0, 0);
    flags.For(holder);
    // The missing cell reads as false, while "yes" in the row above still makes the column a
    // boolean.
    EXPECT_FALSE(Child(holder, 1)->GetBoolean("Sold"));
    EXPECT_TRUE(Child(holder, 0)->GetBoolean("Sold"));
}

TEST_F(Tables, AnEmptyHeaderKeepsItsColumnAndRunnableNamesSetNothing) {
    // The second heading is empty. Were its column dropped instead of kept, Price would be read
    // from "x" and not from "5".
    Spreadsheet("Name\t\tPrice\tRule\tText\nPen\tx\t5\t$Color=\"red\"\tink\n").For(target);
    Node* pen = target->Son();
    ASSERT_NE(pen, nullptr);
    EXPECT_DOUBLE_EQ(pen->GetDouble("Price"), 5);
    // The cell holds an action, and importing it would put code into the note, so Rule stays
    // empty.
    EXPECT_EQ(pen->GetString("Rule"), "");
    // The Text column goes to the text of the note and, like Rule and the unnamed column, is
    // absent from KeyAttributes below.
    EXPECT_EQ(NodeText(pen).GetText(), "ink");
    EXPECT_EQ(pen->GetString("KeyAttributes"), "Name;Price");
}

TEST_F(Outlines, OPMLOutlinesBecomeNotes) {
    OPMLReader reader(target);
    // The first outline carries description beside _note, and url beside htmlUrl, to show which
    // one wins: the text comes from description and the URL from url.
    ASSERT_TRUE(reader.Parse(R"(<opml><head/><body>
        <outline text="Title&amp;#10;More" description="about" _note="ignored" url="u" htmlUrl="h" created="today">
          <outline text="Child" URL="x" _status="done" type="link"/>
        </outline>
        <outline text="Done" _status="checked" Rule="$Color=&quot;red&quot;"/>
      </body></opml>)"));
    ASSERT_EQ(Names(target), std::vector<std::string>({"Title", "Done"}));
    Node* title = target->Son();
    EXPECT_EQ(NodeText(title).GetText(), "about");
    EXPECT_EQ(title->GetString("URL"), "u");
    EXPECT_EQ(title->GetString("created"), "today");
    Node* child = title->Son();
    EXPECT_EQ(child->GetString("type"), "link");
    // A _status of "done" does not tick the note; "checked" on the second outline does.
    EXPECT_FALSE(child->GetBoolean("Checked"));
    EXPECT_TRUE(title->Brother()->GetBoolean("Checked"));
    // As in a table, a Rule from the file is not taken over.
    EXPECT_EQ(title->Brother()->GetString("Rule"), "");
    EXPECT_EQ(AttributeInfo(target).GetDefaultValueOf("KeyAttributes"), "URL");
}

TEST_F(Outlines, AnOPMLNameStopsAtAnEncodedLineBreak) {
    OPMLReader reader(target);
    // The XML parser turns "&amp;" into "&", so the reader receives the characters "&#10;" and has
    // to recognise the line break itself.
    ASSERT_TRUE(reader.Parse(R"(<opml><body><outline text="One&amp;#10;Two"/></body></opml>)"));
    EXPECT_EQ(target->Son()->Name(), "One");
    // The text keeps both parts, with the break as a carriage return.
    EXPECT_EQ(NodeText(target->Son()).GetText(), "One\rTwo");
}

TEST_F(Outlines, OPMLTextAndUserAttributesComeFromTheirAttributes) {
    OPMLReader reader(target);
    // With no description present, _note supplies the text.
    ASSERT_TRUE(reader.Parse(R"(<opml><body>
        <outline text="A" _note="from note" created="May" type="rss"><item text="B"/></outline>
      </body></opml>)"));
    Node* a = target->Son();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(NodeText(a).GetText(), "from note");
    EXPECT_EQ(a->GetString("type"), "rss");
    ASSERT_NE(a->Son(), nullptr);  // every child element is an outline
    EXPECT_EQ(a->Son()->Name(), "B");
    AttributeInfo info(target);
    // The names created and type are not among the outline's own fields, so they become user
    // attributes, typed as strings.
    EXPECT_EQ(info.CategoryForAttribute("created"), "User");
    EXPECT_EQ(info.GetAttributeType("type"), AttributeType::kString);
    EXPECT_EQ(info.GetDefaultValueOf("KeyAttributes"), "created;type");
}

TEST_F(Outlines, AnOPMLOutlineDeeperThanTheLimitStopsDescendingAndSaysSo) {
    std::string text = "<opml><body>";
    // Opens five outlines more than the limit allows; the second loop closes as many, so the XML
    // stays well formed.
    for (int level = 0; level < kMaxImportDepth + 5; ++level) text += "<outline text=\"x\">";
    for (int level = 0; level < kMaxImportDepth + 5; ++level) text += "</outline>";
    OPMLReader reader(target);
    // Going too deep is no parse failure: Parse still succeeds, and the depth is reported through
    // the document's error list.
    ASSERT_TRUE(reader.Parse(text + "</body></opml>"));
    int depth = 0;
    for (Node* note = target->Son(); note != nullptr; note = note->Son()) ++depth;
    EXPECT_EQ(depth, kMaxImportDepth);
    EXPECT_FALSE(errors->Entries().empty());
}

TEST_F(Outlines, MalformedOPMLBuildsNothing) {
    OPMLReader reader(target);
    // The outline is never closed. The first child of target must still be null afterwards, so
    // nothing is built from the part before the error.
    EXPECT_FALSE(reader.Parse("<opml><body><outline text='a'></body>"));
    EXPECT_EQ(target->Son(), nullptr);
    // Only the frame of the message is checked, its start and the mention of a line, and not the
    // wording between.
    EXPECT_EQ(reader.ErrorMessage().rfind("XML error:", 0), 0u);
    EXPECT_NE(reader.ErrorMessage().find(" at line:"), std::string::npos);
}

}  // namespace
}  // namespace weft::test
