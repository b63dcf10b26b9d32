/*
 * Checks the text that VeskaWriter makes of a document, to a stream, to a file and as a clip, and
 * what Clipping puts on a pasteboard. Tests on WriterTest use a small registry and fixed note
 * numbers, so they can compare bytes. Those on VeskaDocumentTest run a Veska document, and several
 * read the result back with XMLReader. In the tests that save on a second thread, the main thread
 * takes the sections around the notes before that thread starts, and reads its result after
 * joining it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "formats/document/Clipping.h"
#include "formats/document/DevonThinkValet.h"
#include "formats/document/PasteboardItem.h"
#include "formats/document/Veska.h"
#include "foundation/files/SFile.h"
#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLReader.h"
#include "model/agents/StampList.h"
#include "model/attributes/Colors.h"
#include "model/collections/NodeVector.h"
#include "model/document/HypertextFacade.h"
#include "model/document/MacroList.h"
#include "model/links/Link.h"
#include "model/links/LinkTypes.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/NodeDeleter.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeSelection.h"
#include "model/nodes/NodeText.h"
#include "tests/formats/document/WriterFixture.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/support/TestSupport.h"
#include "weftwander/Version.h"

namespace weft::test {
namespace {

// Every section of a small document, byte for byte: values that match their prototype or are
// hidden stay out, an alias carries no text, hidden notes and their links stay out, markup and
// control characters in texts are escaped or dropped, window frames keep their fractions.
TEST_F(WriterTest, WritesEverySectionOfADocumentInItsByteForm) {
    // Numbers follow the order of making: the root has 100, P 101, A 102, A1 103, the alias 104,
    // the adornment 105 and H 106. A note made without an elder brother goes in front of its
    // siblings, so A comes before P in the expected text.
    Node* p = Make("P");
    p->Set("Color", "#ff0000");
    Node* a = Make("A");
    a->SetPrototype(p);
    // The same colour as the prototype's, so A's element carries no Color while P's does.
    a->Set("Color", "#ff0000");
    a->Set("Tags", "x;y");
    a->Set("Status", "open \"now\"");
    // The registry hides Secret, so neither its definition nor this value appears in the expected
    // text.
    a->Set("Secret", "hush");
    // The quotes and the less-than sign become entities. The vertical tab vanishes with nothing in
    // its place, which leaves one space between the closing quote and the last word.
    NodeText(a).SetText("1 < 2 \"q\"\v end");
    NodeText(a).SetRTF("{\\rtf1 a}");
    // Each span is written as its start and length, each followed by a space: 2 3 7 1 and a
    // trailing space.
    NodeText(a).SetStrike({TextSpan(2, 3, false), TextSpan(7, 1, false)});
    Node* a1 = Make("A1", a);
    NodeText(a1).SetText("one");
    // The length of 5 counts the control byte and four letters. They come out as eight base64
    // characters, AXJ0ZmQ=, with a carriage return behind them.
    NodeText(a1).SetRTFD(std::string("\x01rtfd", 5));
    Node* alias = NodeMaker(document.get()).MakeAlias(a1, document->Root(), a);
    // The alias and the adornment are not made through Make, so the fixed date that the expected
    // text needs is set by hand.
    alias->Set("Created", kCreated);
    Node* adornment = NodeMaker(document.get()).MakeAdornment("Ad", document->Root(), alias);
    adornment->Set("Created", kCreated);
    static_cast<Adornment*>(adornment)->SetPicture("png");
    Node* hidden = Make("H");
    MakeLink(a, a1);
    // The link is made while H is still visible and drops out once H is hidden. Three of the four
    // links are therefore written, in the order they were made.
    MakeLink(hidden, a);
    hidden->Hide();
    // Start 2 and length 3 become sstart and slen. A link from a whole note, such as the one from
    // A to A1, has -1 and 0 there.
    LinkRecord text(a, 2, 3, SRect(-1, -1, -1, -1));
    text.destination = p;
    text.guard = "$Visits>1";
    document->CreateLink(text);
    LinkRecord web(p, document->Root());
    web.url = "http://x.org/?a=1&b=2";
    document->CreateLink(web);
    document->GetColorTable()->Add("ocean", PColor(std::string("#112233")));
    document->GetLinkTypes()->Add(LinkType("agree"));
    document->GetMacros()->Add("zeta", "Z $1");
    // Added after zeta but written before it, because macros come out sorted by name. The carriage
    // return is written as a character reference, since an XML reader turns a bare one into a line
    // feed.
    document->GetMacros()->Add("alpha", "a < b\rnext");
    VeskaRequests requests;
    // The fields are the frame, the ruler flag and the window's tabs. A tab is a list of names and
    // values, which become attributes in the same order.
    requests.windows.windows.push_back(
        {SRect(10.5, 20.25, 300.75, 400), true, {{{{"selected", "1"}, {"query", "$Name==\"a\""}}}}});
    requests.utilityWindows.windows.push_back({SRect(1, 2, 3, 4), 101});
    requests.tabs = TabsRequest{{{{{"selected", "1"}}}}};
    // Inside a search element quotes stay as they are and the less-than sign is escaped, whereas
    // note texts and attribute values have their quotes escaped too.
    requests.searches = SearchesRequest{{"plain", "with \"quotes\"", "a<b"}};

    // The raw string is broken once to put in the running version and twice for a carriage return,
    // which a raw string cannot spell as an escape. Spaces count, also those before a closing
    // bracket. Xpos stands on the notes below the root although it is the default 0, and the
    // registry marks it as not inheritable.
    std::string const expected = R"xml(<?xml version="1.0" encoding="UTF-8" ?>
<kelpforge version="2" revision="9" savedBy=")xml" +
                                 std::string(kShortVersion) +
                                 R"xml(" >
<attrib Name="anything" editable="0" visibleInEditor="1" default="" >
<attrib Name="General" parent="anything" editable="0" visibleInEditor="1" default="" >
<attrib Name="Name" parent="General" editable="1" visibleInEditor="1" default="" >
</attrib>
<attrib Name="Created" parent="General" editable="1" visibleInEditor="1" type="5" default="never" >
</attrib>
<attrib Name="ID" parent="General" editable="1" visibleInEditor="1" type="6" default="" >
</attrib>
<attrib Name="Creator" parent="General" editable="1" visibleInEditor="1" default="" >
</attrib>
<attrib Name="Color" parent="General" editable="1" visibleInEditor="1" type="1" default="#000000" >
</attrib>
<attrib Name="Xpos" parent="General" editable="1" visibleInEditor="1" type="2" canInherit="0" default="0" >
</attrib>
<attrib Name="Alias" parent="General" editable="1" visibleInEditor="1" type="6" default="" >
</attrib>
<attrib Name="Tags" parent="General" editable="1" visibleInEditor="1" type="8" default="" >
</attrib>
<attrib Name="Status" parent="General" editable="1" visibleInEditor="1" sequential="1" suggested="open;shut" description="Where it stands" default="" >
</attrib>
</attrib>
</attrib>
<colors >
<color name="ocean" color="#112233"  />
</colors>
<linkTypes >
<linkType name="agree" visible="1" showLabel="1" required="0" color="#000000" colorString="black" style="0"  />
</linkTypes>
<item ID="100" Creator="system" >
<item ID="102" Creator="system" proto="P" protoID="101" protoCreator="system" >
<attribute name="Created" >2024-05-01T10:00:00+00:00</attribute>
<attribute name="Name" >A</attribute>
<attribute name="Status" >open &quot;now&quot;</attribute>
<attribute name="Tags" >x;y</attribute>
<attribute name="Xpos" >0</attribute>
<text >1 &lt; 2 &quot;q&quot; end</text>
<rtf >{\rtf1 a}</rtf>
<strike >2 3 7 1 </strike>
<item ID="103" Creator="system" >
<attribute name="Created" >2024-05-01T10:00:00+00:00</attribute>
<attribute name="Name" >A1</attribute>
<attribute name="Xpos" >0</attribute>
<text >one</text>
<rtfd >AXJ0ZmQ=)xml"
                                 "\r"
                                 R"xml(</rtfd>
</item>
</item>
<item ID="104" Creator="system" >
<attribute name="Alias" >103</attribute>
<attribute name="Created" >2024-05-01T10:00:00+00:00</attribute>
<attribute name="Xpos" >0</attribute>
</item>
<adornment ID="105" Creator="system" >
<attribute name="Created" >2024-05-01T10:00:00+00:00</attribute>
<attribute name="Name" >Ad</attribute>
<attribute name="Xpos" >0</attribute>
<image >cG5n)xml"
                                 "\r"
                                 R"xml(</image>
</adornment>
<item ID="101" Creator="system" >
<attribute name="Color" >#ff0000</attribute>
<attribute name="Created" >2024-05-01T10:00:00+00:00</attribute>
<attribute name="Name" >P</attribute>
<attribute name="Xpos" >0</attribute>
</item>
</item>
<links >
<link name="note" sourceid="102" sourcecreator="system" sstart="-1" slen="0" style="0" arrowtype="0" destid="103" destcreator="system"  />
<link name="" sourceid="102" sourcecreator="system" sstart="2" slen="3" style="0" arrowtype="0" destid="101" destcreator="system" guard="$Visits&gt;1"  />
<link name="" sourceid="101" sourcecreator="system" sstart="-1" slen="0" style="0" arrowtype="0" destid="100" destcreator="system" URL="http://x.org/?a=1&amp;b=2"  />
</links>
<macros >
<macro name="alpha" >a &lt; b&#13;next</macro>
<macro name="zeta" >Z $1</macro>
</macros>
<windows >
<window bounds="Rect[ 10.5 20.25 300.75 400]" ruler="1" >
<tabs >
<tab selected="1" query="$Name==&quot;a&quot;"  />
</tabs>
</window>
</windows>
<utilityWindows >
<window bounds="Rect[ 1 2 3 4]" ID="101" >
</window>
</utilityWindows>
<tabs >
<tab selected="1"  />
</tabs>
<searches >
<search>plain</search>
<search>with "quotes"</search>
<search>a&lt;b</search>
</searches>
</kelpforge>
)xml";
    EXPECT_EQ(Write(requests), expected);
}

// Clips number their notes afresh from the identity counter, each copied subtree once and a
// gap between two subtrees; links that start in the clip are kept (one to a note outside keeps
// its real number) and links into the clip from outside are not.
TEST_F(WriterTest, AClipOfSeveralNotesNumbersThemFromTheCounter) {
    // Each new note goes in front of its siblings, so making them backwards gives the document
    // order A, B, C, with A1 below A and A1a below A1.
    Node* c = Make("C");
    Node* b = Make("B");
    Node* a = Make("A");
    Node* a1 = Make("A1", a);
    Node* a1a = Make("A1a", a1);
    // Without the date, the elements hold just Name and Xpos, which is what the item helper below
    // spells out.
    for (Node* note : {a, a1, a1a, b, c}) note->Remove("Created");
    // Four cases of a link: A to B crosses the two copied subtrees, A1a to A1 stays within one, A1
    // to C leaves the clip and keeps C's real number, and C to A starts outside and is dropped.
    MakeLink(a, b);
    MakeLink(a1a, a1);
    MakeLink(a1, c);
    MakeLink(c, a);
    // Read after the last note is made, so that n is the first number the clip gives out.
    std::uint32_t const n = NodeID::LastID();

    std::ostringstream out;
    // The list is out of document order and names A1 beside its own ancestor A. The clip must
    // still start with A and hold A1 once, inside it.
    VeskaWriter(document.get()).ToClip(out, NodeVector(std::vector<Node*>{b, a1, a}));

    std::string const header =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<kelpforge version=\"2\" revision=\"9\" savedBy=\"" +
        std::string(kShortVersion) + "\" >\n";
    auto item = [](std::uint32_t id, std::string const& name, std::string const& children = {}) {
        return "<item ID=\"" + std::to_string(id) + "\" Creator=\"system\" >\n<attribute name=\"Name\" >" +
               name + "</attribute>\n<attribute name=\"Xpos\" >0</attribute>\n" + children + "</item>\n";
    };
    auto link = [](std::uint32_t from, std::uint32_t to) {
        return "<link name=\"note\" sourceid=\"" + std::to_string(from) +
               "\" sourcecreator=\"system\" sstart=\"-1\" slen=\"0\" style=\"0\" arrowtype=\"0\" destid=\"" +
               std::to_string(to) + "\" destcreator=\"system\"  />\n";
    };
    // If n is 106, A gets 106, A1 107 and A1a 108. Then 109 is skipped and B gets 110, so the link
    // from A to B reads 106 to 110.
    std::string const expected = header + item(n, "A", item(n + 1, "A1", item(n + 2, "A1a"))) +
                                 item(n + 4, "B") + "<links >\n" + link(n, n + 4) + link(n + 2, n + 1) +
                                 link(n + 1, c->GetWeftwanderID()) + "</links>\n</kelpforge>\n";
    EXPECT_EQ(out.str(), expected);
    // The clip counts up from n without taking numbers from the counter, which must stand where it
    // stood before.
    EXPECT_EQ(NodeID::LastID(), n);
}

// The original is written in the alias's place: the element has the name A and no Alias attribute.
// Here the number is taken from the counter, so n is used up and the counter moves to n + 1, while
// a clip of several notes leaves it alone.
TEST_F(WriterTest, AClipOfOneAliasHoldsItsOriginalUnderATakenNumber) {
    Node* a = Make("A");
    a->Remove("Created");
    Node* alias = NodeMaker(document.get()).MakeAlias(a, document->Root(), a);
    std::uint32_t const n = NodeID::LastID();

    std::ostringstream out;
    VeskaWriter(document.get()).ToClip(out, alias);

    std::string const text = out.str();
    std::string const expected =
        "<item ID=\"" + std::to_string(n) +
        "\" Creator=\"system\" >\n<attribute name=\"Name\" >A</attribute>\n"
        "<attribute name=\"Xpos\" >0</attribute>\n</item>\n<links >\n</links>\n</kelpforge>\n";
    // The comparison starts at the first note and leaves the header out. The links section is
    // written even with no links in it.
    EXPECT_EQ(text.substr(text.find("<item ")), expected);
    EXPECT_EQ(NodeID::LastID(), n + 1);
}

// Frames with fractions are written so that they read back as the same numbers.
TEST_F(WriterTest, WindowFramesKeepTheirFractions) {
    // A third needs about sixteen digits to read back as the same double, so a writer that rounded
    // to six would fail here. The others try a negative edge, numbers of a million and more, and a
    // default frame.
    std::vector<SRect> const frames{SRect(10.5, 20.25, 310.75, 400.125),
                                    SRect(1.0 / 3, 2.0 / 3, 1000.1, 2000.2),
                                    SRect(-12.5, 0, 1e6 + 0.5, 123456.789), SRect()};
    VeskaRequests requests;
    for (SRect const& frame : frames) requests.windows.windows.push_back({frame, false, {}});
    XMLReader reader;
    ASSERT_TRUE(reader.Parse(Write(requests)));
    std::size_t i = 0;
    for (XMLItem const* window : reader.GetRoot()->First("windows")->Children()) {
        // Keeps a surplus window from reading past the end of frames. The check after the loop
        // catches windows that are missing.
        ASSERT_LT(i, frames.size());
        std::string_view text = window->Get("bounds");
        ASSERT_TRUE(text.starts_with("Rect[ ") && text.ends_with("]")) << text;
        // Cuts the six characters of the opening and the closing bracket. Of the 14 characters in
        // Rect[ 1 2 3 4] the seven of 1 2 3 4 remain.
        text = text.substr(6, text.size() - 7);
        double numbers[4] = {};
        for (double& number : numbers) {
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
            ASSERT_EQ(error, std::errc()) << window->Get("bounds");
            // Steps over the number and the space behind it. Nothing follows the fourth number, so
            // the start is held at the end of the text, because substr throws when it begins
            // beyond the size.
            text = text.substr(std::min(text.size(), static_cast<std::size_t>(end - text.data()) + 1));
        }
        SRect const& frame = frames[i++];
        // Compared exactly and without a tolerance, since the written form must give back the same
        // double.
        EXPECT_EQ(numbers[0], frame.Left());
        EXPECT_EQ(numbers[1], frame.Top());
        EXPECT_EQ(numbers[2], frame.Right());
        EXPECT_EQ(numbers[3], frame.Bottom());
    }
    EXPECT_EQ(i, frames.size());
}

// The first save makes the file and the second replaces it. A save that runs out of room and one
// into a folder that does not exist must both return false, and the former must leave the previous
// file as it was.
TEST_F(WriterTest, SavingWritesTheCurrentDocumentOrLeavesTheOldFileWhole) {
    Node* note = Make("draft");
    std::filesystem::path const folder = TemporaryFolder();
    std::string const path = (folder / "notes.xml").string();
    ASSERT_TRUE(VeskaWriter(document.get()).Save(path));
    note->SetName("final");
    ASSERT_TRUE(VeskaWriter(document.get()).Save(path));
    std::string const saved = SFile(path).ReadData().value_or("");
    EXPECT_EQ(saved, Write());
    EXPECT_NE(saved.find(">final<"), std::string::npos);

    // A disk that fills up part-way through the write.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit limited = old;
    // The new name hardly changes the length, so half the saved size stops the write midway. Only
    // the soft limit is lowered, because a process may raise that again up to the hard one.
    limited.rlim_cur = saved.size() / 2;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that Save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    note->SetName("lost");
    bool const written = VeskaWriter(document.get()).Save(path);
    // The limit holds for the whole process, so it is lifted before the checks, and before the
    // signal gets its old handler back.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(SFile(path).ReadData().value_or(""), saved);
    // One entry means that the failed save left no partial file beside notes.xml.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

    EXPECT_FALSE(VeskaWriter(document.get()).Save((folder / "missing" / "notes.xml").string()));
}

// A document larger than what the writer gathers before it goes to the file.
TEST_F(WriterTest, SavingALargeDocumentWritesItWhole) {
    // 4000 notes of 700 characters make 2.8 million, which clears the bound of 2.5 million checked
    // below.
    std::string const text(700, 'w');
    Node* elder = nullptr;
    for (int i = 0; i < 4000; ++i) {
        // Passing the previous note as elder brother appends each note after the last one.
        elder = Node::Create("Note " + std::to_string(i), document->Root(), elder);
        NodeText(elder).SetText(text);
    }
    std::string const path = (TemporaryFolder() / "large.xml").string();
    ASSERT_TRUE(VeskaWriter(document.get()).Save(path));
    std::string const expected = Write();
    ASSERT_GT(expected.size(), 2'500'000u);
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of text.
    EXPECT_TRUE(SFile(path).ReadData().value_or("") == expected);
}

// A document of several thousand notes, nested wide and deep, with prototypes, aliases (one of
// a hidden note), hidden subtrees, adornments, links and texts that need escaping, spread over
// many pieces of the notes' text.
class ManyPiecesTest : public WriterTest {
protected:
    // The document is a member of the base class and already made when this body runs, so the
    // notes can be added here.
    ManyPiecesTest() {
        Node* prototype = Make("Proto \"p\"");
        prototype->Set("Color", "#00ff00");
        Node* elder = nullptr;
        Node* deep = document->Root();
        for (int i = 0; i < 3000; ++i) {
            // Notes 0, 7, 14 and so on up to 2996 each go below the one before, which makes a
            // chain 429 levels deep. The others line up under the root behind elder, which is
            // passed for them alone because brothers share a parent.
            Node* parent = i % 7 == 0 ? deep : document->Root();
            Node* note = Node::Create("Note <" + std::to_string(i) + "> & \xc3\xa9", parent,
                                      i % 7 == 0 ? nullptr : elder);
            note->Set("Created", kCreated);
            if (i % 7 == 0)
                deep = note;
            else
                elder = note;
            if (i % 5 == 0) note->SetPrototype(prototype);
            // An attribute value with a carriage return, quotes, a control character and a tab.
            if (i % 3 == 0) note->Set("Status", "a\r\"b\"\x01\tc");
            // Every fourth text holds the end mark of a CDATA section, a line break of two
            // characters, markup and a vertical tab. The rest are empty, so the notes differ in
            // length.
            NodeText(note).SetText(i % 4 == 0 ? std::string("line ]]> \r\n<&>\v") + std::to_string(i) : "");
            if (i % 11 == 0) NodeMaker(document.get()).MakeAlias(note, document->Root(), nullptr);
            if (i % 13 == 0)
                NodeMaker(document.get()).MakeAdornment("Ad " + std::to_string(i), document->Root(), nullptr);
            if (i % 17 == 0) {
                // Gives 177 notes a hidden child with a note of its own below it. The alias is
                // made before the child is hidden and stands under the root, outside the hidden
                // subtree.
                Node* hidden = Make("hidden", note);
                Make("below hidden", hidden);
                NodeMaker(document.get()).MakeAlias(hidden, document->Root(), nullptr);
                hidden->Hide();
            }
            // When the index divides by both 7 and 9, as at 63, deep has just become this note,
            // and the link runs from the note to itself.
            if (i > 0 && i % 9 == 0) MakeLink(note, deep);
        }
    }

    // Writes the document with the given number of helper threads. The tests take the text made
    // with 0 helpers as the one to match.
    std::string WriteWith(unsigned helpers) {
        std::ostringstream out;
        VeskaWriter writer(document.get());
        writer.SetHelpers(helpers);
        writer.Write(out);
        return out.str();
    }
};

// The notes' text made in pieces on several threads is the text made on one, whether written
// or saved, and however many threads share the work.
TEST_F(ManyPiecesTest, TextMadeOnSeveralThreadsEqualsTextMadeOnOne) {
    std::string const one = WriteWith(0);
    // Makes sure there is enough text to share out, since a short one could pass without testing
    // the division into pieces.
    ASSERT_GT(one.size(), 500'000u);
    for (unsigned helpers : {1u, 7u}) {
        SCOPED_TRACE(helpers);
        EXPECT_TRUE(WriteWith(helpers) == one);
        std::string const path = (TemporaryFolder() / "many.xml").string();
        VeskaWriter writer(document.get());
        writer.SetHelpers(helpers);
        ASSERT_TRUE(writer.Save(path));
        EXPECT_TRUE(SFile(path).ReadData().value_or("") == one);
    }
}

// Helpers read under the writing thread's hold, so a writer waiting for the structure, or the
// writing thread holding it to change the tree, keeps none of them waiting.
TEST_F(ManyPiecesTest, HelpersNeverWaitForTheStructure) {
    std::string const one = WriteWith(0);
    std::atomic<bool> saving{true};
    // Asks for the structure over and over, so that a request to change it is often waiting. A
    // helper that needed a hold of its own could queue behind that request while the writing
    // thread waits for the helper, and the test would hang instead of failing.
    std::thread changer([&] {
        while (saving) {
            std::unique_lock change(document->Structure());
        }
    });
    for (int round = 0; round < 3; ++round) EXPECT_TRUE(WriteWith(3) == one);
    saving = false;
    // Joined before this thread takes the structure. The other order could hang, with the changer
    // waiting for the lock and this thread waiting for the changer.
    changer.join();
    // This thread now writes while it holds the structure for a change. A helper that asked for
    // the structure itself would wait for a lock that is not released until the writing is over.
    std::unique_lock change(document->Structure());
    EXPECT_TRUE(WriteWith(3) == one);
}

// A document of the XML kind with the built-in attributes and its own settings.
class VeskaDocumentTest : public ::testing::Test {
protected:
    // The member initialisers have already read the old folders when this body replaces them. The
    // document is made last, once the services and both folders are in place.
    VeskaDocumentTest() {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        setenv("WEFTWANDER_BUNDLE_FOLDER", folder_.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", folder_.c_str(), 1);
        document = std::make_unique<Veska>(std::make_shared<FakeKeyring>());
    }
    ~VeskaDocumentTest() override {
        // The document goes first, while its services and folders still stand. Left to the
        // destruction of members, it would go after this body had taken them away.
        document.reset();
        setenv("WEFTWANDER_BUNDLE_FOLDER", oldBundle_.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", oldSupport_.c_str(), 1);
        DocumentServices::Install(nullptr);
    }

    std::string oldBundle_ = std::getenv("WEFTWANDER_BUNDLE_FOLDER");
    std::string oldSupport_ = std::getenv("WEFTWANDER_SUPPORT_FOLDER");
    std::filesystem::path folder_ = TemporaryFolder();
    std::unique_ptr<Veska> document;
};

TEST_F(VeskaDocumentTest, WritesWellFormedSectionsInOrder) {
    Node::Create("first", document->Root());
    VeskaRequests requests;
    // Both requests are optional. Giving them an empty value is enough for their sections to
    // appear, while windows and utilityWindows are written here without being asked for.
    requests.tabs.emplace();
    requests.searches.emplace();
    std::ostringstream out;
    VeskaWriter(document.get(), requests).Write(out);

    XMLReader reader;
    ASSERT_TRUE(reader.Parse(out.str())) << reader.ErrorMessage();
    std::vector<std::string> sections;
    for (XMLItem const* child : reader.GetRoot()->Children()) sections.emplace_back(child->Kind());
    EXPECT_EQ(sections,
              (std::vector<std::string>{"attrib", "colors", "menu", "linkTypes", "item", "links", "macros",
                                        "preferences", "windows", "utilityWindows", "tabs", "searches"}));
    // The other attributes are nested below this one, so the list of sections has a single attrib.
    XMLItem const* attributes = reader.GetRoot()->First("attrib");
    EXPECT_EQ(attributes->Get("Name"), "anything");
    EXPECT_EQ(reader.GetRoot()->First("menu")->Get("kind"), "stamps");
}

// A writer takes the sections the main thread edits without a lock when asked, and writes them
// as they were then, in the same bytes as a writer that makes them as it writes.
TEST_F(VeskaDocumentTest, TheSectionsAroundTheNotesAreWrittenAsTheyWereTaken) {
    Node::Create("first", document->Root());
    document->GetStamps()->Add(Stamp("Kept", "$Checked=true"));
    std::ostringstream before;
    VeskaWriter(document.get()).Write(before);

    VeskaWriter writer(document.get());
    writer.TakeSectionsAroundNotes();
    // One edit falls on each side of the notes: the menu of stamps is written before them and the
    // macros after. If either section were made at writing time, the bytes would differ.
    document->GetStamps()->Add(Stamp("Later", "$Checked=false"));
    document->GetMacros()->Add("later", "text");
    std::ostringstream taken;
    writer.Write(taken);
    EXPECT_EQ(taken.str(), before.str());
}

// Saved on another thread, helpers beside it, while this one rewrites a note's text, renames
// notes and deletes one, the notes come out whole: the watched text is one version or the
// other, never a mix.
TEST_F(VeskaDocumentTest, NotesSavedOnAnotherThreadWhileTheyAreEditedComeOutWhole) {
    Node* root = document->Root();
    for (int i = 0; i < 3000; ++i) NodeText(Node::Create("Note " + std::to_string(i), root)).SetText("text");
    Node* watched = root->Son();
    // Each version is one letter repeated, so a text put together from both would match neither
    // search below.
    std::string const as = std::string(4000, 'a');
    std::string const bs = std::string(4000, 'b');
    NodeText(watched).SetText(as);
    VeskaWriter writer(document.get());
    writer.SetHelpers(3);
    // Called on this thread before the saver starts, while nothing else touches the document.
    writer.TakeSectionsAroundNotes();
    std::string const path = (folder_ / "edited.xml").string();
    std::atomic<bool> done{false};
    // A plain bool is enough, because it is read after the join, which orders the saver's write
    // before that read.
    bool written = false;
    std::thread saver([&] {
        written = writer.Save(path);
        done = true;
    });
    // Even rounds put in the text of b and odd ones the text of a. The deletion happens once, in
    // the second round, if the save lasts that long.
    for (int edit = 0; !done; ++edit) {
        NodeText(watched).SetText(edit % 2 == 0 ? bs : as);
        watched->Brother()->Set("Name", "Renamed " + std::to_string(edit));
        if (edit == 1) NodeDeleter(watched->Brother()->Brother()).Delete();
    }
    saver.join();
    ASSERT_TRUE(written);
    std::string const text = SFile(path).ReadData().value_or("");
    XMLReader reader;
    ASSERT_TRUE(reader.Parse(text)) << reader.ErrorMessage();
    // The search includes the opening and closing tags, so a version counts only if all 4000
    // letters stand between them.
    bool const whole = text.find("<text >" + as + "</text>") != std::string::npos ||
                       text.find("<text >" + bs + "</text>") != std::string::npos;
    EXPECT_TRUE(whole);
}

// A writer on another thread lets the tree go between rounds of notes, so a note made meanwhile
// waits for a round, not for the whole save; the writer then starts again, and the file holds
// the tree as it is, each note once. While notes are made throughout, it starts again a few
// times, then holds the tree to the end.
TEST_F(VeskaDocumentTest, ANoteMadeWhileAnotherThreadSavesWaitsForARoundNotTheWholeSave) {
    struct Case {
        char const* name;
        bool throughout;
    } const cases[] = {{"one note made", false}, {"notes made throughout", true}};
    Node* root = document->Root();
    for (int i = 0; i < 20000; ++i) Node::Create("Note " + std::to_string(i), root);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case saves into a folder of its own, which is empty until that save puts its first
        // file there. The wait below relies on this.
        std::filesystem::path const folder = folder_ / c.name;
        std::filesystem::create_directories(folder);
        std::string const path = (folder / "saved.xml").string();
        VeskaWriter writer(document.get());
        writer.TakeSectionsAroundNotes();
        std::atomic<bool> done{false};
        bool written = false;
        std::thread saver([&] {
            written = writer.Save(path);
            done = true;
        });
        // The file beside the saved one appears just before the writer takes the tree.
        while (std::filesystem::is_empty(folder)) std::this_thread::yield();
        int made = 0;
        // The first case makes one note, and the second goes on until the saver is done. Its last
        // note can come after the text is complete, so only the first case is compared with the
        // tree as it then stands.
        do Node::Create("Made " + std::to_string(made++), root);
        while (c.throughout && !done);
        saver.join();
        ASSERT_TRUE(written);
        std::string const text = SFile(path).ReadData().value_or("");
        XMLReader reader;
        ASSERT_TRUE(reader.Parse(text)) << reader.ErrorMessage();
        std::vector<std::string> identities;
        // The search text has ten characters, so at + 10 is where the number starts and the next
        // quote ends it. Sorting brings equal entries side by side, where adjacent_find would see
        // a note written twice.
        for (std::size_t at = text.find("<item ID=\""); at != std::string::npos;
             at = text.find("<item ID=\"", at + 1))
            identities.push_back(text.substr(at, text.find('"', at + 10) - at));
        std::sort(identities.begin(), identities.end());
        EXPECT_EQ(std::adjacent_find(identities.begin(), identities.end()), identities.end());
        // Had the note waited for the save, the file would lack it.
        if (!c.throughout) {
            std::ostringstream now;
            VeskaWriter(document.get()).Write(now);
            EXPECT_TRUE(text == now.str());
        }
    }
}

// Records what a copy puts on the pasteboard.
class RecordingItem : public PasteboardItem {
public:
    void Put(std::string const& type, std::string const& text) override { texts.emplace_back(type, text); }
    // Pairs of type and text in the order of the Put calls, which the test below relies on.
    std::vector<std::pair<std::string, std::string>> texts;
};

TEST_F(VeskaDocumentTest, CopyingPutsTheClipTitlesAndPropertyListOfTheSelection) {
    Node* container = Node::Create("Box", document->Root());
    Node* child = Node::Create("Inner", container);
    Node* other = Node::Create("Loose & free", document->Root(), container);
    other->Set("Tags", "red;blue");
    NodeText(child).SetText("plain");
    NodeText(child).SetRTF("{\\rtf1 rich}");
    Clipping clipping(document.get());

    // With nothing selected, a copy puts nothing at all on the pasteboard, not even empty texts.
    RecordingItem untouched;
    clipping.Copy(untouched);
    EXPECT_TRUE(untouched.texts.empty());

    // Selected out of document order on purpose, as the titles and the property list must come out
    // in document order.
    for (Node* note : {other, child, container}) NodeSelection(note).Select(true);
    RecordingItem item;
    clipping.Copy(item);
    ASSERT_EQ(item.texts.size(), 3u);
    // The clip comes first, then the titles, then the property list. In the titles each line ends
    // with a carriage return, and Inner has a tab in front because it lies one level below Box.
    EXPECT_EQ(item.texts[0].first, document->ScrapType());
    EXPECT_EQ(item.texts[1],
              std::make_pair(std::string(Clipping::kTextType), std::string("Box\r\tInner\rLoose & free\r")));
    EXPECT_EQ(item.texts[2].first, clipping.MetadataType());
    EXPECT_NE(clipping.MetadataType(), clipping.ScrapType());

    XMLReader clip;
    ASSERT_TRUE(clip.Parse(item.texts[0].second));
    std::vector<std::string> names;
    for (XMLItem const* note : clip.GetRoot()->Children())
        if (note->Is("item")) names.emplace_back(note->Get("ID"));
    EXPECT_EQ(names.size(), 2u);  // the child travels inside its container only

    XMLReader plist;
    ASSERT_TRUE(plist.Parse(item.texts[2].second)) << plist.ErrorMessage();
    std::vector<std::vector<std::string>> keys;
    std::vector<std::string> titles;
    // One dict per selected note, Inner included. Keys and values alternate inside it, so the
    // value of a key is its next brother.
    for (XMLItem const* dict : plist.GetRoot()->First("array")->Children()) {
        keys.emplace_back();
        for (XMLItem const* entry : dict->Children()) {
            if (!entry->Is("key")) continue;
            keys.back().emplace_back(entry->Text());
            if (entry->Text() == "Name") titles.emplace_back(entry->Brother()->Text());
        }
    }
    // RTF appears just for Inner, the one note with rich text. The other keys stand even without a
    // value: Box has no tags but has the key Tags.
    std::vector<std::string> const plain{"Name", "Tags", "Created", "Text", "URL"};
    std::vector<std::string> const rich{"Name", "Tags", "Created", "Text", "RTF", "URL"};
    EXPECT_EQ(keys, (std::vector<std::vector<std::string>>{plain, rich, plain}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Box", "Inner", "Loose & free"}));
    // The last dict belongs to the last note in document order, Loose & free, and its array holds
    // red and blue.
    XMLItem const* tags = plist.GetRoot()->First("array")->LastChild()->First("array");
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(tags->ChildCount(), 2);
}

// The value a; b; has a space before b and nothing behind its last semicolon. The list must give a
// and b without the space and without an empty third tag.
TEST_F(VeskaDocumentTest, TheMetadataTagsAreTrimmedAndEmptyOnesDropped) {
    Node* note = Node::Create("Tagged", document->Root());
    note->Set("Tags", "a; b;");
    std::optional<std::string> const list = DevonThinkValet(NodeVector(note)).PropertyList();
    ASSERT_TRUE(list);
    XMLReader plist;
    ASSERT_TRUE(plist.Parse(*list)) << plist.ErrorMessage();
    XMLItem const* tags = plist.GetRoot()->First("array")->Son()->First("array");
    ASSERT_NE(tags, nullptr);
    std::vector<std::string> texts;
    for (XMLItem const* tag : tags->Children()) texts.emplace_back(tag->Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));
    // Clipping and the valet must name the same type, since one puts the property list on the
    // pasteboard under it and the other makes the list.
    EXPECT_EQ(Clipping(document.get()).MetadataType(), DevonThinkValet::Flavor());
}

// Uses no fixture, because NoHypertext supplies the facade and no document has to be made.
TEST(Clipping, HasNoTypeWithoutADocument) {
    EXPECT_EQ(Clipping(HypertextFacade::NoHypertext()).ScrapType(), "");
}

}  // namespace
}  // namespace weft::test
