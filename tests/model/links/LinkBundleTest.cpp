/*
 * Checks the ordered list of links and the paths that select from it. Most tests build links
 * between a few notes, put them in a bundle and compare the names or links that a query returns,
 * order included. Bundles hold plain pointers to links that the fixture makes in its document, so
 * one link can be in several bundles at once. Hiding a note changes what later queries return
 * without touching the bundle.
 */
#include <string>
#include <vector>

#include "model/links/LinkBundle.h"
#include "model/links/LinkPattern.h"
#include "model/links/Path.h"
#include "model/links/TextSpan.h"
#include "model/collections/NodeVector.h"
#include "tests/model/links/LinksFixture.h"

namespace weft::test {
namespace {

class LinkBundleTest : public LinksTest {
protected:
    LinkBundle Named(std::vector<std::string> const& names) {
        LinkBundle bundle;
        for (auto const& name : names) bundle.Add(MakeLink(a, b, name));
        return bundle;
    }

    static std::vector<std::string> Names(LinkBundle const& bundle) {
        std::vector<std::string> names;
        for (Link* link : bundle) names.push_back(link->Name());
        return names;
    }

    Node* a = Make("a");
    Node* b = Make("b");
};

TEST_F(LinkBundleTest, InsertsAndFinds) {
    LinkBundle bundle = Named({"x", "y", "z"});
    Link* w = MakeLink(a, b, "w");
    // An index equal to the size means that the link is not in the bundle.
    EXPECT_EQ(bundle.IndexOf(w), bundle.size());
    EXPECT_FALSE(bundle.Has(w));
    // The flag chooses the side: true puts the link after the given place, false before it.
    bundle.Insert(w, std::size_t{0}, true);
    EXPECT_EQ(Names(bundle), (std::vector<std::string>{"x", "w", "y", "z"}));
    // Inserting a link that is already there moves it, and a place past the end, here 7 of 4,
    // means the end.
    bundle.Insert(w, std::size_t{7}, false);
    EXPECT_EQ(Names(bundle), (std::vector<std::string>{"x", "y", "z", "w"}));
    bundle.Insert(w, bundle.at(0), false);
    EXPECT_EQ(Names(bundle), (std::vector<std::string>{"w", "x", "y", "z"}));
    bundle.Insert(w, bundle.at(3), true);
    EXPECT_EQ(Names(bundle), (std::vector<std::string>{"x", "y", "z", "w"}));
    bundle.Exchange(bundle.at(0), w);
    EXPECT_EQ(Names(bundle), (std::vector<std::string>{"w", "y", "z", "x"}));
    // Adding a link already held and then removing it once leaves no trace of it.
    bundle.Add(w);
    bundle.Remove(w);
    EXPECT_EQ(Names(bundle), (std::vector<std::string>{"y", "z", "x"}));
}

TEST_F(LinkBundleTest, MatchesPathPatterns) {
    LinkBundle bundle = Named({"agree", "", "disagree", "example"});
    Node* gone = Make("gone");
    bundle.Add(MakeLink(a, gone, "agree"));
    // This hides the last link too. A usable pattern drops that link from both answers, while an
    // empty or malformed one returns the whole bundle, hidden link included; that is why "agree"
    // comes back once for a real pattern and twice for "(".
    gone->Hide();
    struct Case {
        std::string pattern;
        std::vector<std::string> on;
        std::vector<std::string> notOn;
    };
    std::vector<std::string> all{"agree", "", "disagree", "example", "agree"};
    // Patterns are searched for anywhere in the name, so "agree" also finds "disagree" unless
    // anchored. Case matters, and a link without a name is matched as "untitled".
    for (auto const& c : std::vector<Case>{{"", all, all},
                                           {"*", all, all},
                                           {"(", all, all},
                                           {"[z-a]", all, all},
                                           {"agree", {"agree", "disagree"}, {"", "example"}},
                                           {"^agree$", {"agree"}, {"", "disagree", "example"}},
                                           {"^untitled$", {""}, {"agree", "disagree", "example"}},
                                           {"AGREE", {}, {"agree", "", "disagree", "example"}}}) {
        EXPECT_EQ(Names(bundle.OnPath(c.pattern)), c.on) << c.pattern;
        EXPECT_EQ(Names(bundle.NotOnPath(c.pattern)), c.notOn) << c.pattern;
    }
}

// A pattern too complex to match against a name keeps the whole bundle instead of throwing.
TEST_F(LinkBundleTest, AMatchThatFailsKeepsTheWholeBundle) {
    LinkBundle bundle = Named({"short", std::string(40, 'a')});
    // Makes sure that the matcher really gives up here. Had it simply found no match, OnPath would
    // return 0 links, not 2.
    ASSERT_FALSE(LinkPattern::For("(a*)*(a*)*(a*)*b")->Search(std::string(40, 'a')).has_value());
    EXPECT_EQ(bundle.OnPath("(a*)*(a*)*(a*)*b").size(), 2u);
    EXPECT_EQ(bundle.NotOnPath("(a*)*(a*)*(a*)*b").size(), 2u);
}

TEST_F(LinkBundleTest, QueriesKeepTheOrder) {
    Node* c = Make("c");
    Link* ab = MakeLink(a, b, "p");
    Link* text = MakeTextLink(a, c, 0, 3);
    Link* web = MakeWebLink(b, "http://x.org/");
    Link* proto = MakeLink(c, a, "prototype");
    Link* ca = MakeLink(c, a, "p");
    LinkBundle all(std::vector<Link*>{ab, text, web, proto, ca});
    EXPECT_EQ(all.ListLinksFrom(a, false), LinkBundle({ab, text}));
    EXPECT_EQ(all.ListLinks(a, false), LinkBundle({ab, text, proto, ca}));
    EXPECT_EQ(all.ListBasicLinksFrom(a, false), LinkBundle({ab}));
    EXPECT_EQ(all.ListTextLinksFrom(a, false), LinkBundle({text}));
    EXPECT_EQ(all.ListTextLinksFrom(nullptr, true), LinkBundle());
    EXPECT_EQ(all.ListWebLinksFrom(b, false), LinkBundle({web}));
    EXPECT_EQ(all.OmitPrototypes().OmitWebLinks(), LinkBundle({ab, text, ca}));
    // Keeps the first link of each source: ab for a, web for b and proto for c.
    EXPECT_EQ(all.WithUniqueSources(), LinkBundle({ab, web, proto}));
    EXPECT_EQ(all.LinksOnPath(Path("p"), false), LinkBundle({ab, ca}));
    EXPECT_EQ(all.First([](Link* link) { return link->IsWebLink(); }), web);
    EXPECT_TRUE(all.Any([](Link* link) { return link->IsPrototype(); }));
    EXPECT_FALSE(all.Every([](Link* link) { return link->IsPrototype(); }));
    EXPECT_TRUE(LinkBundle().Every([](Link*) { return false; }));
    // The text link ends at c, so it now needs the flag for hidden links.
    c->Hide();
    EXPECT_EQ(all.ListLinksFrom(a, false), LinkBundle({ab}));
    EXPECT_EQ(all.ListLinksFrom(a, true), LinkBundle({ab, text}));
}

TEST_F(LinkBundleTest, SortsByAnchorStart) {
    Link* late = MakeTextLink(a, b, 9, 1);
    Link* early = MakeTextLink(a, b, 2, 1);
    Link* plain = MakeLink(a, b);
    // A link without an anchor sorts ahead of those that have one.
    EXPECT_EQ(LinkBundle({late, early, plain}).sort(), LinkBundle({plain, early, late}));
}

TEST_F(LinkBundleTest, TextRelativeToASpan) {
    a->SetID(1, "c");
    b->SetID(2, "c");
    LinkBundle bundle({MakeTextLink(a, b, 12, 10), MakeTextLink(a, b, 20, 3), MakeLink(a, b)});
    // The span covers 10 up to 20. The first link starts at 12, so 2 into the span, and its length
    // of 10 is cut to 8.
    std::string text = bundle.ToString(TextSpan(10, 10, false));
    using namespace std::string_literals;
    // The suffix keeps the zero bytes, at which a plain C string would end. The pieces are split
    // because "\0" directly followed by "2" in one literal would read as a single octal escape.
    EXPECT_EQ(text,
              "1c\0"s
              "2c\0"s
              "\0\0\0\0\0"s
              "2 8 -1 0 0 0 0 0 ");
}

TEST(Path, NamesTheUntitledPath) {
    // The constructor takes the placeholder as a real name, whereas SetName turns it into the
    // empty name, which Name then shows as the placeholder.
    Path untitled("<untitled>");
    EXPECT_EQ(untitled.Name(), "<untitled>");
    EXPECT_EQ(untitled.ActualName(), "<untitled>");
    Path path;
    EXPECT_EQ(path.Name(), "<untitled>");
    EXPECT_TRUE(path.IsNamed("<untitled>"));
    path.SetName("<untitled>");
    EXPECT_EQ(path.ActualName(), "");
    path.SetName("next");
    EXPECT_TRUE(path.IsNamed("next"));
    EXPECT_FALSE(path.IsNamed("<untitled>"));
}

TEST_F(LinkBundleTest, NodesOnAPathInTheirOrder) {
    Node* c = Make("c");
    Node* d = Make("d");
    Node* e = Make("e");
    // Made out of sequence, the links on "p" still form the chain e, c, a, b, d, which is the
    // order expected. The note e is in the vector beforehand and must not appear twice.
    MakeLink(a, b, "p");
    MakeLink(c, a, "p");
    MakeLink(b, d, "p");
    MakeLink(e, d, "q");
    MakeLink(e, c, "p");
    NodeVector notes;
    notes.Add(e);
    Path("p").NodesOnPath(document.get(), notes);
    EXPECT_EQ(std::vector<Node*>(notes.begin(), notes.end()), (std::vector<Node*>{e, c, a, b, d}));
}

}  // namespace
}  // namespace weft::test
