/*
 * Plays a reader moving through a document: choosing links by click, testing guards, counting
 * visits, restarting and being dealt a next note. WeftwanderFacade objects are made for a note,
 * used and thrown away, so whatever must last between calls is read back from note attributes, the
 * history or the document's current context. A fake language runs the guards and actions and
 * records which ran on which note, which lets the tests check that an action ran, and how often.
 * The reader note has to be created before a test can check what is recorded on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/document/ActionContext.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/document/WeftwanderFacade.h"
#include "model/links/CLink.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "model/reading/HTPath.h"
#include "model/reading/History.h"
#include "tests/model/nodes/FakeLanguage.h"

namespace weft {
namespace {

using Texts = std::vector<std::string>;

class Reading : public ::testing::Test {
protected:
    Reading() {
        previous = DocumentServices::Installed();
        DocumentServices::Install(std::make_shared<DocumentServices>());
        Action::Install(&language);
        document = std::make_unique<Hypertext>();
    }
    // The document is destroyed while the language and services are still installed. The language
    // is a member, so Action must let go of its address before the fixture's members are
    // destroyed.
    ~Reading() override {
        document.reset();
        Action::Install(nullptr);
        DocumentServices::Install(previous);
    }
    // Appends the note after the root's last child, so the outline order of such notes is the
    // order of the calls.
    Node* Note(std::string const& name) {
        return Node::Create(name, document->Root(), document->Root()->YoungestSon());
    }
    // A link owned by the document; a text link when start is not negative.
    Link* LinkTo(Node* from, Node* to, std::string const& name = "", std::string const& guard = "",
                 int start = -1, int length = 0) {
        auto* link = new CLink(document.get(), name, guard, from, to);
        // Zero is a real text position, which is why the default is -1. A link without a start
        // stays a basic link.
        if (start >= 0) {
            link->SetSourceStart(start);
            link->SetSourceLength(length);
        }
        return link;
    }
    // Dereferences the current context without a test, so the document must have one.
    ActionContext& Context() { return *document->CurrentContext(); }

    std::shared_ptr<DocumentServices const> previous;
    test::FakeLanguage language;
    std::unique_ptr<Hypertext> document;
};

// At position 4 with no word, six text links cover the click. The one-character links drop out by
// name, by guard or by a refusing destination, and of the two links of length 3 the earlier wins.
TEST_F(Reading, AClickFollowsTheShortestUsableTextLinkElseTheFirstBasicLink) {
    Node* page = Note("Page");
    Node* me = WeftwanderFacade(page).CreateMyNode();
    Node* dest = Note("Dest");
    Node* closed = Note("Closed");
    closed->Set("Requirements", std::string("false"));
    // Leaves a mark on the note when its destination is tested, so the check of Subtitle further
    // down shows that the link was really considered and then refused.
    closed->Set("BeforeVisit", std::string("Subtitle=checked"));
    Link* whole = LinkTo(page, dest, "", "", 0, 10);
    Link* first = LinkTo(page, dest, "", "", 2, 3);
    LinkTo(page, dest, "", "", 4, 3);                        // as short, but later
    LinkTo(page, dest, "to shark", "", 4, 1);                // never chosen by a click
    Link* needsWord = LinkTo(page, dest, "", "word", 4, 1);  // holds for a non-empty word
    LinkTo(page, closed, "", "", 4, 1);                      // its destination refuses
    LinkTo(page, dest, "", "false", 20, 2);
    Link* basicShark = LinkTo(page, dest, "shark");

    struct Case {
        long position;
        std::string word;
        Link* expected;
    };
    // A word satisfies the guard of needsWord, which then wins with length 1. Position 10 still
    // belongs to the link that starts at 0 with length 10, so the end counts as inside. At 21 the
    // only text link has a false guard, and the choice falls to the basic link, which may be named
    // "shark".
    for (Case const& c :
         std::vector<Case>{{4, "", first}, {4, "x", needsWord}, {10, "", whole}, {21, "", basicShark}}) {
        EXPECT_EQ(WeftwanderFacade(page).ChooseLinkFor(c.position, c.word), c.expected)
            << c.position << c.word;
        EXPECT_EQ(page->GetString("ChosenWord"), c.word);
        EXPECT_EQ(me->GetString("ChosenWord"), c.word);
        // The scan makes links current while it tests them and must leave none behind, or later
        // guards would see a stale link.
        EXPECT_FALSE(Context().HasCurrentLink());
    }
    EXPECT_EQ(closed->GetString("Subtitle"), "checked");
    EXPECT_EQ(Context().CurrentWord(), "");
}

TEST_F(Reading, GuardsSeeTheLinkUnderTestAndHoldWhenTheyDoNotParse) {
    Node* page = Note("Page");
    Node* dest = Note("Dest");
    LinkTo(page, dest, "", "dest");
    Link* broken = LinkTo(page, dest, "", "bad(");
    Link* fails = LinkTo(page, dest, "", "0");
    WeftwanderFacade reading(page);
    // Two of the three remain, in their original order: the link whose guard reads its
    // destination, then the one whose guard does not parse. The guard "0" counts as false.
    std::vector<Link*> usable = reading.LinksWithGuardsSatisfied(NodeLinks(page).OutboundLinks());
    ASSERT_EQ(usable.size(), 2u);
    EXPECT_EQ(usable.back(), broken);
    EXPECT_NE(usable.front(), fails);
    EXPECT_FALSE(Context().HasCurrentLink());
    // Outside a scan no link is current, so the same guard fails.
    EXPECT_FALSE(reading.GuardSatisfied("dest", ""));
    EXPECT_TRUE(reading.GuardSatisfied("", "kept"));
    EXPECT_EQ(Context().CurrentWord(), "");  // an empty guard leaves the word alone
    EXPECT_FALSE(reading.GuardSatisfied("word", ""));
    EXPECT_TRUE(reading.GuardSatisfied("word", "dog"));
    // A guard that is not empty leaves its word in the context after the call, unlike a finished
    // click, which ends with an empty word.
    EXPECT_EQ(reading.CurrentWord(), "dog");
}

// The chain follows links whose name contains "shark", so "card shark" counts too. A note without
// such a link is its own end, as C shows.
TEST_F(Reading, ACardSharkChainEndsAtItsLastNoteOrWhereItRepeats) {
    Node* a = Note("A");
    Node* b = Note("B");
    Node* c = Note("C");
    LinkTo(a, b, "shark");
    Link* fromB = LinkTo(b, c, "card shark");
    EXPECT_EQ(WeftwanderFacade(a).CardShark(), c);
    EXPECT_EQ(WeftwanderFacade(c).CardShark(), c);
    // A guard that fails breaks the chain, which then ends at B, the last note reached.
    fromB->SetGuard("false");
    EXPECT_EQ(WeftwanderFacade(a).CardShark(), b);
    fromB->SetGuard("");
    // Closes the ring A, B, C, A. The walk stops at the first note met again, which is the
    // starting note here: A from A, B from B.
    LinkTo(c, a, "shark");
    EXPECT_EQ(WeftwanderFacade(a).CardShark(), a);
    EXPECT_EQ(WeftwanderFacade(b).CardShark(), b);
    EXPECT_EQ(WeftwanderFacade(nullptr).CardShark(), nullptr);
}

TEST_F(Reading, AVisitIsCountedRememberedAndRunsTheVisitActions) {
    Node* page = Note("Page");
    Node* me = WeftwanderFacade(page).CreateMyNode();
    page->Set("OnVisit", std::string("Subtitle=that"));
    // Two separate facades are used, so the count of 2 can only come from what was stored. The
    // visit is counted on the page and on the reader note alike.
    WeftwanderFacade(page).Visited();
    WeftwanderFacade(page).Visited();
    EXPECT_EQ(page->GetLong("Visits"), 2);
    EXPECT_EQ(me->GetLong("Visits"), 2);
    // In the action, "that" comes out as Page, the name of the visited note.
    EXPECT_EQ(page->GetString("Subtitle"), "Page");
    // Reading history is asked of the reader note and is case sensitive.
    EXPECT_TRUE(WeftwanderFacade(me).HasRead("Page"));
    EXPECT_FALSE(WeftwanderFacade(me).HasRead("page"));

    struct Case {
        std::string name;
        bool visited;
    };
    // A plain name and a path from the root both work, and an unknown name is simply not visited.
    // The reader note counts as visited although only Page was.
    for (Case const& c : std::vector<Case>{{"Page", true}, {"/Page", true}, {"me", true}, {"nowhere", false}})
        EXPECT_EQ(WeftwanderFacade(page).HasVisited(c.name), c.visited) << c.name;
}

TEST_F(Reading, RestartClearsReadingStateAndRunsEachResetActionOnce) {
    Node* a = Note("A");
    Node* b = Note("B");
    // Makes the reader note, which the loop after the restart reads through MyNode.
    WeftwanderFacade(a).BuiltInNotes();
    for (Node* note : {a, b}) {
        WeftwanderFacade(note).ChooseLinkFor(0, "word");
        WeftwanderFacade(note).Visited();
        note->Set("ResetAction", std::string("Subtitle=reset"));
    }
    // Drops the runs recorded so far, so the lists compared below hold only what the restart
    // caused.
    language.Forget();
    // Called for A alone, yet it must clear B and the reader note as well.
    WeftwanderFacade(a).Restart();
    for (Node* note : {a, b, WeftwanderFacade(a).MyNode()}) {
        EXPECT_EQ(note->GetLong("Visits"), 0) << note->Name();
        EXPECT_EQ(note->GetString("ChosenWord"), "") << note->Name();
    }
    EXPECT_EQ(language.RunsOn("A"), Texts{"Subtitle=reset"});
    EXPECT_EQ(language.RunsOn("B"), Texts{"Subtitle=reset"});
    EXPECT_TRUE(WeftwanderFacade(a).HasRead("A"));  // the history stays
}

TEST_F(Reading, AnEmptyDocumentGetsACoverPageAndAReaderNoteOnce) {
    Node* root = document->Root();
    Node* me = WeftwanderFacade(root).BuiltInNotes();
    Node* start = HTPath::Get(root, "/start");
    // The checks below dereference the cover page, so the test stops if it was not made.
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(root->Son(), start);
    EXPECT_EQ(start->GetString("Text"), "This is the cover page of your hypertext; new readers begin here");
    EXPECT_EQ(start->GetDouble("Xpos"), 2);
    EXPECT_EQ(start->GetDouble("Ypos"), 4);
    ASSERT_EQ(me, HTPath::Get(root, "/me"));
    EXPECT_EQ(me->GetString("Color"), "lightest warm gray");
    EXPECT_EQ(me->GetDouble("Xpos"), 15);
    EXPECT_EQ(me->GetDouble("Ypos"), -5);
    EXPECT_TRUE(me->GetBoolean("HTMLDontExport"));

    EXPECT_EQ(WeftwanderFacade(root).BuiltInNotes(), me);
    EXPECT_EQ(WeftwanderFacade(root).CreateFirstNode(), start);
    // Repeating both calls must leave the count at three.
    EXPECT_EQ(document->GetAllNodes().size(), 3);
}

// The reader note is the first of the root's children named "me": a note of that name deeper in
// the outline, even an earlier one, is not it; without one, a note named "/me" is.
TEST_F(Reading, TheReaderNoteIsTheFirstChildOfTheRootNamedMe) {
    Node* root = document->Root();
    Node* container = Note("Container");
    Node::Create("me", container);
    // Without a reader note MyNode still returns an object, one that calls itself invalid, so
    // callers have to test Invalid() and not null.
    EXPECT_TRUE(WeftwanderFacade(container).MyNode()->Invalid());
    Node* slashed = Node::Create("/me", container);
    EXPECT_EQ(WeftwanderFacade(container).MyNode(), slashed);
    Node* later = Note("me");
    // Inserted right after the container and so ahead of the other "me", although it was created
    // last: position decides, not age.
    Node* earlier = Node::Create("me", root, container);
    EXPECT_EQ(WeftwanderFacade(later).MyNode(), earlier);
    EXPECT_EQ(HTPath::Get(root, "/me"), earlier);
    // The lookup follows the names as they are now, so renaming the first match hands the role to
    // the next.
    earlier->SetName("not me");
    EXPECT_EQ(WeftwanderFacade(later).MyNode(), later);
}

// A note qualifies when it shares at least one deck with the reader note, has the lowest visit
// count among the candidates and lets the reader in.
TEST_F(Reading, TheSculpturalDestinationIsALeastVisitedDeckNoteThatMayBeReached) {
    Node* start = Note("Start");
    Node* me = WeftwanderFacade(start).CreateMyNode();
    EXPECT_EQ(WeftwanderFacade(start).SculpturalDestination(), nullptr);  // no deck yet

    me->Set("Deck", std::string("red;blue"));
    std::vector<Node*> cards;
    // Cards 0, 2 and 4 are blue, 1 and 3 are green and red, so all five share a deck with the
    // reader. The visits 0, 0, 1, 2, 0 leave cards 0, 1 and 4.
    for (int visits : {0, 0, 1, 2, 0}) {
        Node* card = Note("Card" + std::to_string(cards.size()));
        card->Set("Deck", std::string(cards.size() % 2 == 0 ? "blue" : "green;red"));
        card->SetLong("Visits", visits);
        cards.push_back(card);
    }
    Node* refused = Note("Refused");
    refused->Set("Deck", std::string("red"));
    refused->Set("Requirements", std::string("false"));
    // This note is unvisited and in a matching deck, so only its requirements keep it out. The
    // action records each time it is tested.
    refused->Set("BeforeVisit", std::string("Subtitle=tested"));
    Note("Elsewhere")->Set("Deck", std::string("green"));

    std::set<Node*> seen;
    // The choice is random. If the three cards are equally likely, the chance that 60 draws miss
    // one of them is about 3 × (2/3)^60, below one in a billion.
    for (int draw = 0; draw < 60; ++draw) {
        Node* chosen = WeftwanderFacade(start).SculpturalDestination();
        ASSERT_TRUE(chosen == cards[0] || chosen == cards[1] || chosen == cards[4]) << chosen->Name();
        seen.insert(chosen);
    }
    EXPECT_EQ(seen.size(), 3u);
    Texts before = language.RunsOn("Refused");
    // One test for each draw: the refused note is tried exactly once every time, and its refusal
    // is not remembered.
    EXPECT_EQ(std::count(before.begin(), before.end(), "Subtitle=tested"), 60);
}

}  // namespace
}  // namespace weft
