#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "formats/document/Clipping.h"
#include "formats/document/Veska.h"
#include "formats/document/VeskaReader.h"
#include "formats/document/VeskaWriter.h"
#include "formats/legacy/WFWFile.h"
#include "foundation/files/SFile.h"
#include "model/attributes/Colors.h"
#include "model/collections/NodeVector.h"
#include "model/document/DocumentServices.h"
#include "model/document/MacroList.h"
#include "model/links/Link.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkRecord.h"
#include "model/links/LinkTypes.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeID.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeText.h"
#include "model/changes/StChanges.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/formats/legacy/LegacyDocumentBuilder.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

// Documents of the XML kind with the built-in attributes, written and read back.
class RoundTripTest : public ::testing::Test {
protected:
    RoundTripTest() {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        setenv("WEFTWANDER_BUNDLE_FOLDER", folder_.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", folder_.c_str(), 1);
    }
    ~RoundTripTest() override {
        setenv("WEFTWANDER_BUNDLE_FOLDER", oldBundle_.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", oldSupport_.c_str(), 1);
        DocumentServices::Install(nullptr);
    }

    static std::unique_ptr<Veska> MakeDocument() {
        return std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
    }

    static std::string Write(Veska* document, VeskaRequests const& requests = {}) {
        std::ostringstream out;
        VeskaWriter(document, requests).Write(out);
        return out.str();
    }

    // Reads the text as a whole document into a fresh one.
    static std::unique_ptr<Veska> Read(std::string const& text) {
        auto document = MakeDocument();
        VeskaReader reader(document->Root(), nullptr, true);
        EXPECT_TRUE(reader.Parse(text)) << reader.ErrorMessage();
        return document;
    }

    static std::map<std::uint32_t, std::string> Identities(Veska const& document) {
        std::map<std::uint32_t, std::string> names;
        document.Apply([&names](Node* note) { names[note->GetID().GetID()] = note->Name(); });
        return names;
    }

    std::string oldBundle_ = std::getenv("WEFTWANDER_BUNDLE_FOLDER");
    std::string oldSupport_ = std::getenv("WEFTWANDER_SUPPORT_FOLDER");
    std::filesystem::path folder_ = test::TemporaryFolder();
};

TEST_F(RoundTripTest, WritingWhatWasReadGivesTheSameBytes) {
    auto original = MakeDocument();
    Node* root = original->Root();
    Node* proto = Node::Create("Proto", root);
    proto->SetBoolean("IsPrototype", true);
    proto->Set("Color", "red");
    Node* a = Node::Create("A", root, proto);
    a->SetPrototype(proto);
    a->Set("Tags", "x;y");
    NodeText(a).SetText("first < second & \"third\"");
    NodeText(a).SetRTF("{\\rtf1 first}");
    Node* a1 = Node::Create("A1", a);
    NodeText(a1).SetText("inner\r\nlines\r");
    NodeText(a1).SetRTFD(std::string("\x01rtfd", 5));
    Node* alias = NodeMaker(original.get()).MakeAlias(a1, root, a);
    Node* adornment = NodeMaker(original.get()).MakeAdornment("Ad", root, alias);
    static_cast<Adornment*>(adornment)->SetPicture(std::string("\x89PNG\0\r\n", 7));
    LinkRecord plain(a, a1);
    plain.name = "agree";
    original->CreateLink(plain);
    LinkRecord text(a, 2, 3, SRect(-1, -1, -1, -1));
    text.destination = proto;
    original->CreateLink(text);
    LinkRecord web(proto, root);
    web.url = "http://x.org/?a=1&b=2";
    original->CreateLink(web);
    original->GetColorTable()->Add("ocean", PColor(std::string("#112233")));
    original->GetLinkTypes()->Add(LinkType("agree"));
    original->GetMacros()->Add("greet", "Hello $1\r\\$ sign");
    VeskaRequests requests;
    SRect const frame(10.5, 20.25, 300.75, 400.125);
    requests.windows.windows.push_back({frame, true, {{{{"selected", "1"}}}}});
    requests.utilityWindows.windows.push_back({SRect(1.5, 2, 3, 4.75), 0});
    requests.tabs = TabsRequest{{{{{"selected", "1"}}}}};
    requests.searches = SearchesRequest{{"plain", "a<b"}};

    std::string const first = Write(original.get(), requests);
    auto copy = MakeDocument();
    VeskaReader reader(copy->Root(), nullptr, true);
    ASSERT_TRUE(reader.Parse(first)) << reader.ErrorMessage();
    EXPECT_TRUE(reader.Problems().empty());
    ASSERT_EQ(reader.Requests().windows.windows.size(), 1u);
    EXPECT_EQ(reader.Requests().windows.windows[0].bounds, frame);
    std::string const second = Write(copy.get(), reader.Requests());
    EXPECT_EQ(second, first);
}

// A note may serve as a prototype without being marked as one; the link must survive a save.
TEST_F(RoundTripTest, APrototypeLinkSurvivesWhetherOrNotThePrototypeIsMarked) {
    for (bool const marked : {true, false}) {
        auto original = MakeDocument();
        Node* root = original->Root();
        Node* proto = Node::Create("Proto", root);
        if (marked) proto->SetBoolean("IsPrototype", true);
        proto->Set("Color", "red");
        Node* a = Node::Create("A", root, proto);
        a->SetPrototype(proto);

        auto copy = Read(Write(original.get()));
        Node const* readProto = copy->Root()->Son();
        Node const* readA = readProto->Brother();
        ASSERT_NE(readA, nullptr);
        EXPECT_EQ(readA->GetPrototype(), readProto) << "marked " << marked;
        EXPECT_EQ(readA->GetString("Color"), proto->GetString("Color")) << "marked " << marked;
    }
}

// A marked prototype wins over an unmarked note of the same name that comes first.
TEST_F(RoundTripTest, AMarkedPrototypeIsPreferredToAnEarlierNoteOfTheSameName) {
    auto original = MakeDocument();
    Node* root = original->Root();
    Node* plain = Node::Create("Proto", root);
    Node* proto = Node::Create("Proto", root, plain);
    proto->SetBoolean("IsPrototype", true);
    Node* a = Node::Create("A", root, proto);
    a->SetPrototype(proto);

    auto copy = Read(Write(original.get()));
    Node const* readProto = copy->Root()->Son()->Brother();
    ASSERT_NE(readProto->Brother(), nullptr);
    EXPECT_EQ(readProto->Brother()->GetPrototype(), readProto);
}

// An unmarked prototype is found again by its identity, not taken for the first note of its name.
// The notes ahead of them are enough for the instance to be made while parsing goes on.
TEST_F(RoundTripTest, AnUnmarkedPrototypeIsFoundAgainThoughAnEarlierNoteSharesItsName) {
    auto original = MakeDocument();
    Node* root = original->Root();
    Node* filler = Node::Create("Filler", root);
    for (int i = 0; i < 1000; ++i) Node::Create("F", filler);
    Node* earlier = Node::Create("Proto", root, filler);
    earlier->Set("Color", "blue");
    Node* proto = Node::Create("Proto", root, earlier);
    proto->Set("Color", "red");
    Node* a = Node::Create("A", root, proto);
    a->SetPrototype(proto);

    auto copy = Read(Write(original.get()));
    Node const* readProto = copy->Root()->Son()->Brother()->Brother();
    Node const* readA = readProto->Brother();
    ASSERT_NE(readA, nullptr);
    EXPECT_EQ(readA->GetPrototype(), readProto);
    EXPECT_EQ(readA->GetString("Color"), a->GetString("Color"));
}

// A name, a value, a text and rich text keep their carriage returns, alone and before line feeds.
TEST_F(RoundTripTest, CarriageReturnsComeBackAsWritten) {
    std::string const text = "one\rtwo\r\nthree\n";
    auto original = MakeDocument();
    Node* note = Node::Create("A\rB", original->Root());
    note->Set("Tags", text);
    NodeText(note).SetText(text);
    NodeText(note).SetRTF("{\\rtf1 a\rb}");

    auto copy = Read(Write(original.get()));
    Node const* read = copy->Root()->Son();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Name(), "A\rB");
    EXPECT_EQ(read->GetString("Tags"), note->GetString("Tags"));
    EXPECT_EQ(NodeText(read).GetText(), text);
    EXPECT_EQ(NodeText(read).GetRTF(), "{\\rtf1 a\rb}");
}

// However they came into a note, bytes that are no UTF-8 never make a file that will not open.
TEST_F(RoundTripTest, BytesThatAreNoUTF8InANoteSaveAndOpenAgainAsTheReplacementCharacter) {
    auto original = MakeDocument();
    Node* note = Node::Create("Zo\xc3\xab \xff", original->Root());
    note->Set("URL", std::string("\xfe;ok"));
    NodeText(note).SetText("\xc3(");
    Node::Create("After", original->Root(), note);

    auto copy = Read(Write(original.get()));
    Node const* read = copy->Root()->Son();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Name(), "Zo\xc3\xab \uFFFD");
    EXPECT_EQ(read->GetString("URL"), "\uFFFD;ok");
    EXPECT_EQ(NodeText(read).GetText(), "\uFFFD(");
    ASSERT_NE(read->Brother(), nullptr);
    EXPECT_EQ(read->Brother()->Name(), "After");
}

// Markup is escaped; of the controls only those XML cannot hold are dropped, so the file opens.
TEST_F(RoundTripTest, RecentSearchesComeBackWithTheirMarkup) {
    auto original = MakeDocument();
    Node::Create("A", original->Root());
    VeskaRequests requests;
    requests.searches =
        SearchesRequest{{"plain", "a<b & c>d", "\"quoted\" 'too'", "bell\x01here", "cr\rlf\n"}};

    std::string const written = Write(original.get(), requests);
    auto copy = MakeDocument();
    VeskaReader reader(copy->Root(), nullptr, true);
    ASSERT_TRUE(reader.Parse(written)) << reader.ErrorMessage();
    ASSERT_TRUE(reader.Requests().searches.has_value());
    EXPECT_EQ(reader.Requests().searches->searches,
              (std::vector<std::string>{"plain", "a<b & c>d", "\"quoted\" 'too'", "bellhere", "cr\rlf\n"}));
}

// The picture is kept as the bytes that were read, whatever they hold.
TEST_F(RoundTripTest, AnAdornmentsPictureIsWrittenBackAsRead) {
    std::string const picture = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(200, '\xfe');
    auto original = MakeDocument();
    auto* adornment =
        dynamic_cast<Adornment*>(NodeMaker(original.get()).MakeAdornment("Ad", original->Root(), nullptr));
    ASSERT_NE(adornment, nullptr);
    adornment->SetPicture(picture);

    std::string const first = Write(original.get());
    auto copy = MakeDocument();
    VeskaReader reader(copy->Root(), nullptr, true);
    ASSERT_TRUE(reader.Parse(first)) << reader.ErrorMessage();
    EXPECT_TRUE(reader.HasImage());
    auto const* read = dynamic_cast<Adornment const*>(copy->Root()->Son());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetPicture(), picture);
    EXPECT_EQ(Write(copy.get()), first);
    std::unique_ptr<Node> duplicate(adornment->Clone(false));
    EXPECT_EQ(static_cast<Adornment*>(duplicate.get())->GetPicture(), picture);
}

// Any link may carry a title, not only a web link.
TEST_F(RoundTripTest, LinkTitlesSurviveForEveryKindOfLink) {
    auto original = MakeDocument();
    Node* root = original->Root();
    Node* a = Node::Create("A", root);
    NodeText(a).SetText("some words here");
    Node* b = Node::Create("B", root, a);
    LinkRecord text(a, 5, 5, SRect(-1, -1, -1, -1));
    text.destination = b;
    text.title = "text title";
    LinkRecord plain(a, b);
    plain.title = "plain title";
    LinkRecord web(a, root);
    web.url = "http://x.org/";
    web.title = "web title";
    for (LinkRecord const* record : {&text, &plain, &web}) original->CreateLink(*record);

    auto copy = Read(Write(original.get()));
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < copy->Links()->size(); ++i) titles.push_back(copy->Links()->Get(i)->Title());
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"plain title", "text title", "web title"}));
}

// A clip copied from one document pasted into a copy of it: the copy's notes, which share the
// clip's numbers, keep theirs; the pasted ones are numbered afresh.
TEST_F(RoundTripTest, PastingAClipNumbersItsNotesAfreshAndKeepsOnlyItsLinksOut) {
    auto source = MakeDocument();
    Node* root = source->Root();
    Node* x = Node::Create("X", root);
    Node* x1 = Node::Create("X1", x);
    Node* y = Node::Create("Y", root, x);
    Node* z = Node::Create("Z", root, y);
    for (auto [from, to] : std::vector<std::pair<Node*, Node*>>{{x, x1}, {x1, y}, {z, x}})
        source->CreateLink(LinkRecord(from, to));
    std::ostringstream clip;
    VeskaWriter(source.get()).ToClip(clip, NodeVector(x));

    auto target = Read(Write(source.get()));
    auto const before = Identities(*target);
    std::uint32_t const counter = NodeID::LastID();  // the next number to be given
    ASSERT_GT(counter, before.rbegin()->first);
    Node* last = target->Root()->Son();
    while (last->Brother() != nullptr) last = last->Brother();
    NodeVector made;
    Node* pasted = target->FromScrap(clip.str(), target->Root(), last, made);

    ASSERT_NE(pasted, nullptr);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(pasted->Name(), "X");
    ASSERT_NE(pasted->Son(), nullptr);
    Node* pastedChild = pasted->Son();
    EXPECT_EQ(pastedChild->Name(), "X1");
    for (Node* note : {pasted, pastedChild}) EXPECT_GE(note->GetID().GetID(), counter) << note->Name();
    auto after = Identities(*target);
    for (auto const& [id, name] : before) EXPECT_EQ(after[id], name) << id;
    EXPECT_EQ(after.size(), before.size() + 2);

    std::vector<std::string> pastedLinks;
    for (std::size_t i = 0; i < target->Links()->size(); ++i) {
        Link const* link = target->Links()->Get(i);
        bool const touches = link->SourceNode() == pasted || link->SourceNode() == pastedChild ||
                             link->DestNode() == pasted || link->DestNode() == pastedChild;
        if (touches) pastedLinks.push_back(link->SourceNode()->Name() + " -> " + link->DestNode()->Name());
    }
    std::sort(pastedLinks.begin(), pastedLinks.end());
    EXPECT_EQ(pastedLinks, (std::vector<std::string>{"X -> X1", "X1 -> Y"}));
    for (std::size_t i = 0; i < target->Links()->size(); ++i) {
        Link const* link = target->Links()->Get(i);
        if (link->SourceNode() == pastedChild) {
            EXPECT_EQ(link->DestNode(), target->Root()->Son()->Brother());
        }
    }
}

// Whatever a file holds may run commands, so a document read from one is not trusted until the
// user says so; one made here, or one a clip of a trusted document is pasted into, keeps its trust.
TEST_F(RoundTripTest, OnlyADocumentReadFromAFileIsUntrusted) {
    auto made = MakeDocument();
    Node::Create("Mine", made->Root());
    EXPECT_TRUE(made->IsTrusted());
    std::string const text = Write(made.get());
    EXPECT_FALSE(Read(text)->IsTrusted());

    std::string const clip = Clipping(made.get()).ToXML(made->Root()->Son());
    NodeVector pasted;
    ASSERT_NE(made->FromScrap(clip, made->Root(), nullptr, pasted), nullptr);
    EXPECT_TRUE(made->IsTrusted());

    auto legacy = MakeDocument();
    test::LegacyDocumentBuilder builder;
    builder.cells.push_back({.id = 7001, .name = "Old"});
    ASSERT_TRUE(WFWFile(legacy.get()).Read(builder.Build()));
    EXPECT_FALSE(legacy->IsTrusted());
}

// Saving a document read from the legacy format writes the XML form of what the model holds.
TEST_F(RoundTripTest, ALegacyDocumentIsSavedInTheXmlForm) {
    auto legacy = MakeDocument();
    test::LegacyDocumentBuilder builder;
    builder.cells.push_back({.id = 7001, .name = "Caf\x8e", .text = "Cr\x8fme"});
    builder.cells.push_back({.id = 7002, .name = "Second", .x = 10, .y = 20, .text = "two"});
    builder.parents.emplace_back(7001, 7002);
    WFWFile file(legacy.get());
    ASSERT_TRUE(file.Read(builder.Build())) << file.ErrorMessage();
    std::string const path = (folder_ / "saved.xml").string();
    ASSERT_TRUE(VeskaWriter(legacy.get()).Save(path));

    std::string const text = SFile(path).ReadData().value_or("");
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<kelpforge version=\"2\" ", 0), 0u);
    auto reread = Read(text);
    Node* root = reread->Root();
    EXPECT_EQ(root->Name(), "Caf\xc3\xa9");
    EXPECT_EQ(NodeText(root).GetText(), "Cr\xc3\xa8me");
    Node* child = root->Son();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Name(), "Second");
    EXPECT_EQ(NodeText(child).GetText(), "two");
    EXPECT_EQ(child->GetWeftwanderID(), 7002u);
}

// A date attribute holding a quoted date inside a quoted date: the document opens, saves, and
// its notes compare and sort by the date.
TEST_F(RoundTripTest, ADocumentWithAQuotedDateInsideAQuotedDateOpensSavesAndSorts) {
    std::string const text = R"xml(<?xml version="1.0" encoding="UTF-8" ?>
<kelpforge version="2" revision="9" >
<attrib Name="Due" parent="User" editable="1" type="5" />
<item ID="1" Creator="me" ><attribute name="Name" >Root</attribute>
<item ID="2" Creator="me" ><attribute name="Due" >""""</attribute></item>
<item ID="3" Creator="me" ><attribute name="Due" >""today""</attribute></item></item>
</kelpforge>
)xml";
    auto document = Read(text);
    Node* first = document->Root()->Son();
    ASSERT_NE(first, nullptr);
    Node* second = first->Brother();
    ASSERT_NE(second, nullptr);
    std::string const path = (folder_ / "dates.klx").string();
    ASSERT_TRUE(VeskaWriter(document.get()).Save(path));
    std::string const saved = SFile(path).ReadData().value_or("");
    EXPECT_EQ(first->Get("Due")->compare(first->Get("Due").get()), 0);
    EXPECT_GT(first->Get("Due")->compare(second->Get("Due").get()), 0);
    NodeVector notes;
    notes.Add(first);
    notes.Add(second);
    notes.SortByAttribute("Due");
    EXPECT_LE(notes.at(0)->GetDouble("Due"), notes.at(1)->GetDouble("Due"));
    EXPECT_EQ(Write(Read(saved).get()), saved);
}

// What a save killed part-way left beside the document goes when the document is next opened or
// saved; another document's stays.
TEST_F(RoundTripTest, WhatAKilledSaveLeftGoesWhenTheDocumentIsOpenedOrSaved) {
    auto document = MakeDocument();
    Node::Create("Kept", document->Root());
    std::string const path = (folder_ / "notes.klx").string();
    ASSERT_TRUE(VeskaWriter(document.get()).Save(path));
    pid_t const ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    std::string const numbers = "." + std::to_string(ended) + ".0.tmp";
    std::filesystem::path const left = folder_ / (".notes.klx" + numbers);
    std::filesystem::path const others = folder_ / (".other.klx" + numbers);
    std::ofstream(others) << "<?xml";

    std::ofstream(left) << "<?xml";
    auto opened = MakeDocument();
    VeskaReader reader(opened->Root(), nullptr, true);
    SFile file(path);
    ASSERT_TRUE(reader.Parse(file)) << reader.ErrorMessage();
    EXPECT_FALSE(std::filesystem::exists(left));

    std::ofstream(left) << "<?xml";
    ASSERT_TRUE(VeskaWriter(opened.get()).Save(path));
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(std::filesystem::exists(others));
    EXPECT_EQ(opened->Root()->Son()->Name(), "Kept");
}

// Runs the work on a thread of its own with that much stack, and waits for it.
void RunWithStack(std::size_t bytes, std::function<void()> work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    auto run = [](void* given) -> void* {
        (*static_cast<std::function<void()>*>(given))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// Depth is data: a chain of notes, each inside the one before, is saved, read, hidden, shown and
// closed on a thread with a 1 MB stack, and every note comes back. A walk recursing once per
// level would need ten times that stack at this depth; a million levels take minutes under the
// sanitizers and prove no more.
TEST_F(RoundTripTest, ADeepChainSurvivesEveryWalkOnASmallStack) {
    constexpr int kDepth = 200'000;
    std::string const path = (folder_ / "deep.klx").string();
    RunWithStack(1 << 20, [&] {
        auto chainDepth = [](Node const* root) {
            int depth = 0;
            for (Node const* note = root->Son(); note != nullptr; note = note->Son()) ++depth;
            return depth;
        };
        auto made = MakeDocument();
        Node* note = made->Root();
        {
            StChanges batch(made.get());
            for (int level = 0; level < kDepth; ++level) note = Node::Restore("", note, nullptr);
        }
        ASSERT_TRUE(VeskaWriter(made.get()).Save(path));
        made.reset();

        auto document = MakeDocument();
        SFile file(path);
        VeskaReader reader(document->Root(), nullptr, true);
        ASSERT_TRUE(reader.Parse(file)) << reader.ErrorMessage();
        EXPECT_TRUE(reader.Problems().empty());
        EXPECT_EQ(chainDepth(document->Root()), kDepth);
        EXPECT_EQ(document->CellCount(), kDepth + 1);

        Node* top = document->Root()->Son();
        ASSERT_NE(top, nullptr);
        top->Hide();
        EXPECT_EQ(document->CellCount(), 1);
        top->Show();
        EXPECT_EQ(chainDepth(document->Root()), kDepth);
        EXPECT_EQ(document->CellCount(), kDepth + 1);
        document.reset();
    });
}

}  // namespace
}  // namespace weft
