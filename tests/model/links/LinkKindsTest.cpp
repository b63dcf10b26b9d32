/*
 * Checks the kinds of links and their looks: how each is made from a record, written as XML and
 * read back, and how colour, style and label come from the link itself or from its type. Links are
 * made through the document, which also holds the type table and the colour table that the looks
 * depend on. Changing a type later therefore changes links that have no colour of their own. Tests
 * that write XML rely on the IDs and creators given to a and b in the fixture's constructor.
 */
#include <string>

#include "foundation/files/SFile.h"
#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"
#include "model/attributes/Colors.h"
#include "model/links/LinkTypes.h"
#include "model/links/WfwLink.h"
#include "tests/model/links/LinksFixture.h"

namespace weft::test {
namespace {

// An alias that stands for another note of the document.
class Alias : public Node {
public:
    // The parent must not be null, as the document is taken from it. The alias joins both the tree
    // and the document's list of notes here.
    Alias(Node* original, Node* parent) : Node(parent->GetHypertext()), original_(original) {
        parent->AddYoungestSon(this);
        GetHypertext()->AddNode(this);
    }
    bool IsAlias() const override { return true; }
    Node* GetOriginal() override { return original_; }
    Node const* GetOriginal() const override { return original_; }

private:
    Node* original_;
};

class LinkKindsTest : public LinksTest {
protected:
    LinkKindsTest() {
        a->SetID(11, "ann");
        b->SetID(12, "bo");
    }

    // The map translates note IDs as they are written; with the empty default they go out
    // unchanged.
    static std::string XML(Link const* link, Link::IdentityMap const& map = {}) {
        XMLWriter writer;
        link->ToXML(writer, map);
        return writer.Result();
    }

    // The record has the link's own fields. A test that makes a link from it sets the two ends
    // itself.
    static LinkRecord ReadBack(std::string const& text) {
        XMLReader reader;
        EXPECT_TRUE(reader.Parse(text)) << reader.ErrorMessage();
        return LinkRecord::FromXML(reader.GetRoot());
    }

    // Adding a type whose name is already in the table replaces the earlier one.
    void AddType(std::string const& name, std::string const& colour, int style = 0) {
        LinkType type(name);
        PColor value;
        PColor::FromString(colour, value);
        type.SetColor(value);
        type.SetStyle(style);
        type.SetLabel(name + " label");
        document->GetLinkTypes()->Add(type);
    }

    Node* a = Make("a");
    Node* b = Make("b");
};

TEST_F(LinkKindsTest, WritesTheLinkElement) {
    Link* link = MakeTextLink(a, b, 3, 4);
    link->SetName("agree & more");
    link->SetDestStart(2);
    link->SetDestLength(5);
    link->SetStyle(LinkStyle(24));
    link->ArrowType(1);
    link->SetColor("#ff0000");
    link->SetCSSClass("k");
    link->SetGuard("$Checked==true");
    EXPECT_EQ(XML(link),
              "<link name=\"agree &amp; more\" sourceid=\"11\" sourcecreator=\"ann\" sstart=\"3\" slen=\"4\" "
              "style=\"24\" arrowtype=\"1\" destid=\"12\" destcreator=\"bo\" color=\"#ff0000\" dstart=\"2\" "
              "dlen=\"5\" class=\"k\" guard=\"$Checked==true\"  />\n");
    // The map is applied to both ends: 11 becomes 1011 and 12 becomes 1012.
    std::string mapped = XML(link, [](std::uint32_t id) { return id + 1000; });
    EXPECT_NE(mapped.find(" sourceid=\"1011\" "), std::string::npos);
    EXPECT_NE(mapped.find(" destid=\"1012\" "), std::string::npos);
}

TEST_F(LinkKindsTest, WebLinksAndUntitledLinksLeaveOutWhatTheyLack) {
    Link* web = MakeWebLink(a, "http://x.org/?a=1&b=2");
    // A web link leaves out its destination range even when one is set, and "normal" is not
    // written as a colour. The root stands as its destination.
    web->SetDestStart(0);
    web->SetDestLength(5);
    web->SetTitle("Ex");
    web->SetTarget("_top");
    web->SetColor("normal");
    EXPECT_EQ(XML(web),
              "<link name=\"\" sourceid=\"11\" sourcecreator=\"ann\" sstart=\"-1\" slen=\"0\" style=\"0\" "
              "arrowtype=\"0\" destid=\"" +
                  std::to_string(document->Root()->GetWeftwanderID()) + "\" destcreator=\"" +
                  document->Root()->Creator() +
                  "\" URL=\"http://x.org/?a=1&amp;b=2\" title=\"Ex\" target=\"_top\"  />\n");
    EXPECT_EQ(web->FullName(), "---");

    LinkRecord record(a);
    // Without a destination or a URL the link is still made, but it is hidden and written with the
    // ID 0 and no creator.
    Link* unfinished = document->CreateLink(record);
    EXPECT_TRUE(unfinished->IsHidden());
    EXPECT_NE(XML(unfinished).find(" destid=\"0\" destcreator=\"\" "), std::string::npos);
}

TEST_F(LinkKindsTest, WrittenLinksReadBackEveryField) {
    Link* link = MakeTextLink(a, b, 3, 4);
    link->SetName("agree");
    // Takes start and length in the source, then start and length in the destination.
    link->BeTextLink(3, 4, 8, 9);
    link->SetStyle(LinkStyle(160));
    link->ArrowType(3);
    link->SetColor("blue");
    link->SetCSSClass("k");
    link->SetTitle("ignored without a URL");
    LinkRecord back = ReadBack(XML(link));
    EXPECT_EQ(back.name, "agree");
    EXPECT_EQ(back.sourceStart, 3);
    EXPECT_EQ(back.sourceLength, 4);
    EXPECT_EQ(back.destStart, 8);
    EXPECT_EQ(back.destLength, 9);
    EXPECT_EQ(back.style.AsInt(), 160);
    EXPECT_EQ(back.arrowType, 3);
    EXPECT_EQ(back.color, "blue");
    EXPECT_EQ(back.cssClass, "k");
    // The title survives the round trip although this link has no URL.
    EXPECT_EQ(back.title, "ignored without a URL");

    Link* web = MakeWebLink(a, "http://x.org/");
    web->SetTitle("t");
    web->SetTarget("f");
    LinkRecord webBack = ReadBack(XML(web));
    EXPECT_EQ(webBack.url, "http://x.org/");
    EXPECT_EQ(webBack.title, "t");
    EXPECT_EQ(webBack.target, "f");
}

// A link that shows its type's colour is written without one, so it keeps following the
// type after a reload.
TEST_F(LinkKindsTest, TypeColoursAreNotWrittenAsTheLinksOwn) {
    AddType("agree", "#ff0000", 8);
    Link* link = MakeLink(a, b, "agree");
    EXPECT_EQ(link->GetColorString(), "#ff0000");
    EXPECT_EQ(link->GetStyle().AsInt(), 8);
    std::string text = XML(link);
    // The colour and the style 8 shown by the link belong to its type, so the element has no
    // colour and a style of 0.
    EXPECT_EQ(text.find("color="), std::string::npos);
    EXPECT_NE(text.find("style=\"0\""), std::string::npos);

    LinkRecord back = ReadBack(text);
    back.source = a;
    back.destination = b;
    Link* reloaded = document->CreateLink(back);
    // The link read back follows the new colour because none was stored with it.
    AddType("agree", "#00ff00");
    EXPECT_EQ(reloaded->GetColorString(), "#00ff00");
    EXPECT_EQ(reloaded->Label(), "agree label");
}

TEST_F(LinkKindsTest, LookWithAndWithoutLinkTypes) {
    Link* link = MakeLink(a, b, "plain");
    // With an empty type table the link looks "normal".
    EXPECT_EQ(link->GetColorString(), "normal");
    EXPECT_EQ(link->Label(), "plain");
    EXPECT_TRUE(link->Visible());
    EXPECT_TRUE(link->GetType().Name().empty());

    AddType("other", "#0000ff");
    // Once the table has any type, a link whose own type is missing shows black. The type returned
    // carries the link's name but is not added, so the table still has 1 entry at the end.
    EXPECT_EQ(link->GetColorString(), "black");
    EXPECT_EQ(link->GetType().Name(), "plain");
    EXPECT_EQ(XML(link).find("color="), std::string::npos);
    link->SetColor("#123456");
    EXPECT_EQ(link->GetColorString(), "#123456");
    EXPECT_EQ(link->GetColor().AsString(), "#123456");
    // A colour given by name is looked up in the document's table.
    document->GetColorTable()->Add("bluish", PColor(0, 0, 0xc0c0));
    link->SetColor("bluish");
    EXPECT_EQ(link->GetColor(), PColor(0, 0, 0xc0c0));
    EXPECT_EQ(document->GetLinkTypes()->size(), 1u);
}

TEST_F(LinkKindsTest, MadeFromRecords) {
    LinkRecord record(a, b);
    record.color = "normal";
    record.title = "T";
    record.target = "F";
    record.cssClass = "c";
    record.arrowType = 2;
    Link* link = document->CreateLink(record);
    EXPECT_EQ(link->GetColorString(), "normal");
    EXPECT_EQ(link->Title(), "T");
    // Without a URL the target is dropped, though the title is kept.
    EXPECT_EQ(link->Target(), "");
    EXPECT_EQ(link->GetCSSClass(), "c");
    EXPECT_EQ(link->ArrowType(), 2);
    EXPECT_TRUE(document->HasLink(link));

    Node* alias = new Alias(a, document->Root());
    // A record with a text range starts the link at the original note, while the plain record
    // further down keeps the alias itself as source.
    LinkRecord fromAlias(alias, 0, 3, SRect(-1, -1, -1, -1));
    fromAlias.destination = b;
    EXPECT_EQ(document->CreateLink(fromAlias)->Source(), a);
    LinkRecord plainFromAlias(alias, b);
    EXPECT_EQ(document->CreateLink(plainFromAlias)->Source(), alias);

    LinkRecord sourceless;
    sourceless.destination = b;
    // A link without a source does not join the document, so the test has to own it. The count of
    // 3 covers the other links made here.
    std::unique_ptr<Link> loose(document->CreateLink(sourceless));
    EXPECT_FALSE(document->HasLink(loose.get()));
    EXPECT_EQ(document->LinkCount(), 3u);
}

TEST_F(LinkKindsTest, PrototypeLinksMarkAndGiveThePrototype) {
    // The link runs from the prototype to the note that uses it. Making it marks a, and deleting
    // it leaves b without a prototype.
    Link* link = MakeLink(a, b, "prototype");
    EXPECT_TRUE(a->GetBoolean("IsPrototype"));
    EXPECT_EQ(b->GetPrototype(), a);
    link->Delete();
    EXPECT_EQ(b->GetPrototype(), nullptr);
    EXPECT_EQ(document->LinkCount(), 0u);
}

TEST_F(LinkKindsTest, HiddenLinksFollowTheirEnds) {
    Link* link = MakeLink(a, b);
    Link* web = MakeWebLink(a, "http://x.org/");
    EXPECT_FALSE(link->IsHidden());
    // A note link is hidden when either end is; a web link depends on its source. A hidden link
    // also no longer counts as starting at its source note.
    b->Hide();
    EXPECT_TRUE(link->IsHidden());
    EXPECT_FALSE(web->IsHidden());
    EXPECT_FALSE(link->StartsAt(a));
    b->Show();
    document->Root()->AddYoungestSon(b);
    EXPECT_TRUE(link->StartsAt(a));
    EXPECT_TRUE(link->EndsAt(b));
    a->Hide();
    EXPECT_TRUE(web->IsHidden());
}

TEST_F(LinkKindsTest, AnchorsInTheSourceText) {
    a->Set("Text", "caf\xc3\xa9 \xf0\x9f\x98\x80 bar");
    // Positions count UTF-16 units: the accented letter is one, at 3, and the emoji takes two, 5
    // and 6. Counting bytes would start the anchor at 6.
    Link* link = MakeTextLink(a, b, 5, 2);
    EXPECT_EQ(link->AnchorText(), "\xf0\x9f\x98\x80");
    EXPECT_TRUE(link->IsTextLinkFor(5));
    // The position just behind the anchor, 5 + 2 = 7, still belongs to it.
    EXPECT_TRUE(link->IsTextLinkFor(7));
    EXPECT_FALSE(link->IsTextLinkFor(8));
    EXPECT_FALSE(link->IsGraphicLink());
    // A range beyond the end of the text gives this fixed answer, and a link without a range gives
    // an empty one.
    EXPECT_EQ(MakeTextLink(a, b, 40, 2)->AnchorText(), "(web)");
    EXPECT_EQ(MakeLink(a, b)->AnchorText(), "");
}

TEST_F(LinkKindsTest, ClonesStartAtTheirNote) {
    Node* c = Make("c");
    Link* link = MakeTextLink(a, b, 1, 2);
    link->SetName("agree");
    // The clone takes the given note as source, keeps the rest and joins the document by itself.
    Link* clone = link->Clone(c);
    EXPECT_EQ(clone->Source(), c);
    EXPECT_EQ(clone->Dest(), b);
    EXPECT_EQ(clone->Name(), "agree");
    EXPECT_EQ(clone->GetSourceStart(), 1);
    EXPECT_TRUE(document->HasLink(clone));
}

TEST_F(LinkKindsTest, LegacyLinksKeepRangesAndRectangle) {
    // A rectangle of -1 on every side means none, so the link is not graphic until a real one is
    // set.
    LinkRecord record(a, 2, 3, SRect(-1, -1, -1, -1));
    record.destination = b;
    record.url = "http://x.org/";
    record.color = "red";
    // The constructor puts the link into the document. The URL and colour of the record are not
    // taken over.
    auto* legacy = new WfwLink(record);
    EXPECT_TRUE(document->HasLink(legacy));
    EXPECT_EQ(legacy->URL(), "");
    EXPECT_EQ(legacy->GetColorString(), "normal");
    EXPECT_TRUE(legacy->IsTextLink());
    EXPECT_FALSE(legacy->IsGraphicLink());
    legacy->SetGraphicRect(SRect(0, 0, 10, 10));
    EXPECT_TRUE(legacy->IsGraphicLink());
    EXPECT_TRUE(legacy->IsGraphicLinkFor(1));
    EXPECT_FALSE(legacy->IsGraphicLinkFor(5));

    auto* copy = new WfwLink(legacy);
    EXPECT_EQ(copy->GetSourceStart(), 2);
    EXPECT_EQ(copy->GetGraphicRect(), SRect(0, 0, 10, 10));
    EXPECT_EQ(document->LinkCount(), 2u);
}

TEST(LinkTypes, ReadLinkTypeElements) {
    XMLReader reader;
    // A missing label falls back to the name, and colorString is preferred to color. The tag does
    // not matter: the third element is read as a type too.
    ASSERT_TRUE(reader.Parse(std::string(R"(<types><linkType name="a" color="#000000" />)"
                                         R"(<linkType name="b" label="B" color="#ff0000" colorString="red" )"
                                         R"(visible="0" showLabel="0" required="1" style="3" />)"
                                         R"(<t name="*untitled" showLabel="1" /></types>)")));
    LinkTypes types;
    reader.GetRoot()->ApplyToChildren([&](XMLItem* element) { types.Add(element); });
    LinkType a = types.Get("a");
    EXPECT_EQ(a.Label(), "a");
    EXPECT_EQ(a.ColorString(), "black");
    EXPECT_TRUE(a.Visible() && a.ShowLabel());
    EXPECT_FALSE(a.Required());
    LinkType b = types.Get("b");
    EXPECT_EQ(b.Label(), "B");
    EXPECT_EQ(b.ColorString(), "red");
    EXPECT_FALSE(b.Visible() || b.ShowLabel());
    EXPECT_TRUE(b.Required());
    // The attribute's 3 comes back as 192, which is 3 times 64.
    EXPECT_EQ(b.Style().AsInt(), 192);
    // This type hides its label even though its element asks to show it.
    EXPECT_FALSE(types.Get("*untitled").ShowLabel());
    EXPECT_EQ(types.size(), 3u);
    EXPECT_FALSE(types.Has("x"));
    // With false a missing type is answered by a black default and the table stays as it is; with
    // true the type is added.
    EXPECT_EQ(types.Get("x", false).ColorString(), "black");
    EXPECT_FALSE(types.Has("x"));
    types.Get("x", true);
    EXPECT_TRUE(types.Has("x"));
}

TEST(LinkTypes, TheBundledFileReads) {
    XMLReader reader;
    // Reads the file from the source tree, whose path is given at build time.
    SFile file(std::string(WEFT_SOURCE_RESOURCES) + "/config/linkTypes.xml");
    ASSERT_TRUE(reader.Parse(file)) << reader.ErrorMessage();
    LinkTypes types;
    reader.GetRoot()->ApplyToChildren([&](XMLItem* element) { types.Add(element); });
    EXPECT_TRUE(types.Get("*untitled").Required());
    EXPECT_FALSE(types.Get("*untitled").ShowLabel());
    EXPECT_TRUE(types.Get("prototype").Required());
    EXPECT_EQ(types.Get("prototype").Style().AsInt(), LinkStyle::kDashed);
}

}  // namespace
}  // namespace weft::test
