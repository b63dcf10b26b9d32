/*
 * Checks that the stamps held by a document survive being written as XML and read back, and that
 * agents keep their aliases over the same trip. Documents are made over a fake keyring, turned
 * into text by the writer and parsed into a new document by the reader, so a test compares two
 * separate documents. Where a section must differ from what the writer makes, it is spliced into a
 * written document, leaving the rest of the text as written.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "formats/document/Veska.h"
#include "formats/document/VeskaReader.h"
#include "formats/document/VeskaWriter.h"
#include "foundation/xml/XMLWriter.h"
#include "model/agents/Agent.h"
#include "model/agents/AgentState.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/agents/StampList.h"
#include "tests/formats/keyring/FakeKeyring.h"

namespace weft {
namespace {

class StampsSectionTest : public ::testing::Test {
protected:
    StampsSectionTest() { DocumentServices::Install(std::make_shared<DocumentServices>()); }
    ~StampsSectionTest() override { DocumentServices::Install(nullptr); }

    static std::unique_ptr<Veska> MakeDocument() {
        return std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
    }
    static std::string Write(Veska* document) {
        std::ostringstream out;
        VeskaWriter(document, {}).Write(out);
        return out.str();
    }
    static std::unique_ptr<Veska> Read(std::string const& text) {
        auto document = MakeDocument();
        VeskaReader reader(document->Root(), nullptr, true);
        // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a function
        // returning a document cannot do.
        EXPECT_TRUE(reader.Parse(text)) << reader.ErrorMessage();
        return document;
    }
    // A document whose stamps section is the given text.
    static std::unique_ptr<Veska> ReadSection(std::string const& section) {
        auto made = MakeDocument();
        std::string text = Write(made.get());
        // A new document still writes a stamps section, though its list is empty, so there is one
        // to cut out. The first menu in the text is taken, and the cut includes the newline after
        // its closing tag.
        std::size_t start = text.find("<menu ");
        std::size_t end = text.find("</menu>\n") + std::string("</menu>\n").size();
        return Read(text.replace(start, end - start, section));
    }
};

TEST_F(StampsSectionTest, AStampIsWrittenEscapedExactlyAndReadsBackTheSame) {
    StampList list;
    list.Add(Stamp("a&<>", "x=\"1'"));
    std::ostringstream out;
    XMLWriter writer(out);
    list.ToXML(writer);
    EXPECT_EQ(writer.Result(),
              "<menu name=\"Value\" kind=\"stamps\" >\n<stamp name=\"a&amp;&lt;&gt;\" >x=&quot;1&apos;</stamp>\n"
              "</menu>\n");

    auto document = MakeDocument();
    document->GetStamps()->Add(Stamp("a&<>", "x=\"1'"));
    document->GetStamps()->Add(Stamp("two lines", "$A=1;\r$B=2"));
    auto copy = Read(Write(document.get()));
    ASSERT_EQ(copy->GetStamps()->size(), 2);
    EXPECT_EQ(copy->GetStamps()->Get(0).GetName(), "a&<>");
    EXPECT_EQ(copy->GetStamps()->Get(0).GetAction(), "x=\"1'");
    // The parser gives the carriage return back as a line feed; it is stored as it was.
    EXPECT_EQ(copy->GetStamps()->Get(1).GetAction(), "$A=1;\r$B=2");
}

TEST_F(StampsSectionTest, OlderFormsReadAsActionsAndItemsComeAfterStamps) {
    auto document = ReadSection(
        "<menu name=\"Other\" kind=\"stamps\" >\n"
        "<item name=\"old\" attribute=\"Color\" value=\"red\" />\n"
        "<stamp name=\"kept\" action=\"$A=1\" />\n"
        "<stamp name=\"text\" >$B=2</stamp>\n"
        "<other name=\"ignored\" >$C=3</other>\n"
        "</menu>\n");
    auto const& stamps = *document->GetStamps();
    // Four elements make three stamps: the unknown one is passed over. The item comes first in the
    // text but last in the list, with its attribute and value joined by an equals sign.
    ASSERT_EQ(stamps.size(), 3);
    EXPECT_EQ(stamps.Get(0).GetAction(), "$A=1");
    EXPECT_EQ(stamps.Get(1).GetAction(), "$B=2");
    EXPECT_EQ(stamps.Get(2).GetName(), "old");
    EXPECT_EQ(stamps.Get(2).GetAction(), "Color=red");
}

TEST_F(StampsSectionTest, AnEmptyListWritesOnlyTheSection) {
    auto document = MakeDocument();
    EXPECT_NE(Write(document.get()).find("<menu name=\"Value\" kind=\"stamps\" >\n</menu>\n"), std::string::npos);
}

// A stored agent is an agent again, holding the aliases it held, and gathers no duplicates.
TEST_F(StampsSectionTest, AnAgentReadBackTakesUpTheAliasesItHeld) {
    auto document = MakeDocument();
    Node* note = NodeMaker(document.get()).Make("target", document->Root(), nullptr, 0, 0);
    Node* agent = NodeMaker(document.get()).MakeAgent("finder", document->Root(), note);
    // The alias goes inside the agent, so it is written as the agent's child and has to be taken
    // up again on reading.
    NodeMaker(document.get()).MakeAlias(note, agent, nullptr);
    auto copy = Read(Write(document.get()));
    // The agent is the second child of the root, after the note it was made behind. The cast gives
    // null if it came back as a plain note.
    auto* read = dynamic_cast<Agent*>(copy->Root()->Son()->Brother());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->XMLKind(), "agent");
    EXPECT_EQ(read->State().CurrentResults().size(), 1u);
}

}  // namespace
}  // namespace weft
