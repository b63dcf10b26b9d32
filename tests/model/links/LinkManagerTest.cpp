/*
 * Checks the document-wide order of links and the listings by note drawn from it. Tests make
 * links, change them through the document, the manager or the link itself, and then ask for
 * listings that must match the new state at once. The order decides a link's priority, and every
 * listing keeps to it. Removing a link from the manager leaves the link alive in the caller's
 * hands, whereas deleting a note destroys its links as well. One test edits links while another
 * thread lists them.
 */
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "model/changes/ChangeBits.h"
#include "model/changes/StChanges.h"
#include "model/links/LinkHolder.h"
#include "model/links/LinkManager.h"
#include "model/links/NodeLinks.h"
#include "model/links/Path.h"
#include "tests/model/links/LinksFixture.h"

namespace weft::test {
namespace {

class LinkManagerTest : public LinksTest {
protected:
    LinkManager& Manager() { return *document->Links(); }

    Node* a = Make("a");
    Node* b = Make("b");
    Node* c = Make("c");
};

TEST_F(LinkManagerTest, PriorityIsThePlaceInTheOrder) {
    Link* first = MakeLink(a, b);
    Link* second = MakeLink(b, c);
    // Priorities count from 1, while Get counts from 0, so the link with priority 2 is at place 1.
    // A priority of 0 means that the link is not in the list.
    EXPECT_EQ(Manager().PriorityOf(first), 1u);
    EXPECT_EQ(Manager().PriorityOf(second), 2u);
    EXPECT_EQ(Manager().Get(1), second);
    std::unique_ptr<Link> loose(new CLink());
    EXPECT_EQ(Manager().PriorityOf(loose.get()), 0u);
    EXPECT_EQ(Manager().PriorityOf(nullptr), 0u);
    EXPECT_FALSE(document->HasLink(nullptr));
    // A note's view gives the priority in the whole document, even for a link that does not touch
    // the note.
    EXPECT_EQ(NodeLinks(a).PriorityOf(second), 2u);
}

TEST_F(LinkManagerTest, ListingFromANoteFollowsAddingAndReordering) {
    Link* ab = MakeLink(a, b);
    Link* ac = MakeLink(a, c);
    LinkBundle once = Manager().ListLinksFrom(a, false);
    // Asking twice before anything changes would bring out a difference between a fresh answer and
    // a kept one.
    EXPECT_EQ(once, Manager().ListLinksFrom(a, false));
    EXPECT_EQ(once, LinkBundle({ab, ac}));
    Link* aa = MakeLink(a, a);
    EXPECT_EQ(Manager().ListLinksFrom(a, false), LinkBundle({ab, ac, aa}));
    EXPECT_EQ(Manager().ListLinksTo(a, false), LinkBundle({aa}));

    // Starting from ab, ac, aa, the exchange gives aa, ac, ab. Moving ab to place 0 gives ab, aa,
    // ac, and putting ac before aa gives ab, ac, aa.
    document->ExchangeLinks(ab, aa);
    EXPECT_EQ(Manager().ListLinksFrom(a, false), LinkBundle({aa, ac, ab}));
    Manager().Insert(ab, std::size_t{0}, false);
    EXPECT_EQ(Manager().ListLinksFrom(a, false), LinkBundle({ab, aa, ac}));
    Manager().InsertBefore(ac, aa);
    EXPECT_EQ(Manager().ListLinksFrom(a, false), LinkBundle({ab, ac, aa}));
    EXPECT_EQ(Manager().All(), LinkBundle({ab, ac, aa}));

    ac->Delete();
    EXPECT_EQ(Manager().ListLinksFrom(a, false), LinkBundle({ab, aa}));
    EXPECT_EQ(Manager().ListLinksTo(c, false), LinkBundle());
}

TEST_F(LinkManagerTest, ListingFollowsLinksWhoseEndsMove) {
    Link* ab = MakeLink(a, b);
    // Listing before the ends move matters: an answer kept from here would be wrong afterwards.
    ASSERT_EQ(Manager().ListLinksFrom(a, false), LinkBundle({ab}));
    ASSERT_EQ(Manager().ListLinksTo(c, false), LinkBundle());
    ab->SetDest(c);
    ab->SetSource(b);
    // All four listings are affected: a loses the link to b as source, and b loses it to c as
    // destination.
    EXPECT_EQ(Manager().ListLinksFrom(a, false), LinkBundle());
    EXPECT_EQ(Manager().ListLinksFrom(b, false), LinkBundle({ab}));
    EXPECT_EQ(Manager().ListLinksTo(b, false), LinkBundle());
    EXPECT_EQ(Manager().ListLinksTo(c, false), LinkBundle({ab}));
}

TEST_F(LinkManagerTest, HiddenNotesHaveNoLinksUnlessAsked) {
    Link* ab = MakeLink(a, b);
    Link* ca = MakeLink(c, a);
    EXPECT_EQ(Manager().ListLinksFrom(a, false), LinkBundle({ab}));
    a->Hide();
    // The plus turns each lambda into a plain function pointer. Without it the lambdas would have
    // different types and could not share one braced list.
    for (bool (*empty)(LinkManager&, Node*) : {
             +[](LinkManager&m, Node*n) { return m.ListLinksFrom(n, false).empty(); },
             +[](LinkManager&m, Node*n) { return m.ListLinksTo(n, false).empty(); },
             +[](LinkManager&m, Node*n) { return m.ListLinks(n, false).empty(); },
             +[](LinkManager&m, Node*n) { return m.ListBasicLinksFrom(n, false).empty(); },
         })
        EXPECT_TRUE(empty(Manager(), a));
    EXPECT_EQ(Manager().ListLinksFrom(a, true), LinkBundle({ab}));
    EXPECT_EQ(Manager().ListLinks(a, true), LinkBundle({ab, ca}));
    // The other end's listing follows the hiding without being told.
    EXPECT_EQ(Manager().ListLinksFrom(c, false), LinkBundle());
    EXPECT_EQ(Manager().HiddenLinks(), LinkBundle({ab, ca}));
    a->Show();
    document->Root()->AddYoungestSon(a);
    EXPECT_EQ(Manager().ListLinksFrom(c, false), LinkBundle({ca}));
    EXPECT_TRUE(Manager().ListTextLinksFrom(nullptr, false).empty());
}

TEST_F(LinkManagerTest, AddingAndRemovingReportToBothEnds) {
    Link* ab = nullptr;
    {
        // The batch keeps the changes pending, so that they can be inspected per note.
        StChanges batch(document.get());
        ab = MakeLink(a, b);
        EXPECT_EQ(document->PendingChanges(a) & ChangedLink, ChangedLink);
        EXPECT_EQ(document->PendingChanges(b) & ChangedLink, ChangedLink);
        EXPECT_EQ(document->PendingChanges(c) & ChangedLink, 0u);
        // Clears what the adding reported; otherwise the checks after the removal would pass on
        // old changes.
        document->TakeChanges();
        Manager().Remove(ab);
        EXPECT_EQ(document->PendingChanges(a) & ChangedLink, ChangedLink);
        EXPECT_EQ(document->PendingChanges(b) & ChangedLink, ChangedLink);
        document->TakeChanges();
    }
    EXPECT_FALSE(document->HasLink(ab));
    // Removal hands the link back rather than destroying it.
    delete ab;
}

// Without a root to report through, removal only takes the link out.
TEST_F(LinkManagerTest, RemovingWithoutARootReportsNothing) {
    // Declared ahead of the manager, which keeps a pointer to it, so that it is destroyed later.
    LinkHolder rootless;
    LinkManager manager(&rootless);
    std::unique_ptr<Link> link(new CLink());
    link->SetSource(a);
    link->SetDest(b);
    manager.Add(link.get());
    ASSERT_EQ(manager.ListLinksFrom(a, false).size(), 1u);
    // Opened after the adding, so that the check below is about the removal.
    StChanges batch(document.get());
    manager.Remove(link.get());
    EXPECT_EQ(manager.size(), 0u);
    EXPECT_TRUE(manager.ListLinksFrom(a, false).empty());
    EXPECT_TRUE(manager.ListLinksTo(b, false).empty());
    EXPECT_EQ(document->PendingChanges(a), 0u);
}

TEST_F(LinkManagerTest, DestroyingANoteDestroysItsLinks) {
    MakeLink(a, b);
    MakeLink(c, a);
    Link* bc = MakeLink(b, c);
    int before = Link::sCount;
    delete a;
    // The links a to b and c to a go with the note, hence 2 fewer; the link from b to c stays.
    EXPECT_EQ(Link::sCount, before - 2);
    EXPECT_EQ(Manager().All(), LinkBundle({bc}));
    EXPECT_EQ(Manager().ListLinksTo(c, false), LinkBundle({bc}));
}

// A removed link leaves every reading of the order, which closes up behind it; put back, it
// comes last.
TEST_F(LinkManagerTest, RemovedLinksLeaveTheOrder) {
    Link* ab = MakeLink(a, b);
    Link* bc = MakeLink(b, c);
    Link* ca = MakeLink(c, a);
    Manager().Remove(bc);
    EXPECT_EQ(Manager().size(), 2u);
    // With the middle link gone, ca moves up from priority 3 to 2.
    EXPECT_EQ(Manager().PriorityOf(ca), 2u);
    EXPECT_EQ(Manager().PriorityOf(bc), 0u);
    EXPECT_EQ(Manager().Get(1), ca);
    EXPECT_EQ(Manager().ListLinks(b, true), LinkBundle({ab}));
    Manager().Add(bc);
    EXPECT_EQ(Manager().All(), LinkBundle({ab, ca, bc}));
    Manager().Remove(ab);
    Manager().Remove(ca);
    EXPECT_EQ(Manager().All(), LinkBundle({bc}));
    // These two were taken out and belong to the test, while bc was put back and is left to the
    // document.
    delete ab;
    delete ca;
}

// The links of a note are those from and to it, hidden ones too, a link to itself once.
TEST_F(LinkManagerTest, TheLinksOfANoteIncludeHiddenOnesAndALoopOnce) {
    Link* ab = MakeLink(a, b);
    Link* aa = MakeLink(a, a);
    Link* ca = MakeLink(c, a);
    MakeLink(b, c);
    // Hiding c hides ca as well, yet LinksOf still returns it.
    c->Hide();
    EXPECT_EQ(Manager().LinksOf(a), LinkBundle({ab, aa, ca}));
    EXPECT_EQ(Manager().LinksOf(nullptr), LinkBundle());
}

// Each listing of a note answers what a walk of the whole list in priority order keeps, after
// links of every kind are made, moved in the order, given new ends, hidden and deleted.
TEST_F(LinkManagerTest, EveryListingOfANoteAgreesWithTheWholeList) {
    Link* ab = MakeLink(a, b);
    Link* aa = MakeLink(a, a);
    Link* text = MakeTextLink(a, c, 0, 2);
    Link* web = MakeWebLink(a, "http://example.com");
    Link* ca = MakeLink(c, a);
    Link* bc = MakeLink(b, c);
    using Listing = LinkBundle (LinkManager::*)(Node const*, bool) const;
    using Walk = LinkBundle (LinkBundle::*)(Node const*, bool) const;
    // Each pair sets a listing of the manager beside the bundle's walk that must give the same
    // links. The index k in a failure message refers to this order.
    std::vector<std::pair<Listing, Walk>> const listings = {
        {&LinkManager::ListLinks, &LinkBundle::ListLinks},
        {&LinkManager::ListTextLinksFrom, &LinkBundle::ListTextLinksFrom},
        {&LinkManager::ListTextLinksTo, &LinkBundle::ListTextLinksTo},
        {&LinkManager::ListBasicLinksFrom, &LinkBundle::ListBasicLinksFrom},
        {&LinkManager::ListBasicLinksTo, &LinkBundle::ListBasicLinksTo},
        {&LinkManager::ListWebLinksFrom, &LinkBundle::ListWebLinksFrom},
        {&LinkManager::ListLinksFrom, &LinkBundle::ListLinksFrom},
        {&LinkManager::ListLinksTo, &LinkBundle::ListLinksTo},
    };
    // The steps build on each other, so their order matters. The list starts as ab, aa, text, web,
    // ca, bc; the exchange makes it ca, aa, text, web, ab, bc, and moving bc first makes it bc,
    // ca, aa, text, web, ab. A place past the end, such as 99, means the end. Steps added after
    // the deletion must not use bc.
    std::vector<std::pair<char const*, std::function<void()>>> const steps = {
        {"made", [] {}},
        {"exchanged", [&] { document->ExchangeLinks(ab, ca); }},
        {"moved first", [&] { Manager().Insert(bc, std::size_t{0}, false); }},
        {"moved before", [&] { Manager().InsertBefore(aa, text); }},
        {"moved to the end", [&] { Manager().Insert(ab, std::size_t{99}, false); }},
        {"end moved", [&] { ca->SetSource(b); }},
        {"hidden", [&] { c->Hide(); }},
        {"deleted", [&] { bc->Delete(); }},
        {"exchanged again", [&] { document->ExchangeLinks(web, aa); }},
    };
    for (auto const& [step, act] : steps) {
        act();
        LinkBundle const all = Manager().All();
        for (Node* note : {a, b, c})
            for (bool withHidden : {false, true})
                for (std::size_t k = 0; k < listings.size(); ++k) {
                    // For a hidden note the manager answers nothing unless hidden links are asked
                    // for, so the expected bundle is set to empty here without a walk.
                    LinkBundle expected =
                        !withHidden && note->IsHidden() ? LinkBundle() : (all.*listings[k].second)(note, withHidden);
                    // Runs for 9 steps, 3 notes, both flags and 8 listings, 432 comparisons, so
                    // the message names the case.
                    EXPECT_EQ((Manager().*listings[k].first)(note, withHidden), expected)
                        << step << ", listing " << k << ", note " << note->Name() << ", hidden " << withHidden;
                }
    }
}

TEST_F(LinkManagerTest, PathsAndTypesInUse) {
    Link* ab = MakeLink(a, b, "agree");
    MakeLink(b, c, "other");
    Path agree("agree");
    EXPECT_EQ(Manager().LinksOnPath(&agree, false), LinkBundle({ab}));
    EXPECT_EQ(NodeLinks::ForHypertext(document.get()).LinksOnPath(&agree), LinkBundle({ab}));
    // A null path selects nothing, even with hidden links allowed.
    EXPECT_TRUE(Manager().LinksOnPath(nullptr, true).empty());
    EXPECT_TRUE(Manager().UsesLinkType(LinkType("other")));
    EXPECT_FALSE(Manager().UsesLinkType(LinkType("none")));
}

TEST_F(LinkManagerTest, NotesCountTheirLinks) {
    MakeWebLink(a, "http://x.org/");
    struct Case {
        char const* name;
        long a;
        long b;
    };
    auto check = [&](std::vector<Case> const& cases) {
        for (auto const& c : cases) {
            EXPECT_EQ(a->GetLong(c.name), c.a) << c.name;
            EXPECT_EQ(b->GetLong(c.name), c.b) << c.name;
        }
    };
    // A lone web link counts as web and as plain, but not as outbound.
    check({{"OutboundLinkCount", 0, 0},
           {"WebLinkCount", 1, 0},
           {"PlainLinkCount", 1, 0},
           {"TextLinkCount", 0, 0},
           {"InboundLinkCount", 0, 0}});
    MakeTextLink(a, b, 0, 2);
    MakeLink(b, a, "prototype");
    MakeLink(c, b);
    // The prototype link from b to a is left out of b's outbound and a's inbound count, yet it is
    // one of b's plain links. The text link and the link from c make up b's 2 inbound ones.
    check({{"OutboundLinkCount", 1, 0},
           {"WebLinkCount", 1, 0},
           {"PlainLinkCount", 1, 1},
           {"TextLinkCount", 1, 0},
           {"InboundLinkCount", 0, 2}});
    // The count is worked out from the links, so a value set by hand does not show.
    a->Set("OutboundLinkCount", "7");
    EXPECT_EQ(a->GetLong("OutboundLinkCount"), 1);
}

TEST(WikiWord, LettersWithAnInnerCapital) {
    struct Case {
        char const* text;
        bool wiki;
    };
    // The first letter may be small and the inner capital may come last, as in "wikiW". A digit,
    // punctuation or a letter outside ASCII rules the word out.
    for (auto const& c : std::vector<Case>{{"WikiWord", true},
                                           {"wikiWord", true},
                                           {"ThreeWordsHere", true},
                                           {"Wiki", false},
                                           {"WIKIword", false},
                                           {"Wiki2Word", false},
                                           {"WikiWord!", false},
                                           {"wikiW", true},
                                           {"", false},
                                           {"Wiki\xc3\xa9Word", false}})
        EXPECT_EQ(Hypertext::IsWikiWord(c.text), c.wiki) << c.text;
}

// A reader on another thread lists a note's links while this thread adds, reorders and
// removes others; it always sees exactly the links that stay.
TEST_F(LinkManagerTest, ListingWhileAnotherThreadEdits) {
    // Both links exist before the reader starts, so its answers should be the same from the first
    // listing to the last.
    Link* ab = MakeLink(a, b);
    Link* ac = MakeLink(a, c);
    std::atomic<bool> done{false};
    // Both threads touch these two variables, hence the atomics. The reader counts mismatches and
    // the check is made after it has ended.
    std::atomic<int> wrong{0};
    std::thread reader([&] {
        while (!done) {
            LinkBundle from = Manager().ListLinksFrom(a, false);
            if (from != LinkBundle({ab, ac})) ++wrong;
            if (Manager().ListLinksTo(c, false) != LinkBundle({ac})) ++wrong;
        }
    });
    for (int i = 0; i < 300; ++i) {
        // The passing links run from b to a and from c to b. None starts at a or ends at c, so
        // they change the list without belonging to either listing the reader checks.
        Link* ba = MakeLink(b, a);
        Link* cb = MakeLink(c, b);
        document->ExchangeLinks(ba, cb);
        ba->Delete();
        cb->Delete();
    }
    // Must be set before the join, which would otherwise wait for a loop that does not end.
    done = true;
    reader.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace weft::test
