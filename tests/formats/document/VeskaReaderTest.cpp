/*
 * Feeds hand-built XML to VeskaReader and checks the document that results: its tree, values,
 * links, aliases, prototypes and index, the problems recorded, and the placard shown meanwhile.
 * Small helpers build the text; the fixture reads it into its document and keeps the reader, so a
 * test can ask afterwards for its error message or its window requests. A test that needs a clean
 * start replaces the document, and the replacement has no error list. The paste tests start from a
 * document already read and bring clips in through NodeFinder, with numbers that clash on purpose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>

#include "formats/document/Veska.h"
#include "formats/document/VeskaReader.h"
#include "formats/document/VeskaWriter.h"
#include "foundation/xml/CPlacard.h"
#include "model/agents/Agent.h"
#include "model/agents/AgentState.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Colors.h"
#include "model/collections/NodeFinder.h"
#include "model/document/DocumentServices.h"
#include "model/document/ErrorList.h"
#include "model/document/Hypertext.h"
#include "model/document/MacroList.h"
#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkTypes.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeID.h"
#include "model/nodes/NodeText.h"
#include "model/reading/Lynx.h"
#include "platform/OperationQueue.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

// Keeps read errors in the order they arrive, so tests can check their order as well as their
// text. Autofetch errors are dropped.
class Problems : public ErrorList {
public:
    void AddAutofetchError(std::string const&, Node*, std::string const&) override {}
    void AddReadError(std::string const& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

// Wraps a body in a root element. The closing tag takes the root text up to its first space, so
// "veska version=\"2\"" is closed by "veska"; without a space, find gives npos and the whole text
// is the name. The body goes in as it is, so callers escape it themselves.
std::string Document(std::string const& body,
                     std::string const& root = "kelpforge version=\"2\" revision=\"9\"") {
    std::string name = root.substr(0, root.find(' '));
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<" + root + " >\n" + body + "</" + name + ">\n";
}

// One note element: identity, creator, then whatever it holds.
std::string Item(unsigned id, std::string const& name, std::string const& inside = "",
                 std::string const& creator = "me") {
    // Name and contents are inserted unescaped: contents may be whole elements, and a caller
    // wanting an ampersand writes the entity.
    return "<item ID=\"" + std::to_string(id) + "\" Creator=\"" + creator +
           "\" >\n<attribute name=\"Name\" >" + name + "</attribute>\n" + inside + "</item>\n";
}

// A link names each end by number and creator together, since two notes may share a number under
// different creators. The extra text becomes further attributes of the element, such as a guard or
// a URL.
std::string LinkElement(unsigned from, unsigned to, std::string const& extra = "",
                        std::string const& fromCreator = "me", std::string const& toCreator = "me") {
    return "<link name=\"untitled\" sourceid=\"" + std::to_string(from) + "\" sourcecreator=\"" +
           fromCreator + "\" sstart=\"0\" slen=\"0\" style=\"0\" arrowtype=\"0\" destid=\"" +
           std::to_string(to) + "\" destcreator=\"" + toCreator + "\" " + extra + " />\n";
}

// Records the placards a read makes, told from whichever thread makes the notes.
class Placards {
public:
    // What one placard was told. The entry belongs to the log and not to the placard, so it can
    // still be checked once the placard is gone.
    struct Shown {
        std::string title;
        float maximum = 0;
        std::vector<float> values;
        std::vector<std::string> subtitles;
        int hidden = 0;
    };
    // The maker keeps a pointer to this log, so the log has to outlive the placards made while it
    // is installed.
    Placards() {
        CPlacard::SetMaker([this](std::string const& title) {
            std::lock_guard guard(lock);
            shown.emplace_back().title = title;
            // The placard is given an index and not a pointer, because the vector may move its
            // entries when a later placard is added. The lock is still held here, so the last
            // entry is the one just added.
            return std::make_unique<Recording>(this, shown.size() - 1);
        });
    }
    // Takes away the maker, which would otherwise go on pointing to a log that no longer exists.
    ~Placards() { CPlacard::SetMaker(nullptr); }
    std::mutex lock;
    std::vector<Shown> shown;

private:
    struct Recording : CPlacard {
        Recording(Placards* log, std::size_t index) : log_(log), index_(index) {}
        // A placard destroyed without having been hidden still counts as hidden, as a real one
        // would leave the screen.
        ~Recording() override { Hide(); }
        void Subtitle(std::string const& text) override {
            with([&](Shown& s) { s.subtitles.push_back(text); });
        }
        void set_max(float maximum) override {
            with([&](Shown& s) { s.maximum = maximum; });
        }
        void set_value(float value) override {
            with([&](Shown& s) { s.values.push_back(value); });
        }
        void Hide() override {
            // hidden() is asked before the base class hides, so the first call is counted; a later
            // one, such as the destructor's, adds to the count only if hidden() still says no. The
            // tests expect exactly one.
            if (!hidden()) with([](Shown& s) { ++s.hidden; });
            CPlacard::Hide();
        }
        template <class Change>
        void with(Change change) {
            // The lock is held through the whole change, so a value added on the thread that makes
            // the notes cannot meet a new entry being added on another.
            std::lock_guard guard(log_->lock);
            change(log_->shown[index_]);
        }
        Placards* log_;
        std::size_t index_;
    };
};

class VeskaReaderTest : public ::testing::Test {
protected:
    VeskaReaderTest() {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        // Both folders point to an empty temporary place before the document is made, so anything
        // that looks them up while it is built already finds the test's own.
        setenv("WEFTWANDER_BUNDLE_FOLDER", bundle_.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", bundle_.c_str(), 1);
        document_ = std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
        // Set on this document alone. A test that puts another in its place reads without this
        // list, and has to judge the read by the reader's own message.
        document_->SetErrorList(problems_);
    }
    ~VeskaReaderTest() override {
        // The document goes first, while the services it was made under are still installed.
        document_.reset();
        setenv("WEFTWANDER_BUNDLE_FOLDER", oldBundle_.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", oldSupport_.c_str(), 1);
        DocumentServices::Install(nullptr);
    }

    // Reads the text as a whole document into the fixture's document.
    bool Read(std::string const& text) {
        // A new reader for each read, kept in the fixture because ErrorMessage, Problems and
        // Requests are asked after Read has returned. A second Read drops what the first one
        // reported.
        reader_ = std::make_unique<VeskaReader>(document_->Root(), nullptr, true);
        return reader_->Parse(text);
    }
    Node* Find(std::uint32_t id, std::string const& creator = "me") const {
        // Gives null when no note has this number and creator; several tests rely on that to show
        // that a note was left out. The default creator matches the one Item writes.
        return NodeFinder(document_.get()).Find(id, creator);
    }
    std::vector<std::string> ChildNames(Node const* parent) const {
        std::vector<std::string> names;
        for (Node* child = parent->Son(); child != nullptr; child = child->Brother())
            names.push_back(child->Name());
        return names;
    }
    // A copy in the manager's order, which the tests expect to be the order of the file, so that
    // Links()[0] is the first link that was kept.
    std::vector<Link*> Links() const {
        std::vector<Link*> links;
        for (std::size_t i = 0; i < document_->Links()->size(); ++i)
            links.push_back(document_->Links()->Get(i));
        return links;
    }

    std::string oldBundle_ = std::getenv("WEFTWANDER_BUNDLE_FOLDER");
    std::string oldSupport_ = std::getenv("WEFTWANDER_SUPPORT_FOLDER");
    std::filesystem::path bundle_ = test::TemporaryFolder();
    std::shared_ptr<Problems> problems_ = std::make_shared<Problems>();
    std::unique_ptr<Veska> document_;
    std::unique_ptr<VeskaReader> reader_;
};

// The numbers start at 4000000000, above 2147483647, so they are kept only if they are read as
// unsigned 32-bit values.
TEST_F(VeskaReaderTest, BuildsTheTreeWithValuesTextAndIdentities) {
    ASSERT_TRUE(Read(Document(Item(4000000000u, "Root",
                                   Item(4000000001u, "First",
                                        "<attribute name=\"Color\" >#ff0000</attribute>\n"
                                        "<text >Plain &amp; simple</text>\n<strike >1 2 5 3 9</strike>\n") +
                                       Item(4000000002u, "Second", Item(4000000003u, "Inner"))))));
    Node* root = document_->Root();
    EXPECT_EQ(root->Name(), "Root");
    EXPECT_EQ(root->GetID().GetID(), 4000000000u);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"First", "Second"}));
    Node* first = Find(4000000001u);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "First");
    EXPECT_EQ(first->GetString("Color"), "#ff0000");
    EXPECT_EQ(NodeText(first).GetText(), "Plain & simple");
    TextSpans strike = NodeText(first).GetStrike();
    // The five numbers are taken in pairs of start and length: 1 and 2, then 5 and 3. The 9 has no
    // partner and makes no span.
    ASSERT_EQ(strike.size(), 2u);
    EXPECT_EQ(strike[1].Start(), 5);
    EXPECT_EQ(strike[1].Length(), 3u);
    EXPECT_EQ(ChildNames(Find(4000000002u)), std::vector<std::string>{"Inner"});
    // Notes made after the read never take a number the document already uses.
    EXPECT_GT(NodeID::LastID(), 4000000003u);
    EXPECT_TRUE(problems_->messages.empty());
}

// Notes naming the same colour are read with one value for it: each still has its colour, and
// setting one note's colour leaves the others theirs.
TEST_F(VeskaReaderTest, NotesNamingTheSameColourKeepItWhenOneOfThemChanges) {
    std::string const red = "<attribute name=\"Color\" >#ff0000</attribute>\n";
    ASSERT_TRUE(Read(Document(Item(61, "A", red) + Item(62, "B", red) + Item(63, "C", red))));
    // The note in the middle is the one changed, so a value shared with the note before it or
    // after it would show up in the loop below.
    Find(62)->SetColor("Color", PColor("#00ff00"));
    for (std::uint32_t id : {61u, 63u}) {
        EXPECT_EQ(Find(id)->GetString("Color"), "#ff0000");
        EXPECT_EQ(Find(id)->GetColor("Color"), PColor("#ff0000"));
    }
    EXPECT_EQ(Find(62)->GetColor("Color"), PColor("#00ff00"));
}

// A document read with a container sorted by a count of descendants sorts it again after a note
// is made far below it, though no sort ran since the read.
TEST_F(VeskaReaderTest, AReadContainerSortedByACountIsSortedAgainAfterADeepChange) {
    // P starts with one descendant and Q with two, so the sort gives P, Q. Three more notes nested
    // under P1 raise P to four, and the order has to turn round.
    std::string const p = Item(4000000002u, "P", Item(4000000003u, "P1"));
    std::string const q = Item(4000000004u, "Q", Item(4000000005u, "Q1", Item(4000000006u, "Q2")));
    ASSERT_TRUE(Read(Document(
        Item(4000000000u, "Root",
             Item(4000000001u, "Box", "<attribute name=\"Sort\" >DescendantCount</attribute>\n" + p + q)))));
    Node* box = Find(4000000001u);
    ASSERT_EQ(ChildNames(box), (std::vector<std::string>{"P", "Q"}));
    Node* deep = Find(4000000003u);
    // Each new note becomes the parent of the next, so the last one lies several levels below the
    // sorted container.
    for (int level = 0; level < 3; ++level) deep = Node::Create("Deeper", deep);
    EXPECT_EQ(ChildNames(box), (std::vector<std::string>{"Q", "P"}));
}

// A note takes the identity its element names, unless attribute elements set its number or
// creator, which the identity then follows; its ID and Creator values always agree with it.
TEST_F(VeskaReaderTest, AttributeElementsOfTheIdentityWinOverTheElementsOwn) {
    struct Case {
        std::string element;
        std::uint32_t number;
        std::string creator;
    };
    // The cases in turn: the element's own identity; a creator set by an attribute element, which
    // wins; a number of 0 there, which does not count, so 4000000012 stays; and a number that only
    // the attribute element gives.
    std::vector<Case> const cases = {
        {"<item ID=\"4000000010\" Creator=\"me\" />", 4000000010u, "me"},
        {"<item ID=\"4000000011\" Creator=\"me\" ><attribute name=\"Creator\" >you</attribute></item>",
         4000000011u, "you"},
        {"<item ID=\"4000000012\" Creator=\"me\" ><attribute name=\"ID\" >0</attribute></item>", 4000000012u,
         "me"},
        {"<item Creator=\"me\" ><attribute name=\"ID\" >4000000013</attribute></item>", 4000000013u, "me"},
    };
    std::string inside;
    // The notes are written in the order of the table, so the loop below can step from brother to
    // brother alongside the cases.
    for (Case const& c : cases) inside += c.element + "\n";
    ASSERT_TRUE(Read(Document(Item(4000000000u, "Root", inside))));
    Node* note = document_->Root()->Son();
    for (Case const& c : cases) {
        ASSERT_NE(note, nullptr) << c.element;
        EXPECT_EQ(note->GetID().GetID(), c.number) << c.element;
        EXPECT_EQ(note->GetID().GetCreator(), c.creator) << c.element;
        EXPECT_EQ(note->GetUnsignedLong("ID"), c.number) << c.element;
        EXPECT_EQ(note->GetString("Creator"), c.creator) << c.element;
        EXPECT_EQ(Find(c.number, c.creator), note) << c.element;
        note = note->Brother();
    }
}

TEST_F(VeskaReaderTest, RootsAndVersions) {
    // The last field says whether the reader must have an error message afterwards: here each
    // refused text leaves one and each accepted text leaves none.
    struct Case {
        std::string text;
        bool read;
        bool messageMentions;
    } const cases[] = {
        {"<kelpforge/>", true, false},
        {"<kelpforge></kelpforge>", true, false},
        {Document(Item(7, "Veska"), "veska version=\"2\""), true, false},
        {Document(Item(7, "Old"), "kelpforge"), true, false},
        {Document(Item(7, "Newer"), "kelpforge version=\"3\""), false, true},
        {"<kelpforge><item", false, true},
        {"", false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from a new document, so the root's name noted next is the one it was
        // made with, and a refused read must leave it so.
        document_ = std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
        std::string before = document_->Root()->Name();
        EXPECT_EQ(Read(c.text), c.read);
        EXPECT_EQ(!reader_->ErrorMessage().empty(), c.messageMentions);
        if (!c.read) {
            EXPECT_EQ(document_->Root()->Name(), before);
        }
    }
    document_ = std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
    ASSERT_TRUE(Read(Document(Item(7, "Veska"), "veska version=\"2\"")));
    EXPECT_EQ(document_->Root()->Name(), "Veska");
    EXPECT_FALSE(Read("<kelpforge><item"));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins with the parser's prefix. A version that is refused has well-formed XML,
    // so its message names the version instead.
    EXPECT_EQ(reader_->ErrorMessage().rfind("XML error:", 0), 0u);
    EXPECT_FALSE(Read(Document(Item(7, "Newer"), "kelpforge version=\"3\"")));
    EXPECT_NE(reader_->ErrorMessage().find("format version 3"), std::string::npos);
}

// The skipped elements hold an item and a links section of their own. Neither may be read as the
// document's: note 99 is not made, and the one link found comes from the real section after them.
// The macros, which also come later, are read as usual.
TEST_F(VeskaReaderTest, AnUnexpectedElementIsSkippedAndRecordedAndReadingGoesOn) {
    ASSERT_TRUE(Read(
        Document(Item(10, "Root", Item(11, "A") + "<gadget ><item ID=\"99\" /></gadget>\n" + Item(12, "B")) +
                 "<mystery ><links ><link /></links></mystery>\n" +
                 "<macros >\n<macro name=\"m\" >one</macro>\n</macros>\n" + "<links >\n" +
                 LinkElement(11, 12) + "</links>\n")));
    EXPECT_EQ(ChildNames(document_->Root()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Find(99), nullptr);
    EXPECT_EQ(document_->GetMacros()->Get("m"), "one");
    ASSERT_EQ(Links().size(), 1u);
    EXPECT_EQ(Links()[0]->Source(), Find(11));
    ASSERT_EQ(problems_->messages.size(), 2u);
    EXPECT_NE(problems_->messages[0].find("<gadget>"), std::string::npos);
    EXPECT_NE(problems_->messages[1].find("<mystery>"), std::string::npos);
    // The reader keeps the same messages it gives to the document's error list, in the same order.
    EXPECT_EQ(reader_->Problems(), problems_->messages);
}

TEST_F(VeskaReaderTest, LinksFindTheirEndsByIdentityAndCreator) {
    // Of four links two are kept: the one to number 21 by "them", which must not end at the "me"
    // note of that number, and the one with a URL and destination 0, which ends at the root. The
    // link to creator "nobody" and the one from number 23 have an end that matches no note.
    ASSERT_TRUE(Read(
        Document(Item(20, "Root", Item(21, "Mine") + Item(21, "Theirs", "", "them") + Item(22, "Other")) +
                 "<links >\n" + LinkElement(22, 21, "guard=\"$Visits&gt;1\"", "me", "them") +
                 LinkElement(22, 21, "", "me", "nobody") + LinkElement(23, 21) +
                 LinkElement(22, 0, "URL=\"https://example.org/\"", "me", "") + "</links>\n")));
    std::vector<Link*> links = Links();
    ASSERT_EQ(links.size(), 2u);
    // The check that ends the read then gives the second note of number 21 a number of its own.
    EXPECT_EQ(links[0]->Dest()->Name(), "Theirs");
    EXPECT_EQ(links[0]->Guard(), "$Visits>1");
    EXPECT_EQ(links[1]->Dest(), document_->Root());
}

TEST_F(VeskaReaderTest, WhatIsLeftOutForWantOfANoteOrADefinitionIsRecorded) {
    ASSERT_TRUE(Read(Document(Item(40, "Root",
                                   Item(41, "A", "<attribute name=\"Nonesuch\" >1</attribute>\n") +
                                       Item(42, "B",
                                            "<attribute name=\"Nonesuch\" >2</attribute>\n<attribute "
                                            "name=\"Color\" >red</attribute>\n")) +
                              "<links >\n" + LinkElement(41, 42) + LinkElement(41, 77) + LinkElement(78, 42) +
                              LinkElement(41, 42, "", "me", "nobody") + "</links>\n")));
    ASSERT_EQ(Links().size(), 1u);
    EXPECT_EQ(Find(42)->GetString("Color"), "red");
    // Each undefined name once, however many notes hold a value of it.
    EXPECT_EQ(
        problems_->messages,
        (std::vector<std::string>{
            "Skipped a link to note 77, which the document does not hold, while reading the document.",
            "Skipped a link from note 78, which the document does not hold, while reading the document.",
            "Skipped a link to note 42, which the document does not hold, while reading the document.",
            "Skipped the values of the attribute \"Nonesuch\", which the document does not define, while "
            "reading the document.",
        }));
}

TEST_F(VeskaReaderTest, AProxyBecomesARealAliasAndOneWithoutOriginalIsRemoved) {
    // A proxy is a note whose Alias value holds the number of its original. Note 32 names 31 and
    // becomes its alias; 33 names 777, which no note has, and is removed.
    ASSERT_TRUE(Read(
        Document(Item(30, "Root",
                      Item(31, "Original", "<text >body</text>\n") +
                          Item(32, "", "<attribute name=\"Alias\" >31</attribute>\n") +
                          Item(33, "", "<attribute name=\"Alias\" >777</attribute>\n") + Item(34, "Last")) +
                 "<links >\n" + LinkElement(34, 32) + "</links>\n")));
    Node* alias = Find(32);
    ASSERT_NE(alias, nullptr);
    EXPECT_TRUE(alias->IsAlias());
    EXPECT_EQ(alias->GetOriginal(), Find(31));
    EXPECT_EQ(alias->Name(), "Original");
    EXPECT_EQ(ChildNames(document_->Root()), (std::vector<std::string>{"Original", "Original", "Last"}));
    EXPECT_EQ(Find(33), nullptr);
    ASSERT_EQ(Links().size(), 1u);
    // The link was written to number 32. It has to end at the finished alias, which keeps that
    // number, and not at a note that went away when the proxy was replaced.
    EXPECT_EQ(Links()[0]->Dest(), alias);
}

TEST_F(VeskaReaderTest, AProxyOfAProxyFollowsItAndProxiesNamingEachOtherGo) {
    auto proxy = [](unsigned id, unsigned original) {
        return Item(id, "", "<attribute name=\"Alias\" >" + std::to_string(original) + "</attribute>\n");
    };
    // Note 81 names 82, which names 83, so both become aliases of 83 and neither is an alias of an
    // alias. Notes 84 and 85 name each other and never reach an original. That leaves the root
    // with 81, 82 and 83.
    ASSERT_TRUE(Read(Document(Item(
        80, "Root", proxy(81, 82) + proxy(82, 83) + Item(83, "Original") + proxy(84, 85) + proxy(85, 84)))));
    for (std::uint32_t id : {81u, 82u}) {
        ASSERT_NE(Find(id), nullptr);
        EXPECT_TRUE(Find(id)->IsAlias());
        EXPECT_EQ(Find(id)->GetOriginal(), Find(83));
    }
    EXPECT_EQ(Find(84), nullptr);
    EXPECT_EQ(Find(85), nullptr);
    EXPECT_EQ(document_->Root()->ChildCount(), 3);
}

TEST_F(VeskaReaderTest, TheRootIsNeverTakenForAnAlias) {
    // The root names its own number here. Were it treated as a proxy, the document would lose its
    // root.
    ASSERT_TRUE(Read(Document(Item(35, "Root", "<attribute name=\"Alias\" >35</attribute>\n"))));
    EXPECT_EQ(document_->Root()->Name(), "Root");
    EXPECT_EQ(Find(35), document_->Root());
}

// The first of several top-level notes is read into the root and moved out when the second
// starts: a proxy among them is still found.
TEST_F(VeskaReaderTest, AProxyReadAsTheFirstOfSeveralTopLevelNotesBecomesAnAlias) {
    ASSERT_TRUE(
        Read(Document(Item(40, "", "<attribute name=\"Alias\" >41</attribute>\n") + Item(41, "Original"))));
    Node* alias = Find(40);
    ASSERT_NE(alias, nullptr);
    EXPECT_TRUE(alias->IsAlias());
    EXPECT_EQ(alias->GetOriginal(), Find(41));
    EXPECT_EQ(ChildNames(document_->Root()), (std::vector<std::string>{"Original", "Original"}));
}

// A number the definition gives every note makes each note without children a proxy, though
// none holds a number of its own.
TEST_F(VeskaReaderTest, ANumberTheAliasDefinitionDefaultsToMakesChildlessNotesProxies) {
    ASSERT_TRUE(
        Read(Document("<attrib Name=\"Alias\" default=\"31\" />\n" +
                      Item(30, "Root", Item(31, "Original", Item(33, "Child")) + Item(32, "Plain")))));
    Node* plain = Find(32);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->IsAlias());
    EXPECT_EQ(plain->GetOriginal(), Find(31));
    EXPECT_FALSE(Find(31)->IsAlias());
}

TEST_F(VeskaReaderTest, ANoteReadUnderANumberAlreadyTakenIsRenumbered) {
    // Both notes have number 61 and the same creator. The first in the file keeps it, so what
    // refers to 61 goes on meaning that note.
    ASSERT_TRUE(Read(Document(Item(60, "Root", Item(61, "First") + Item(61, "Second")))));
    Node* first = Find(61);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "First");
    Node* second = first->Brother();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetWeftwanderID(), 61u);
    // The new number has to reach the index and the stored ID value as well as the note, or a
    // search for it would miss the note.
    EXPECT_EQ(Find(second->GetWeftwanderID(), second->Creator()), second);
    EXPECT_EQ(second->GetUnsignedLong("ID"), second->GetWeftwanderID());
}

TEST_F(VeskaReaderTest, NotesNestedAnyDepthAreAllKept) {
    // The nested notes have neither number nor name. Each holds just the next, so following first
    // children from the root counts them all: 2100. Note 37 comes after the whole nest and shows
    // that the reader found its way back up to the root.
    std::string nested;
    for (int level = 0; level < 2100; ++level) nested += "<item >";
    for (int level = 0; level < 2100; ++level) nested += "</item>";
    ASSERT_TRUE(Read(Document(Item(36, "Root", nested + Item(37, "After")))));
    int depth = 0;
    for (Node* note = document_->Root()->Son(); note != nullptr; note = note->Son()) ++depth;
    EXPECT_EQ(depth, 2100);
    EXPECT_NE(Find(37), nullptr);
    EXPECT_TRUE(problems_->messages.empty());
}

// Files written before prototypes carried their identity, or naming one that is gone, find the
// prototype by its name.
TEST_F(VeskaReaderTest, APrototypeWithoutAnIdentityToFindIsFoundByName) {
    // Both instances give the prototype's name. Note 72 has no prototype identity at all; note 73
    // has one, 999, that matches nothing and so falls back to the name.
    auto instance = [](unsigned id, std::string const& extra) {
        return "<item ID=\"" + std::to_string(id) + "\" Creator=\"me\" proto=\"Proto\" " + extra +
               ">\n</item>\n";
    };
    ASSERT_TRUE(Read(Document(
        Item(70, "Root",
             Item(71, "Proto") + instance(72, "") + instance(73, "protoID=\"999\" protoCreator=\"me\" ")))));
    EXPECT_EQ(Find(72)->GetPrototype(), Find(71));
    EXPECT_EQ(Find(73)->GetPrototype(), Find(71));
}

// The model keeps no agent within an agent: one found in a file is left out with what it holds,
// and the user is told.
TEST_F(VeskaReaderTest, AnAgentInsideAnAgentIsSkippedAndRecorded) {
    // Note 53 would be allowed by itself, but it lies inside the skipped agent and goes with it.
    // Note 54, after the outer agent, is read, and one message covers the whole skipped part.
    auto agent = [](unsigned id, std::string const& name, std::string const& inside) {
        return "<agent ID=\"" + std::to_string(id) + "\" Creator=\"me\" >\n<attribute name=\"Name\" >" +
               name + "</attribute>\n" + inside + "</agent>\n";
    };
    ASSERT_TRUE(Read(Document(
        Item(50, "Root", agent(51, "Outer", agent(52, "Inner", Item(53, "Held"))) + Item(54, "After")))));
    ASSERT_NE(Find(51), nullptr);
    EXPECT_TRUE(Find(51)->IsAgent());
    EXPECT_EQ(Find(52), nullptr);
    EXPECT_EQ(Find(53), nullptr);
    EXPECT_NE(Find(54), nullptr);
    ASSERT_EQ(problems_->messages.size(), 1u);
    EXPECT_NE(problems_->messages[0].find("inside the agent \"Outer\""), std::string::npos);
}

TEST_F(VeskaReaderTest, AnAdornmentKeepsItsPictureAndOtherNotesHaveNone) {
    ASSERT_TRUE(
        Read(Document(Item(60, "Root",
                           "<adornment ID=\"61\" Creator=\"me\" >\n<image >AAEC/w==</image>\n</adornment>\n" +
                               Item(62, "Plain", "<image >AAEC</image>\n")))));
    auto const* adornment = dynamic_cast<Adornment const*>(Find(61));
    ASSERT_NE(adornment, nullptr);
    // The length is given because the picture begins with a zero byte: made from the literal
    // alone, the string would end there and be empty.
    EXPECT_EQ(adornment->GetPicture(), std::string("\0\1\2\xff", 4));
    EXPECT_TRUE(reader_->HasImage());
    // The picture inside the plain note counts as an element that does not belong there, so it is
    // recorded and not kept.
    ASSERT_EQ(problems_->messages.size(), 1u);
    EXPECT_NE(problems_->messages[0].find("<image> in <item>"), std::string::npos);
}

TEST_F(VeskaReaderTest, ContentElementsFollowTheirRules) {
    // The rules covered: rtfd wins over an rtf that follows it, rtf is kept beside plain text, and
    // "left tag" is split into the shape "tag" and a Direction of true. A text read after the
    // Modified value must not replace that date with the time of the read, and an element inside a
    // text is left out of it.
    std::string rtf = "{\\rtf1\\ansi one}";
    ASSERT_TRUE(Read(
        Document(Item(40, "Root",
                      Item(41, "Both", "<text >t</text>\n<rtfd >AAAA</rtfd>\n<rtf >" + rtf + "</rtf>\n") +
                          Item(42, "Rich", "<text >one</text>\n<rtf >" + rtf + "</rtf>\n") +
                          Item(43, "Tag", "<attribute name=\"Shape\" >left tag</attribute>\n") +
                          Item(44, "Dated",
                               "<attribute name=\"Modified\" >2001-02-03T04:05:06+00:00</attribute>\n"
                               "<text >changed</text>\n") +
                          Item(45, "Split", "<text >one<i >x</i> two &amp; three</text>\n")))));
    EXPECT_TRUE(NodeText(Find(41)).HasRTFD());
    EXPECT_FALSE(NodeText(Find(41)).HasRTF());
    EXPECT_EQ(NodeText(Find(42)).GetRTF(), rtf);
    EXPECT_EQ(Find(43)->GetString("Shape"), "tag");
    EXPECT_TRUE(Find(43)->GetBoolean("Direction"));
    // 2001-02-03T04:05:06 in UTC, counted in seconds since the start of 1970.
    EXPECT_EQ(Find(44)->GetDate("Modified").SecondsSince1970(), 981173106);
    // A value's text is its own, around what it holds.
    EXPECT_EQ(NodeText(Find(45)).GetText(), "one two & three");
}

TEST_F(VeskaReaderTest, ReadsDefinitionsColoursLinkTypesAndSettings) {
    // The definitions are nested as well as naming their parents. Budget has a known type and a
    // default, which the root then shows without holding a value. Odd has type 999, which matches
    // no type, and is kept as a string attribute instead of being refused.
    ASSERT_TRUE(Read(Document(
        "<attrib Name=\"anything\" editable=\"0\" visibleInEditor=\"1\" default=\"\" >\n"
        "<attrib Name=\"User\" parent=\"anything\" editable=\"0\" visibleInEditor=\"1\" default=\"\" >\n"
        "<attrib Name=\"Budget\" parent=\"User\" editable=\"1\" visibleInEditor=\"1\" type=\"2\" "
        "canInherit=\"0\" description=\"money\" default=\"12\" />\n"
        "<attrib Name=\"Odd\" parent=\"User\" editable=\"1\" visibleInEditor=\"1\" type=\"999\" "
        "kind=\"5000\" "
        "default=\"x\" />\n"
        "</attrib>\n</attrib>\n"
        "<colors >\n<color name=\"sea\" color=\"#102030\" />\n</colors>\n"
        "<linkTypes >\n<linkType name=\"cites\" label=\"quotes\" visible=\"1\" />\n</linkTypes>\n" +
        Item(50, "Root"))));
    Attribute const* budget = AttributeInfo(document_.get()).GetAttribute("Budget");
    ASSERT_TRUE(budget->IsValid());
    EXPECT_EQ(budget->GetType(), AttributeType::kNumber);
    EXPECT_FALSE(budget->CanInherit());
    EXPECT_EQ(budget->Description(), "money");
    EXPECT_EQ(document_->Root()->GetString("Budget"), "12");
    Attribute const* odd = AttributeInfo(document_.get()).GetAttribute("Odd");
    ASSERT_TRUE(odd->IsValid());
    EXPECT_EQ(odd->GetType(), AttributeType::kString);
    EXPECT_EQ(document_->TranslateColor("sea"), PColor("#102030"));
    EXPECT_EQ(document_->GetLinkTypes()->GetLabel("cites"), "quotes");
}

TEST_F(VeskaReaderTest, WindowsTabsAndSearchesBecomeRequests) {
    ASSERT_TRUE(
        Read(Document(Item(60, "Root") +
                      "<windows >\n<window bounds=\"Rect[ 10.5 20.25 300.75 400 ]\" ruler=\"1\" >\n"
                      "<tabs >\n<tab viewType=\"map\" root=\"60\" />\n</tabs>\n</window>\n</windows>\n"
                      "<utilityWindows >\n<window bounds=\"Rect[ 1 2 3 4]\" ID=\"60\" >\n</window>\n"
                      "</utilityWindows>\n<tabs >\n<tab viewType=\"outline\" />\n</tabs>\n"
                      "<searches >\n<search>\"quoted\"</search>\n<search>b</search>\n</searches>\n")));
    // Windows and searches are handed over as requests, which the reader keeps until its caller
    // asks for them.
    VeskaRequests const& requests = reader_->Requests();
    ASSERT_EQ(requests.windows.windows.size(), 1u);
    WindowRequest const& window = requests.windows.windows[0];
    EXPECT_EQ(window.bounds, SRect(10.5, 20.25, 300.75, 400));
    EXPECT_TRUE(window.ruler);
    ASSERT_EQ(window.tabs.size(), 1u);
    // The tab's attributes come sorted by name, so root stands before viewType although the file
    // has them the other way round.
    EXPECT_EQ(window.tabs[0].attributes,
              (std::vector<std::pair<std::string, std::string>>{{"root", "60"}, {"viewType", "map"}}));
    ASSERT_EQ(requests.utilityWindows.windows.size(), 1u);
    EXPECT_EQ(requests.utilityWindows.windows[0].bounds, SRect(1, 2, 3, 4));
    EXPECT_EQ(requests.utilityWindows.windows[0].id, 60u);
    // These are the tabs written outside any window, kept apart from those a window holds. This
    // section and the searches are optional values, set here because the file has them.
    ASSERT_TRUE(requests.tabs.has_value());
    EXPECT_EQ(requests.tabs->tabs.size(), 1u);
    ASSERT_TRUE(requests.searches.has_value());
    EXPECT_EQ(requests.searches->searches, (std::vector<std::string>{"\"quoted\"", "b"}));
}

// Each note's values, text and child notes are read in the order the file holds them, values
// that follow a note's children included, and each goes to its own note; an element the format
// does not know is skipped wherever it stands.
TEST_F(VeskaReaderTest, ValuesAndChildNotesAreReadInFileOrder) {
    std::string const deep = Item(53, "Deep", "<text >deep</text>\n");
    std::string const a =
        Item(52, "A", "<attribute name=\"Color\" >#ff0000</attribute>\n<text >a</text>\n" + deep);
    // Parent's colour is given twice, once before its children and once after them. The later one
    // has to win, and has to reach Parent and not A or B, which were read in between.
    std::string const parent = Item(
        51, "Parent",
        "<attribute name=\"Color\" >#00ff00</attribute>\n" + a + "<unknown ><item ID=\"98\" /></unknown>\n" +
            Item(54, "B") + "<attribute name=\"Color\" >#0000ff</attribute>\n<text >parent text</text>\n");
    // Root and Top are both top-level notes here, with an unknown element between them, so Top
    // ends up directly under the document's root.
    ASSERT_TRUE(
        Read(Document(Item(50, "Root", parent) + "<gizmo ><item ID=\"97\" /></gizmo>\n" + Item(55, "Top"))));
    EXPECT_EQ(ChildNames(Find(51)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Find(51)->GetString("Color"), "#0000ff");
    EXPECT_EQ(NodeText(Find(51)).GetText(), "parent text");
    EXPECT_EQ(Find(52)->GetString("Color"), "#ff0000");
    EXPECT_EQ(NodeText(Find(52)).GetText(), "a");
    ASSERT_NE(Find(53), nullptr);
    EXPECT_EQ(Find(53)->Father(), Find(52));
    EXPECT_EQ(NodeText(Find(53)).GetText(), "deep");
    EXPECT_EQ(Find(55)->Father(), document_->Root());
    EXPECT_EQ(Find(97), nullptr);
    EXPECT_EQ(Find(98), nullptr);
    ASSERT_EQ(problems_->messages.size(), 2u);
    EXPECT_NE(problems_->messages[0].find("<unknown> in <item>"), std::string::npos);
    EXPECT_NE(problems_->messages[1].find("<gizmo>"), std::string::npos);
}

// A big document's notes are made a batch at a time on a second thread, and a big text fills a
// batch of its own: a note whose elements span batches, or come before and after such a text, gets
// each in order; what the batches skipped reaches the error list, and the links that follow the
// notes find them.
TEST_F(VeskaReaderTest, NotesSpanningBatchesAndBigTextsAreReadInOrder) {
    std::string const big(300000, 'b');
    std::string children;
    std::vector<std::string> names;
    // Note 1700 has its colour before the big text and again after it; the later value must win
    // though the text lies between them. Note 2200 holds an element to skip, whose message has to
    // come through. The links join the first and last notes, 1000 and 4999.
    for (unsigned i = 0; i < 4000; ++i) {
        names.push_back("N" + std::to_string(i));
        std::string inside = "<attribute name=\"Color\" >#" + std::to_string(100000 + i) + "</attribute>\n";
        if (i == 700) inside += "<text >" + big + "</text>\n<attribute name=\"Color\" >#after</attribute>\n";
        if (i == 1200) inside += "<gizmo />\n";
        children += Item(1000 + i, names.back(), inside);
    }
    ASSERT_TRUE(Read(Document(Item(999, "Root", children) + "<links >\n" + LinkElement(1000, 4999) +
                              LinkElement(4999, 1000) + "</links>\n")));
    EXPECT_EQ(ChildNames(document_->Root()), names);
    // The first and last notes, and the two on either side of the one with the big text, where a
    // value put on the wrong note would show.
    for (unsigned i : {0u, 699u, 701u, 3999u})
        EXPECT_EQ(Find(1000 + i)->GetString("Color"), "#" + std::to_string(100000 + i));
    EXPECT_EQ(NodeText(Find(1700)).GetText(), big);
    EXPECT_EQ(Find(1700)->GetString("Color"), "#after");
    ASSERT_EQ(problems_->messages.size(), 1u);
    EXPECT_NE(problems_->messages[0].find("<gizmo> in <item>"), std::string::npos);
    ASSERT_EQ(Links().size(), 2u);
    EXPECT_EQ(Links()[0]->Source(), Find(1000));
    EXPECT_EQ(Links()[0]->Dest(), Find(4999));
}

// A file written by hand may hold several top-level notes. None of them is the document's root:
// each stays the note it was, in file order, with its values, text, identity, prototype,
// children and links, and a save keeps them so.
TEST_F(VeskaReaderTest, SeveralTopLevelNotesAreEachKeptUnderTheRoot) {
    // The first note names a prototype, Plan, that comes after it, and it both starts and ends a
    // link. All of these have to follow it when it is moved out of the root.
    std::string const first =
        "<item ID=\"7\" Creator=\"me\" proto=\"Plan\" protoID=\"9\" protoCreator=\"me\" >\n"
        "<attribute name=\"Name\" >Idea</attribute>\n"
        "<attribute name=\"Color\" >#ff0000</attribute>\n<text >Why it matters</text>\n" +
        Item(8, "Detail") + "</item>\n";
    std::string const links = "<links >\n" + LinkElement(7, 9) + LinkElement(8, 7) + "</links>\n";
    ASSERT_TRUE(Read(Document(first + Item(9, "Plan") + Item(10, "Later") + links)));
    Node* root = document_->Root();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Idea", "Plan", "Later"}));
    // The first note was read into the root before the second one showed that it was not alone.
    // Nothing of it may stay behind: neither colour nor text, nor its number 7.
    EXPECT_FALSE(root->Properties().Has(root->GetAttribute("Color")));
    EXPECT_EQ(NodeText(root).GetText(), "");
    Node* idea = Find(7);
    ASSERT_NE(idea, nullptr);
    EXPECT_EQ(idea->Father(), root);
    EXPECT_EQ(idea->Name(), "Idea");
    EXPECT_EQ(idea->GetString("Color"), "#ff0000");
    EXPECT_EQ(idea->GetUnsignedLong("ID"), 7u);
    EXPECT_EQ(NodeText(idea).GetText(), "Why it matters");
    EXPECT_EQ(idea->GetPrototype(), Find(9));
    EXPECT_EQ(ChildNames(idea), std::vector<std::string>{"Detail"});
    EXPECT_NE(root->GetID().GetID(), 7u);
    ASSERT_EQ(Links().size(), 2u);
    EXPECT_EQ(Links()[0]->Source(), idea);
    EXPECT_EQ(Links()[1]->Dest(), idea);

    // Written and read once more, the three notes must come back directly under the root. If the
    // save put them a level deeper, the names would differ here.
    std::ostringstream written;
    VeskaWriter(document_.get(), {}).Write(written);
    document_ = std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
    ASSERT_TRUE(Read(written.str()));
    EXPECT_EQ(ChildNames(document_->Root()), (std::vector<std::string>{"Idea", "Plan", "Later"}));
    EXPECT_EQ(ChildNames(Find(7)), std::vector<std::string>{"Detail"});
    EXPECT_EQ(Find(7)->GetString("Color"), "#ff0000");
}

// The notes of a flat file, as the benchmarks write them, keep their order across batches.
TEST_F(VeskaReaderTest, AFlatFileOfManyNotesKeepsTheirOrder) {
    // These notes have no enclosing root element, so the first is read into the root and moved
    // out. Its text is checked below for that reason.
    std::string notes;
    std::vector<std::string> names;
    for (unsigned i = 0; i < 4000; ++i) {
        names.push_back("N" + std::to_string(i));
        notes += Item(1000 + i, names.back(), "<text >Some text of note " + std::to_string(i) + "</text>\n");
    }
    ASSERT_TRUE(Read(Document(notes)));
    EXPECT_EQ(ChildNames(document_->Root()), names);
    EXPECT_EQ(NodeText(Find(1000)).GetText(), "Some text of note 0");
}

// A note read under its identity is filed in the index once its values are read: each is found
// by number and by name, however its name was given, and so are notes renamed or made after the
// open.
TEST_F(VeskaReaderTest, EveryNoteReadIsFoundByIdentityAndByName) {
    auto named = [](unsigned i) { return "N" + std::to_string(i); };
    std::string notes;
    // Even notes have their name in an attribute element inside them, odd ones on the item's own
    // tag. Note 5002 has no name and must still be found by its number.
    for (unsigned i = 0; i < 4000; ++i)
        notes += i % 2 == 0 ? Item(1000 + i, named(i))
                            : "<item ID=\"" + std::to_string(1000 + i) + "\" Creator=\"me\" Name=\"" +
                                  named(i) + "\" >\n</item>\n";
    notes += Item(5000, "Outer", Item(5001, "Inner")) + "<item ID=\"5002\" Creator=\"me\" >\n</item>\n";
    ASSERT_TRUE(Read(Document(Item(999, "Root", notes))));
    NodeFinder finder(document_.get());
    for (unsigned i = 0; i < 4000; ++i) {
        Node* note = finder.Find(1000 + i);
        // ASSERT stops at the first note that is wrong, so a fault in the index does not report
        // thousands of failures.
        ASSERT_NE(note, nullptr) << i;
        ASSERT_EQ(finder.FindNodeNamed(named(i)), note) << i;
    }
    EXPECT_EQ(finder.FindNodeNamed("Outer"), finder.Find(5000));
    EXPECT_EQ(finder.FindNodeNamed("Inner"), finder.Find(5001));
    ASSERT_NE(finder.Find(5002), nullptr);
    EXPECT_EQ(finder.Find(5002)->Father(), document_->Root());
    Node* renamed = finder.Find(1000);
    renamed->SetName("Renamed");
    EXPECT_EQ(finder.FindNodeNamed("Renamed"), renamed);
    // Renaming has to take the old name out of the index as well as add the new one.
    EXPECT_EQ(finder.FindNodeNamed(named(0)), nullptr);
    Node* added = Node::Create("Added", document_->Root());
    EXPECT_EQ(finder.Find(added->GetWeftwanderID()), added);
    EXPECT_EQ(finder.FindNodeNamed("Added"), added);
}

// A word of letters only, its own for each number, as the word index keeps words.
std::string Word(unsigned number) {
    std::string word = "w";
    // Writes the number in base 26 with the lowest digit first: 0 gives "wa", 25 gives "wz", 26
    // gives "wab" and 1499 gives "wrfc". The body runs once even for 0, so each word has a letter
    // after the w.
    do {
        word += static_cast<char>('a' + number % 26);
        number /= 26;
    } while (number != 0);
    return word;
}

// The words of a read are taken after it, yet a query made at once finds every note's words:
// each note's own, the document's counts of them, and the notes most like one.
TEST_F(VeskaReaderTest, AQueryRightAfterAnOpenSeesEveryNotesWords) {
    std::string notes;
    // Each note has one word of its own in its text, another in its name, and "filler", which it
    // shares with the other numbered notes.
    for (unsigned i = 0; i < 1500; ++i)
        notes += Item(1000 + i, "N" + Word(i), "<text >filler " + Word(i) + "</text>\n");
    notes += Item(3000, "Twin", "<text >river boat fishing</text>\n");
    notes += Item(3001, "Query", "<text >river boat fishing</text>\n");
    ASSERT_TRUE(Read(Document(Item(999, "Root", notes))));
    for (unsigned i = 0; i < 1500; ++i) {
        std::shared_ptr<Lynx> const words = Find(1000 + i)->GetLynx();
        ASSERT_NE(words, nullptr) << i;
        ASSERT_EQ(words->Get(Word(i)), 1) << i;
        // The name "N" with a word after it is a single word to the index, kept in lower case, so
        // it is counted apart from the same word in the text.
        ASSERT_EQ(words->Get("n" + Word(i)), 1) << i;
    }
    // Called before the document's own table is read; the tables of single notes above are asked
    // without it. The count of 1500 is one "filler" for each numbered note.
    document_->PrepareLynx();
    EXPECT_EQ(document_->GetLynx()->Get("filler"), 1500);
    Node* query = Find(3001);
    // Twin and Query have the same three words in their texts, which no other note has. The query
    // note must not be given as its own best match.
    NodeVector const similar = query->GetLynx()->MostSimilarTo(query, 1, false);
    ASSERT_EQ(similar.size(), 1u);
    EXPECT_EQ(similar.at(0), Find(3000));
}

// Run under ThreadSanitizer: the words of a read are taken on the index queue while the notes
// are edited; every note's table ends with its last text.
TEST_F(VeskaReaderTest, AnEditRacingTheWordsTakenAfterAnOpenIsKept) {
    std::string notes;
    for (unsigned i = 0; i < 3000; ++i) notes += Item(1000 + i, "N", "<text >before</text>\n");
    ASSERT_TRUE(Read(Document(Item(999, "Root", notes))));
    document_->TakeOwedWords();
    // The condition tests i before lowering it, so the loop runs from 2999 down to 0 without
    // wrapping round. If the queue works in file order, the edits come towards it from the other
    // end, and some notes are edited before their words are taken, others after.
    for (unsigned i = 3000; i-- > 0;) NodeText(Find(1000 + i)).SetText("after " + Word(i));
    // The tables are checked once the queue is empty, so a late job that still counted the old
    // text would be caught below.
    document_->IndexQueue().WaitUntilAllFinished();
    for (unsigned i = 0; i < 3000; ++i) {
        std::shared_ptr<Lynx> const words = Find(1000 + i)->GetLynx();
        ASSERT_NE(words, nullptr) << i;
        ASSERT_EQ(words->Get("before"), 0) << i;
        ASSERT_EQ(words->Get(Word(i)), 1) << i;
    }
}

// The notes are made while the file is parsed, so a read that fails part-way has made some:
// it must say so with the parser's message, and leave the document's actions as they were.
TEST_F(VeskaReaderTest, AReadThatFailsPartWayFailsWithTheParsersMessage) {
    std::string const whole = Document(Item(60, "Root", Item(61, "Made") + Item(62, "Cut")));
    // The first case breaks off inside the name of the second note. The second is cut before that
    // note and goes on with a closing tag that matches nothing. In both the first note is complete
    // before the error.
    std::string const cases[] = {
        whole.substr(0, whole.find("Cut")),
        whole.substr(0, whole.find("<item ID=\"62\"")) + "<item ></text></item>\n</item>\n</kelpforge>\n",
    };
    for (std::string const& text : cases) {
        SCOPED_TRACE(text);
        document_ = std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
        EXPECT_FALSE(Read(text));
        EXPECT_EQ(reader_->ErrorMessage().rfind("XML error:", 0), 0u);
        // True here would mean that the failed read had left the document's actions inhibited.
        EXPECT_FALSE(document_->InhibitActions(false));
    }
}

TEST(VeskaReaderRect, ParsesTheStoredForm) {
    EXPECT_EQ(VeskaReader::ParseRect("Rect[ 10 20 300 400]"), SRect(10, 20, 300, 400));
    EXPECT_EQ(VeskaReader::ParseRect("Rect[ -1.5 2e1 3 4 ]"), SRect(-1.5, 20, 3, 4));
    // Reading stops at the first thing that is not a number: the 10 is kept and the three values
    // after it stay 0. Exponents and fractions are accepted, as the line above shows.
    EXPECT_EQ(VeskaReader::ParseRect("Rect[ 10 x 300 400]"), SRect(10, 0, 0, 0));
    EXPECT_EQ(VeskaReader::ParseRect(""), SRect(0, 0, 0, 0));
}

// Pasting: a clip written when the counter stood at 100, holding a container with a child and
// a second note, with links inside the clip, out of it and into it.
class PasteTest : public VeskaReaderTest {
protected:
    // The document's own notes have the numbers 101 to 103, and the clip uses 101 and 102 for
    // other notes. A paste that looked numbers up in the wrong place would join the wrong notes.
    PasteTest() {
        EXPECT_TRUE(
            Read(Document(Item(100, "Root", Item(101, "Here") + Item(102, "Target") + Item(103, "Last")))));
    }

    // Loose has the document's own creator, so only its number tells its identity apart.
    std::string Clip() const {
        // The first link stays inside the clip, from Box to Child. The second goes from Child to
        // 103, which only the document has. The third starts at 500, which neither has, and is
        // left out.
        return Document(Item(101, "Box", Item(102, "Child")) +
                        Item(104, "Loose", "<attribute name=\"ID\" >104</attribute>\n",
                             NodeID(document_.get()).GetCreator()) +
                        "<links >\n" + LinkElement(101, 102) + LinkElement(102, 103, "", "me", "me") +
                        LinkElement(500, 104) + "</links>\n");
    }

    // The pasted notes go after the elder, or before the first child when it is null. The vector
    // receives the top-level notes that were made; their children are reached through them.
    Node* Paste(Node* elder, NodeVector& made) {
        return NodeFinder(document_->Root()).FromScrap(Clip(), document_->Root(), elder, made);
    }
};

TEST_F(PasteTest, ClipNotesTakeFreshIdentitiesAndLeaveTheDocumentsAlone) {
    Node* here = Find(101);
    Node* target = Find(102);
    // Taken before the paste, so the numbers given during it can be compared with it.
    std::uint32_t counter = NodeID::LastID();
    NodeVector made;
    Node* first = Paste(here, made);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Box");
    // Box and Loose only. Child was made as well, but lies within Box.
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[1]->Name(), "Loose");
    EXPECT_EQ(ChildNames(document_->Root()),
              (std::vector<std::string>{"Here", "Box", "Loose", "Target", "Last"}));
    // The notes already there keep their numbers; the pasted ones are numbered above the counter.
    EXPECT_EQ(Find(101), here);
    EXPECT_EQ(Find(102), target);
    for (Node* note : {made[0], made[0]->Son(), made[1]}) {
        EXPECT_GE(note->GetID().GetID(), counter);
        EXPECT_EQ(note->GetUnsignedLong("ID"), note->GetID().GetID());
    }
    EXPECT_NE(made[0]->GetID().GetID(), made[1]->GetID().GetID());
}

TEST_F(PasteTest, LinksOutOfTheClipAreKeptAndLinksIntoItAreLeftOut) {
    NodeVector made;
    Paste(nullptr, made);
    Node* box = made[0];
    Node* child = box->Son();
    std::vector<Link*> links = Links();
    // The document had no links before, so both belong to the clip. The second ends at the
    // document's own note 103, since the clip has no note of that number.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->Source(), box);
    EXPECT_EQ(links[0]->Dest(), child);
    EXPECT_EQ(links[1]->Source(), child);
    EXPECT_EQ(links[1]->Dest(), Find(103));
}

TEST_F(PasteTest, PastingTwiceMakesTwoDistinctCopies) {
    NodeVector once, twice;
    Paste(nullptr, once);
    Paste(nullptr, twice);
    EXPECT_NE(once[0]->GetID().GetID(), twice[0]->GetID().GetID());
    // Two links for each paste. The third is the first of the second paste, and has to join that
    // paste's own notes, not the copies made before, though the clip's numbers are the same both
    // times.
    EXPECT_EQ(Links().size(), 4u);
    EXPECT_EQ(Links()[2]->Source(), twice[0]);
    EXPECT_EQ(Links()[2]->Dest(), twice[0]->Son());
}

// An agent knows the aliases it holds once a paste is read, whether it came in the clip or the
// clip went into it.
TEST_F(PasteTest, AnAgentKnowsTheAliasesAPasteLeftInIt) {
    auto proxy = [](unsigned id, unsigned original) {
        return Item(id, "", "<attribute name=\"Alias\" >" + std::to_string(original) + "</attribute>\n");
    };
    // The clip has no note 101, so the proxy inside the agent can only mean the document's own
    // note of that number.
    std::string const agent =
        "<agent ID=\"201\" Creator=\"me\" >\n<attribute name=\"Name\" >Finder</attribute>\n" + proxy(200, 101) +
        "</agent>\n";
    NodeVector made;
    Node* pasted = NodeFinder(document_->Root()).FromScrap(Document(agent), document_->Root(), nullptr, made);
    ASSERT_NE(pasted, nullptr);
    ASSERT_TRUE(pasted->IsAgent());
    // Held by reference, so the checks after the second paste see what that paste changed. That
    // paste goes into the agent itself and has to add to what the agent knew, not replace it.
    auto const& state = static_cast<Agent*>(pasted)->State();
    EXPECT_TRUE(state.NowHas(Find(101)));
    ASSERT_NE(NodeFinder(document_->Root()).FromScrap(Document(proxy(202, 102)), pasted, nullptr, made), nullptr);
    EXPECT_TRUE(state.NowHas(Find(101)));
    EXPECT_TRUE(state.NowHas(Find(102)));
}

// Many groups, each: a proxy whose original is nowhere (first of all, so the first note made goes),
// an original, a proxy of a proxy, a proxy, a box holding a proxy, and a proxy of a note outside
// the clip; links start and end at proxies, and one starts at the proxy that goes.
TEST_F(PasteTest, AClipOfManyProxiesAndLinksKeepsItsOrderAliasesAndLinks) {
    constexpr unsigned kGroups = 60;
    auto proxy = [](unsigned id, unsigned original) {
        return Item(id, "", "<attribute name=\"Alias\" >" + std::to_string(original) + "</attribute>\n");
    };
    std::string notes;
    std::string links;
    for (unsigned group = 0; group < kGroups; ++group) {
        // Each group takes ten numbers, so group 0 uses 1000 to 1006 and group 1 starts at 1010.
        // The original 999999 exists nowhere, while 101 is a note of the document.
        unsigned const at = 1000 + 10 * group;
        std::string const name = std::to_string(group);
        notes += proxy(at, 999999) + Item(at + 1, "Original " + name) + proxy(at + 2, at + 3) +
                 proxy(at + 3, at + 1) + Item(at + 4, "Box " + name, proxy(at + 5, at + 1)) + proxy(at + 6, 101);
        links += LinkElement(at + 1, at + 2) + LinkElement(at + 3, at + 1) + LinkElement(at, at + 1) +
                 LinkElement(at + 5, 102);
    }
    std::size_t const before = Links().size();
    NodeVector made;
    Node* first = NodeFinder(document_->Root())
                      .FromScrap(Document(notes + "<links >\n" + links + "</links>\n"), document_->Root(),
                                 nullptr, made);
    // Six top-level notes are written for each group and the one without an original is removed,
    // which leaves five, or 300 in all. The proxy inside the box is not counted, as it is not
    // top-level.
    ASSERT_EQ(made.size(), 5 * kGroups);
    EXPECT_EQ(first, made[0]);
    std::vector<Link*> const all = Links();
    // Each group writes four links, of which the one starting at the removed proxy goes, leaving
    // three.
    ASSERT_EQ(all.size(), before + 3 * kGroups);
    for (unsigned group = 0; group < kGroups; ++group) {
        SCOPED_TRACE(group);
        // Within a group's five notes, the original is at 0, the proxy of a proxy at 1, the plain
        // proxy at 2, the box at 3 and the alias of the outside note at 4.
        Node* const original = made[5 * group];
        Node* const box = made[5 * group + 3];
        EXPECT_FALSE(original->IsAlias());
        EXPECT_EQ(original->Name(), "Original " + std::to_string(group));
        for (Node* alias : {made[5 * group + 1], made[5 * group + 2], box->Son()}) {
            ASSERT_NE(alias, nullptr);
            EXPECT_TRUE(alias->IsAlias());
            EXPECT_EQ(alias->GetOriginal(), original);
        }
        EXPECT_EQ(box->Name(), "Box " + std::to_string(group));
        EXPECT_EQ(made[5 * group + 4]->GetOriginal(), Find(101));
        // Points to the group's three links, past those the document had and those of earlier
        // groups.
        Link* const* links = all.data() + before + 3 * group;
        EXPECT_EQ(links[0]->Source(), original);
        EXPECT_EQ(links[0]->Dest(), made[5 * group + 1]);
        EXPECT_EQ(links[1]->Source(), made[5 * group + 2]);
        EXPECT_EQ(links[1]->Dest(), original);
        EXPECT_EQ(links[2]->Source(), box->Son());
        EXPECT_EQ(links[2]->Dest(), Find(102));
    }
    std::vector<std::string> const names = ChildNames(document_->Root());
    // The document's three notes and the 300 pasted ones. With no elder given the pasted ones come
    // first, so "Here" stands at index 300.
    ASSERT_EQ(names.size(), 3 + 5 * kGroups);
    EXPECT_EQ(names.front(), "Original 0");
    EXPECT_EQ(names[5 * kGroups], "Here");
}

// A clip is parsed whole before any of it is read, so one that is cut short changes nothing.
TEST_F(PasteTest, AClipCutShortChangesNothing) {
    std::string clip = Clip();
    // Cutting at the links keeps each note whole but loses the root's closing tag, so the notes
    // alone give no sign that the clip is broken.
    clip.resize(clip.find("<links"));
    std::vector<std::string> before = ChildNames(document_->Root());
    int notes = document_->CellCount();
    NodeVector made;
    EXPECT_EQ(NodeFinder(document_->Root()).FromScrap(clip, document_->Root(), nullptr, made), nullptr);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(ChildNames(document_->Root()), before);
    EXPECT_EQ(document_->CellCount(), notes);
}

// The notes of a document cannot be counted before they are parsed: a large one shows one
// "Loading..." placard whose bar runs over the file's bytes as its notes are made, and reaches
// the end once they are all there; a small document shows none.
TEST_F(VeskaReaderTest, ALargeDocumentShowsHowFarItsBytesAreReadOnALoadingPlacard) {
    Placards placards;
    std::string notes;
    for (unsigned i = 0; i < 6000; ++i) notes += Item(100 + i, "Note " + std::to_string(i));
    std::string const text = Document(Item(99, "Root", notes) + "<links >\n" + LinkElement(100, 101) +
                                      LinkElement(101, 102) + "</links>\n");
    ASSERT_TRUE(Read(text));
    // With the reader gone, nothing more can be told to the placard, so its values and its count
    // of hides are final when they are checked.
    reader_.reset();
    ASSERT_EQ(placards.shown.size(), 1u);
    Placards::Shown const& shown = placards.shown[0];
    EXPECT_EQ(shown.title, "Loading...");
    // The text is around half a million bytes, well under 16777216, up to which a float holds each
    // whole number exactly. The comparison therefore needs no tolerance.
    EXPECT_EQ(shown.maximum, static_cast<float>(text.size()));
    ASSERT_GT(shown.values.size(), 2u);  // shown while reading, not only at the end
    EXPECT_TRUE(std::is_sorted(shown.values.begin(), shown.values.end()));
    EXPECT_LT(shown.values.front(), shown.maximum);
    EXPECT_EQ(shown.values.back(), shown.maximum);
    EXPECT_EQ(shown.hidden, 1);
    ASSERT_GE(shown.subtitles.size(), 3u);
    EXPECT_TRUE(std::any_of(shown.subtitles.begin(), shown.subtitles.end(),
                            [](std::string const& text) { return text.starts_with("Loading Note "); }));
    EXPECT_NE(std::find(shown.subtitles.begin(), shown.subtitles.end(), "Resolving aliases"),
              shown.subtitles.end());
    EXPECT_NE(std::find(shown.subtitles.begin(), shown.subtitles.end(), "Loading 2 links..."),
              shown.subtitles.end());

    // Read from a stream, as a file is, it shows that placard alone, not the parser's beside it.
    placards.shown.clear();
    document_ = std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
    // Made by hand and not through Read, which parses from a string; the stream form is also told
    // the size, which the bar needs as its maximum.
    reader_ = std::make_unique<VeskaReader>(document_->Root(), nullptr, true);
    std::istringstream stream(text);
    ASSERT_TRUE(reader_->Parse(stream, static_cast<int>(text.size())));
    reader_.reset();
    ASSERT_EQ(placards.shown.size(), 1u);
    EXPECT_EQ(placards.shown[0].title, "Loading...");
    EXPECT_EQ(placards.shown[0].values.back(), static_cast<float>(text.size()));

    placards.shown.clear();
    document_ = std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
    ASSERT_TRUE(Read(Document(Item(7, "Root", Item(8, "Small")))));
    EXPECT_TRUE(placards.shown.empty());

    // Its owner may switch the placard off for a large one too.
    document_ = std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
    reader_ = std::make_unique<VeskaReader>(document_->Root(), nullptr, true);
    // Has to be set before Parse, so the reader is again made by hand: Read would make a new one
    // with its placard on.
    reader_->NoPlacard(true);
    EXPECT_TRUE(reader_->NoPlacard());
    ASSERT_TRUE(reader_->Parse(text));
    EXPECT_TRUE(placards.shown.empty());
    EXPECT_EQ(document_->Root()->ChildCount(), 6000);
}

// A read that fails part-way hides its placard too.
TEST_F(VeskaReaderTest, AFailedReadHidesItsLoadingPlacard) {
    Placards placards;
    std::string notes;
    for (unsigned i = 0; i < 3000; ++i) notes += Item(100 + i, "Note " + std::to_string(i));
    // The text breaks off after the notes, when enough has been read for a placard to be up. The
    // reader still exists at the checks below, so the hide has to come from the read itself.
    ASSERT_FALSE(Read("<kelpforge version=\"2\" >" + Item(99, "Root", notes) + "<item"));
    ASSERT_EQ(placards.shown.size(), 1u);
    EXPECT_EQ(placards.shown[0].hidden, 1);
}

}  // namespace
}  // namespace weft
