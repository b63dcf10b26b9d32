// A parsed tree keeps its items and contents packed in its root's arena; a tree made by hand is
// items made with new. Both must answer every operation alike, keep doing so when changed, and
// write the same XML.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"

namespace weft {
namespace {

std::string const kLong(300, 'v');  // its length takes two bytes in a packed run
std::string const kText = "Some text &amp; more, " + std::string(200, 't');

std::string Document() {
    return "<root xmlns=\"urn:w\" version=\"2\" name=\"A &amp; B\">x<item ID=\"1000\" Creator=\"me\">"
           "<attribute name=\"Name\">Note 0</attribute><attribute name=\"Xpos\"> 12.5 </attribute>"
           "<text>" +
           kText + "</text></item>y<item ID=\"-7\" big=\"" + kLong + "\" on=\"true\"/><empty/></root>";
}

// The same tree as Document(), made by hand.
std::unique_ptr<XMLItem> ByHand() {
    auto root = std::make_unique<XMLItem>("urn:w", "root", nullptr);
    root->Set("version", "2");
    root->Set("name", "A & B");
    root->AddText("x");
    auto* item = new XMLItem("urn:w", "item", root.get());
    item->Set("Creator", "me");
    item->Set("ID", "1000");
    XMLItem* name = new XMLItem("urn:w", "attribute", item);
    name->Set("name", "Name");
    name->AddText("Note 0");
    XMLItem* x = new XMLItem("urn:w", "attribute", item);
    x->Set("name", "Xpos");
    x->AddText(" 12.5 ");
    auto* text = new XMLItem("urn:w", "text", item);
    for (char c : "Some text & more, ") text->AddText(&c, c ? 1 : 0);
    text->AddText(std::string(200, 't'));
    root->AddText("y");
    char const* pairs[] = {"on", "true", "ID", "-7", "big", kLong.c_str(), nullptr};
    (new XMLItem("urn:w", "item", root.get()))->SetAttributes(pairs);
    new XMLItem("urn:w", "empty", root.get());
    return root;
}

std::string KindOf(XMLItem const* item) {
    return item ? std::string(item->Kind()) : "none";
}

// Every answer an item gives about itself and what is below it.
std::string Answers(XMLItem const& item) {
    std::string out = KindOf(&item) + "{" + std::string(item.Namespace()) + "}";
    out += " root:" + std::to_string(item.IsRoot()) + " text:" + std::string(item.Text());
    out += " trimmed:" + item.TrimmedText() + " int:" + std::to_string(item.TextAsInt());
    out += " unicode:" + std::to_string(item.UnicodeText().UTF8() == item.Text());
    for (auto [name, value] : item.Attributes()) {
        std::string key(name);
        out += " " + key + "=" + std::string(value) + "|" + std::to_string(item.Has(key)) + "|" +
               std::string(item.Get(key)) + "|" + std::to_string(item.GetLong(key)) + "|" +
               std::to_string(item.GetUnsignedLong(key)) + "|" + std::to_string(item.GetDouble(key)) + "|" +
               std::to_string(item.GetBoolean(key)) + "|" + item.GetColor(key).AsString();
    }
    out += " missing:" + std::to_string(item.Has("missing")) + std::string(item.Get("missing"));
    out += " children:" + std::to_string(item.ChildCount()) + "/" + std::to_string(item.Children().size()) +
           " below:" + std::to_string(item.Descendants()) + " son:" + KindOf(item.Son()) +
           " last:" + KindOf(item.LastChild());
    int ofKind = 0;
    item.ApplyToEach("attribute", [&](XMLItem*) { ++ofKind; });
    out += " attributes:" + std::to_string(ofKind);
    for (XMLItem* child : item.Children()) {
        out += "\n  parent:" + std::to_string(child->Parent() == &item) +
               " brother:" + KindOf(child->Brother()) + " elder:" + KindOf(child->ElderBrother()) +
               " first:" + std::to_string(item.First(child->Kind()) == child) +
               " next:" + KindOf(child->Next(child->Kind()));
        out += "\n" + Answers(*child);
    }
    return out;
}

// Writes a tree the way the system's writers do.
void Write(XMLWriter& w, XMLItem const& item) {
    std::string kind(item.Kind());
    w.Open(kind);
    for (auto [name, value] : item.Attributes()) w.Put(std::string(name), std::string(value));
    if (item.Children().empty() && item.Text().empty()) return w.Close();
    w.EndTag(true);
    w.OutputStream() << XMLWriter::ToXML(std::string(item.Text()), false);
    for (XMLItem const* child : item.Children()) Write(w, *child);
    w.Close(kind);
}

std::string Written(XMLItem const& item) {
    XMLWriter w;
    Write(w, item);
    return w.Result();
}

// The same changes, made to either tree: new contents on items that had some and items that had
// none, and children added with new to an item of either kind of tree.
void Change(XMLItem& root) {
    root.Set("version", "3");
    root.Set("added", kLong);
    XMLItem* item = root.Son();
    item->AddText("more text");
    for (int i = 0; i < 200; ++i) item->AddText(std::string(1, static_cast<char>('a' + i % 26)));
    char const* pairs[] = {"ID", "1001", "a", "1", nullptr};
    item->SetAttributes(pairs);
    root.LastChild()->Set("now", "here");
    auto* added = new XMLItem("urn:other", "added", item);
    added->AddText("7 items");
    root.AddChild(std::make_unique<XMLItem>("tail", nullptr))->AddText(kText);
}

TEST(XMLTree, ParsedAndHandMadeTreesAnswerAlike) {
    XMLReader reader;
    ASSERT_TRUE(reader.Parse(Document())) << reader.ErrorMessage();
    std::unique_ptr<XMLItem> parsed = reader.Release();
    std::unique_ptr<XMLItem> hand = ByHand();
    EXPECT_EQ(Answers(*parsed), Answers(*hand));
    EXPECT_EQ(Written(*parsed), Written(*hand));
    EXPECT_EQ(Answers(*parsed->Copy()), Answers(*hand));
    EXPECT_EQ(Answers(*hand->Copy()), Answers(*hand));
    std::unique_ptr<XMLItem> parsedCopy = parsed->Copy();

    Change(*parsed);
    Change(*hand);
    Change(*parsedCopy);
    EXPECT_EQ(Answers(*parsed), Answers(*hand));
    EXPECT_EQ(Answers(*parsedCopy), Answers(*hand));
    EXPECT_EQ(Written(*parsed), Written(*hand));
    EXPECT_EQ(parsed->Get("version"), "3");
    EXPECT_EQ(parsed->Son()->Get("ID"), "1001");
    EXPECT_EQ(parsed->Son()->Get("Creator"), "me");
}

TEST(XMLTree, AttributesAreViewsInNameOrder) {
    XMLReader reader;
    ASSERT_TRUE(reader.Parse(std::string("<a z=\"1\" b=\"2\" m=\"3\"/>")));
    XMLItem* item = reader.GetRoot();
    XMLAttributes attributes = item->Attributes();
    EXPECT_EQ(attributes.GetAttributeList(), (XMLAttributes::Map{{"b", "2"}, {"m", "3"}, {"z", "1"}}));
    attributes.Add("b", "changed");  // a set of its own from now on
    EXPECT_EQ(attributes.Get("b"), "changed");
    EXPECT_EQ(item->Get("b"), "2");
    item->Set("c", item->Get("m"));  // a value of the item itself
    item->Set("m", item->Get("z"));
    EXPECT_EQ(item->Attributes().GetAttributeList(),
              (XMLAttributes::Map{{"b", "2"}, {"c", "3"}, {"m", "1"}, {"z", "1"}}));
    std::string longName(20000, 'n');
    item->Set(longName, kLong);
    EXPECT_EQ(item->Get(longName), kLong);
    EXPECT_EQ(item->Attributes().size(), 5u);
}

// Deep trees are built, copied, counted and destroyed without recursion.
TEST(XMLTree, DeepParsedTrees) {
    constexpr int kDepth = 100000;
    std::string text;
    for (int i = 0; i < kDepth; ++i) text += "<d a=\"1\">";
    for (int i = 0; i < kDepth; ++i) text += "t</d>";
    XMLReader reader;
    ASSERT_TRUE(reader.Parse(text)) << reader.ErrorMessage();
    EXPECT_EQ(reader.GetRoot()->Descendants(), kDepth - 1);
    std::unique_ptr<XMLItem> copy = reader.GetRoot()->Copy();
    EXPECT_EQ(copy->Descendants(), kDepth - 1);
    XMLItem* deepest = copy.get();
    while (deepest->Son()) deepest = deepest->Son();
    EXPECT_EQ(deepest->Text(), "t");
    EXPECT_EQ(deepest->Get("a"), "1");
}

// Names met again are found among those met lately; names alike in length and outer letters, and
// one name in two namespaces, must each keep their own.
TEST(XMLTree, NamesThatLookAlikeStayApart) {
    std::string const text =
        "<r xmlns:p=\"urn:p\"><abc/><axc/><p:abc/><abc/><axc/><p:abc/><azc/><a/><b/><a/></r>";
    XMLReader reader;
    ASSERT_TRUE(reader.Parse(text)) << reader.ErrorMessage();
    std::vector<std::string> names;
    for (XMLItem const* child : reader.GetRoot()->Children())
        names.push_back(std::string(child->Namespace()) + ":" + std::string(child->Kind()));
    EXPECT_EQ(names, (std::vector<std::string>{":abc", ":axc", "urn:p:abc", ":abc", ":axc", "urn:p:abc",
                                               ":azc", ":a", ":b", ":a"}));
}

// A big document fills many blocks, some of them on their own for a big text.
TEST(XMLTree, BigTrees) {
    std::string big(3 << 20, 'b');
    std::string text = "<doc>";
    for (int i = 0; i < 20000; ++i)
        text += "<n id=\"" + std::to_string(i) + "\">" + std::to_string(i) + "</n>";
    text += "<big>" + big + "</big></doc>";
    XMLReader reader;
    ASSERT_TRUE(reader.Parse(text)) << reader.ErrorMessage();
    XMLItem* root = reader.GetRoot();
    EXPECT_EQ(root->ChildCount(), 20001);
    EXPECT_EQ(root->First("big")->Text(), big);
    int i = 0;
    for (XMLItem* n = root->First("n"); n; n = n->Next("n"), ++i) {
        ASSERT_EQ(n->GetLong("id"), i);
        ASSERT_EQ(n->TextAsInt(), i);
    }
    EXPECT_EQ(i, 20000);
}

}  // namespace
}  // namespace weft
