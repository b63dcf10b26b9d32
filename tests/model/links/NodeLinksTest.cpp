/*
 * Checks NodeLinks, a view that answers questions about one note's links and creates new ones. The
 * tests make links through the fixture or the view itself, then ask views of either end where each
 * link appears. Views are built from a bare note pointer, may be made afresh at any point, and
 * accept null.
 */
#include <gtest/gtest.h>

#include "model/links/Link.h"
#include "model/links/LinkManager.h"
#include "model/links/NodeLinks.h"
#include "tests/model/links/LinksFixture.h"

namespace weft {
namespace {

class NodeLinksTest : public test::LinksTest {};

TEST_F(NodeLinksTest, ListsSortLinksByKindAndDirection) {
    Node* a = Make("A");
    Node* b = Make("B");
    Link* basic = MakeLink(a, b, "agrees");
    Link* text = MakeTextLink(a, b, 0, 3);
    Link* web = MakeWebLink(a, "https://example.org/");
    NodeLinks from(a);
    NodeLinks to(b);
    EXPECT_TRUE(from.HasLinks());
    EXPECT_TRUE(from.HasTextLinks());
    // HasLinks looks at outgoing links only: two links arrive at b, yet it has none.
    EXPECT_FALSE(to.HasLinks());
    EXPECT_EQ(from.OutboundTextLinks().size(), 1u);
    EXPECT_EQ(from.OutboundTextLinks().at(0), text);
    EXPECT_EQ(to.InboundTextLinks().size(), 1u);
    EXPECT_EQ(from.WebLinks().size(), 1u);
    EXPECT_EQ(from.WebLinks().at(0), web);
    // IndexOf returns the list's size when a link is absent, so "not equal to size" means present.
    // The text link is kept out of the basic list.
    EXPECT_NE(from.OutboundBasicLinks().IndexOf(basic), from.OutboundBasicLinks().size());
    EXPECT_EQ(from.OutboundBasicLinks().IndexOf(text), from.OutboundBasicLinks().size());
    EXPECT_NE(to.InboundBasicLinks().IndexOf(basic), to.InboundBasicLinks().size());
    EXPECT_EQ(from.All().size(), 3u);
    EXPECT_TRUE(from.Has(basic));
}

TEST_F(NodeLinksTest, TheLinkOrderCountsFromOne) {
    Node* a = Make("A");
    Node* b = Make("B");
    Link* first = MakeLink(a, b, "one");
    Link* second = MakeLink(a, b, "two");
    NodeLinks links(a);
    EXPECT_EQ(links.Get(-1), nullptr);
    EXPECT_EQ(links.Get(2), nullptr);
    EXPECT_EQ(links.Get(0), first);
    // Get counts from 0 and gives null outside the range, while PriorityOf counts from 1 and keeps
    // 0 for a link that is not the note's.
    EXPECT_EQ(links.PriorityOf(second), 2u);
    // Insert moves a link that is already listed: first goes from 1 to 2 and second drops from 2
    // to 1.
    links.Insert(first, 2);
    EXPECT_EQ(links.PriorityOf(first), 2u);
    EXPECT_EQ(links.PriorityOf(second), 1u);

    // The second document is built with the services the fixture installed, and gives a link that
    // the first note cannot know.
    auto other = std::make_unique<Hypertext>();
    Link* elsewhere =
        NodeLinks(other->Root()).CreateLink(other->Root(), Node::Create("C", other->Root()), "x");
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_EQ(links.PriorityOf(elsewhere), 0u);
    EXPECT_FALSE(links.Has(elsewhere));
}

TEST_F(NodeLinksTest, CreatedLinksCarryTheirType) {
    Node* prototype = Make("P");
    Node* note = Make("N");
    NodeLinks links(note);
    Link* typed = links.CreateLink(note, prototype, "disagrees");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->Name(), "disagrees");
    Link* inherits = links.CreatePrototypeLink(prototype);
    ASSERT_NE(inherits, nullptr);
    EXPECT_TRUE(inherits->IsPrototype());
    // The prototype link runs out of the prototype, towards the note, and is looked up in the list
    // that includes hidden links. The "disagrees" link arrives at the prototype, so it does not
    // take index 0 here.
    EXPECT_EQ(NodeLinks(prototype).OutboundLinksIncludeHidden().IndexOf(inherits), 0u);
    EXPECT_EQ(links.CreatePrototypeLink(nullptr), nullptr);
    EXPECT_EQ(links.GetLinkTypes(), document->GetLinkTypes());
    links.RoadmapHasPrototypeLinks(true);
    EXPECT_TRUE(document->RoadmapHasPrototypeLinks());
    // A view of no note creates nothing, even when both ends are valid.
    EXPECT_EQ(NodeLinks(nullptr).CreateLink(note, prototype), nullptr);
}

}  // namespace
}  // namespace weft
