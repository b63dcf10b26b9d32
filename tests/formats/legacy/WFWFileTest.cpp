/*
 * Reads documents made by LegacyDocumentBuilder and checks the notes, tree, links and rich text
 * that result, and that damaged bytes are refused with a message. Most tests go through the
 * fixture's Read(), which fills the shared document and error; two use WFWRecords directly, to
 * look at the parsed records without building a model. Damage is done by patching the builder's
 * output at known offsets, so a change to the builder's layout must be followed here. Tests that
 * read several inputs through Read() replace the document before each one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "formats/document/Veska.h"
#include "formats/legacy/WFWFile.h"
#include "formats/legacy/WFWRecords.h"
#include "foundation/richtext/Rtfd.h"
#include "model/collections/NodeFinder.h"
#include "model/document/DocumentServices.h"
#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/formats/legacy/LegacyDocumentBuilder.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

using Builder = test::LegacyDocumentBuilder;

// Points the bundle and support folders at one temporary folder for the length of a test and puts
// the old values back afterwards. The services are installed before the test body runs and removed
// in the destructor.
class WFWFileTest : public ::testing::Test {
protected:
    WFWFileTest() {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        setenv("WEFTWANDER_BUNDLE_FOLDER", bundle_.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", bundle_.c_str(), 1);
    }
    ~WFWFileTest() override {
        setenv("WEFTWANDER_BUNDLE_FOLDER", oldBundle_.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", oldSupport_.c_str(), 1);
        DocumentServices::Install(nullptr);
    }

    // Takes the bytes by value, so that overwriting them leaves the caller's copy whole. The
    // message is fetched after the overwrite, so one that still pointed into the bytes would show
    // as garbage.
    bool Read(std::string bytes) {
        WFWFile file(document.get());
        bool const read = file.Read(bytes);
        // The model must keep nothing of the bytes it was read from.
        bytes.assign(bytes.size(), '\xEE');
        error = file.ErrorMessage();
        return read;
    }
    Node* Find(std::uint32_t id) const { return NodeFinder(document.get()).Find(id); }

    // Member initialisers run before the constructor's body, so the old values are saved before
    // setenv replaces them. Both variables must already be set, since a std::string is built from
    // what getenv returns.
    std::string oldBundle_ = std::getenv("WEFTWANDER_BUNDLE_FOLDER");
    std::string oldSupport_ = std::getenv("WEFTWANDER_SUPPORT_FOLDER");
    std::filesystem::path bundle_ = test::TemporaryFolder();
    std::unique_ptr<Veska> document = std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
    std::string error;
};

// A document of one record is its root note: identity, Mac Roman name and text, a place scaled
// from the record's, and the text again as rich text in the legacy look.
TEST_F(WFWFileTest, OneRecordBecomesTheRoot) {
    Builder builder;
    // In Mac Roman 0x8E is an e with an acute accent and 0x8F one with a grave accent; the
    // expectations below spell them as the UTF-8 pairs C3 A9 and C3 A8.
    builder.cells.push_back({.id = 7001,
                             .name = "Caf\x8e",
                             .x = 100,
                             .y = 40,
                             .text = "Cr\x8f"
                                     "me"});
    ASSERT_TRUE(Read(builder.Build())) << error;
    Node* root = document->Root();
    EXPECT_EQ(root->GetWeftwanderID(), 7001u);
    EXPECT_EQ(root->Creator(), "");
    EXPECT_EQ(Find(7001), root);
    EXPECT_EQ(root->Name(), "Caf\xc3\xa9");
    // The record's x of 100 comes out as 150, a factor of 1.5, and its y of 40 as 80. The builder
    // has no fields for width and height.
    EXPECT_EQ(root->GetDouble("Xpos"), 150);
    EXPECT_EQ(root->GetDouble("Ypos"), 80);
    EXPECT_EQ(root->GetDouble("Width"), 3);
    EXPECT_EQ(root->GetDouble("Height"), 2);
    EXPECT_EQ(root->Son(), nullptr);
    EXPECT_EQ(document->CellCount(), 1);
    NodeText text(root);
    EXPECT_EQ(text.GetText(), "Cr\xc3\xa8me");
    auto rich = platform::ReadRtfd(text.GetRTFD());
    ASSERT_TRUE(rich);
    EXPECT_EQ(rich->Text(), "Cr\xc3\xa8me");
    ASSERT_EQ(rich->Runs().size(), 1u);
    EXPECT_EQ(rich->Runs()[0].attributes.fontFamily, "Cochin");
    // This text has no style runs, so it takes the default size of 24, unmagnified.
    EXPECT_EQ(rich->Runs()[0].attributes.fontSize, 24);
}

// The legacy reader's fuzz target starts from these files, kept under testdata/fuzz: small sound
// documents made here, each of which reads whole.
TEST_F(WFWFileTest, TheFuzzSeedsAreSmallSoundDocuments) {
    struct Seed {
        std::string name;
        Builder builder;
    };
    Builder tree;
    for (std::uint32_t id : {1, 2, 3, 4})
        tree.cells.push_back({.id = id, .name = "n" + std::to_string(id), .x = 10.0 * id, .y = 5});
    // Note 1 gets the sons 2 and 4, and note 2 gets 3, so the seed has both depth and brothers.
    tree.parents = {{1, 2}, {2, 3}, {1, 4}};
    Builder styled;
    styled.cells.push_back({.id = 1,
                            .name = "Styled",
                            .text = "plain bold red",
                            .runs = {{.start = 0}, {.start = 6, .face = 1}, {.start = 11, .red = 0xFFFF}},
                            .pictures = {{"\x89PNG", 5}}});
    Builder linked;
    linked.cells = {{.id = 1, .name = "From", .text = "see there"}, {.id = 2, .name = "To", .text = "here"}};
    linked.parents = {{1, 2}};
    linked.links = {{.type = "navigation", .source = 1, .destination = 2},
                    {.type = "agree",
                     .source = 1,
                     .destination = 2,
                     .sourceStart = 4,
                     .sourceLength = 5,
                     .destStart = 0,
                     .destLength = 4,
                     .guard = "seen(x)"}};
    Builder one;
    one.cells.push_back({.id = 7001, .name = "Caf\x8e", .x = 100, .y = 40, .text = "Cr\x8fme"});
    // Each name is also the name of the seed's file under testdata.
    Seed const seeds[] = {{"one-note", one}, {"tree", tree}, {"styled-text", styled}, {"links", linked}};
    for (Seed const& seed : seeds) {
        SCOPED_TRACE(seed.name);
        std::string const bytes = seed.builder.Build();
        std::ifstream in(test::TestData("fuzz/fuzz_legacy_reader/" + seed.name), std::ios::binary);
        // The stored file must match the builder's output byte for byte, so a change to the
        // builder or to these documents means writing the seed files again. A missing file reads
        // as empty and fails here too.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
        // A fresh document for each seed keeps the notes of the last one out of the count below.
        document = std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
        EXPECT_TRUE(Read(bytes)) << error;
        EXPECT_EQ(document->CellCount(), static_cast<int>(seed.builder.cells.size()));
    }
}

// Empty input succeeds and leaves just the root note that a new document has. WFWRecords by itself
// refuses zero bytes, as EveryTruncationIsRefused shows, so accepting them is left to WFWFile.
TEST_F(WFWFileTest, NoBytesReadAsNothing) {
    EXPECT_TRUE(Read(""));
    EXPECT_EQ(document->CellCount(), 1);
}

TEST_F(WFWFileTest, ANoteWithoutTextOrPicturesHasNoRichText) {
    Builder builder;
    // Note 3 has a picture but no text, which is enough to give it rich text.
    builder.cells = {{.id = 1, .text = "words"}, {.id = 2}, {.id = 3, .pictures = {{"pict", 0}}}};
    ASSERT_TRUE(Read(builder.Build())) << error;
    EXPECT_TRUE(NodeText(Find(1)).HasRTFD());
    EXPECT_FALSE(NodeText(Find(2)).HasRTFD());
    EXPECT_TRUE(NodeText(Find(3)).HasRTFD());
}

// Notes that no parent record places stay under the root; records that name an unknown note,
// the same note twice or a move into the note's own subtree change nothing.
TEST_F(WFWFileTest, ParentRecordsBuildTheTreeAndSkipWhatWouldBreakIt) {
    test::LogCapture log;
    Builder builder;
    for (std::uint32_t id : {1, 2, 3, 4, 5})
        builder.cells.push_back({.id = id, .name = "n" + std::to_string(id)});
    builder.cells[2].x = 8;
    // The first two records build 1 > 2 > 3. Then {3, 3} names one note twice, {3, 2} and {3, 1}
    // would put a note below its own descendant, and 99 and 98 name no note. The last record is
    // still applied after all those skipped, putting 5 after 3 under 2.
    builder.parents = {{1, 2}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {99, 4}, {4, 98}, {2, 5}};
    ASSERT_TRUE(Read(builder.Build())) << error;
    Node* root = document->Root();
    EXPECT_EQ(Find(2)->Father(), root);
    EXPECT_EQ(Find(3)->Father(), Find(2));
    // The x of 8 is scaled by 1.5 to 12, and moving the note under another parent leaves it so.
    EXPECT_EQ(Find(3)->GetDouble("Xpos"), 12);
    EXPECT_EQ(Find(4)->Father(), root);
    EXPECT_EQ(Find(2)->YoungestSon(), Find(5));
    EXPECT_EQ(Find(3)->Brother(), Find(5));
    EXPECT_EQ(root->Father(), nullptr);
    EXPECT_EQ(document->CellCount(), 5);
    EXPECT_TRUE(log.Contains("error reading structure"));
}

// Both records become notes, but the number 2 in a parent record means the second of them. The
// root's sons start as first, 3 and second, in record order; {3, 2} then moves second under 3,
// leaving first with 3 as its next brother.
TEST_F(WFWFileTest, TwoRecordsWithOneIdentityResolveToTheLater) {
    Builder builder;
    builder.cells = {{.id = 1}, {.id = 2, .name = "first"}, {.id = 3}, {.id = 2, .name = "second"}};
    builder.parents = {{3, 2}};
    ASSERT_TRUE(Read(builder.Build())) << error;
    Node* first = document->Root()->Son();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "first");
    Node* three = first->Brother();
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->GetWeftwanderID(), 3u);
    ASSERT_NE(three->Son(), nullptr);
    EXPECT_EQ(three->Son()->Name(), "second");
}

// Records still name a note of number 0, but the note keeps a real identity.
TEST_F(WFWFileTest, ANoteNumberedZeroKeepsAFreshIdentity) {
    Builder builder;
    builder.cells = {{.id = 1}, {.id = 0, .name = "zero"}, {.id = 2}};
    // The parent record still uses the number 0 from the file, so that number has to be resolved
    // separately from the identity the note ends up with.
    builder.parents = {{2, 0}};
    ASSERT_TRUE(Read(builder.Build())) << error;
    Node* zero = Find(2)->Son();
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->Name(), "zero");
    EXPECT_NE(zero->GetWeftwanderID(), 0u);
    EXPECT_EQ(Find(zero->GetWeftwanderID()), zero);
}

// Type names and guards are padded to even lengths; the guard "Textlink" is no guard.
TEST_F(WFWFileTest, LinksKeepTheirTypeAnchorsAndGuards) {
    struct Case {
        std::string type;
        std::string guard;
        std::string expectedGuard;
    };
    // The 200-character type has a length byte above 127, which must be read as unsigned. The last
    // type is split after its escape because f is a hex digit and would otherwise be taken into
    // it.
    Case const cases[] = {{"navigation", "", ""},
                          {"odd", "Textlink", ""},
                          {std::string(200, 't'), "abc", "guard(abc)"},
                          {"r\x8e"
                           "f",
                           "seen(x)", "guard(seen(x))"}};
    Builder builder;
    builder.cells = {{.id = 1}, {.id = 2, .text = "some text"}};
    for (Case const& row : cases)
        builder.links.push_back({.type = row.type, .source = 1, .destination = 2, .guard = row.guard});
    // Only this link gets anchors; the others keep the builder's start of 65535, which reads as
    // -1. A length of 65535 stays 65535, so starts are signed and lengths are not.
    builder.links[1].sourceStart = 3;
    builder.links[1].sourceLength = 4;
    builder.links[1].destStart = 0;
    builder.links[1].destLength = 65535;
    // No note has the number 404, so this link is dropped and the count below still equals the
    // number of cases.
    builder.links.push_back({.type = "lost", .source = 1, .destination = 404});
    ASSERT_TRUE(Read(builder.Build())) << error;
    LinkBundle links = NodeLinks(Find(1)).OutboundLinksIncludeHidden();
    ASSERT_EQ(links.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        Link* link = links.at(i);
        EXPECT_EQ(link->Dest(), Find(2));
        EXPECT_EQ(link->Guard(), cases[i].expectedGuard);
    }
    EXPECT_EQ(links.at(0)->Name(), "navigation");
    EXPECT_EQ(links.at(2)->Name(), std::string(200, 't'));
    EXPECT_EQ(links.at(3)->Name(),
              "r\xc3\xa9"
              "f");
    EXPECT_EQ(links.at(0)->GetSourceStart(), -1);
    EXPECT_EQ(links.at(0)->GetDestStart(), -1);
    EXPECT_EQ(links.at(1)->GetSourceStart(), 3);
    EXPECT_EQ(links.at(1)->GetSourceLength(), 4);
    EXPECT_EQ(links.at(1)->GetDestStart(), 0);
    EXPECT_EQ(links.at(1)->GetDestLength(), 65535);
}

// Runs are counted by the smaller of the stored count and what the record's length holds; a
// note without text, or a record with no room for its count, has none.
TEST_F(WFWFileTest, StyleRunsAreCountedWithinTheirRecord) {
    struct Case {
        std::string text;
        std::uint16_t storedCount;
        std::uint32_t length;
        std::size_t runs;
    };
    // A record holds (length - 2) / 20 runs: 62 bytes hold three, fewer than the stored five,
    // while 102 hold five, more than the stored two. One byte cannot hold even the two-byte count.
    for (Case const& row : {Case{"0123456789", 5, 62, 3}, Case{"0123456789", 2, 102, 2}, Case{"", 5, 102, 0},
                            Case{"0123456789", 5, 1, 0}, Case{"0123456789", 5, 0, 0}}) {
        SCOPED_TRACE(row.length);
        Builder builder;
        Builder::Cell cell{
            .id = 1, .text = row.text, .storedRunCount = row.storedCount, .styleLength = row.length};
        // Five entries are written whatever the row says, so only the stored count and length
        // limit what is read.
        cell.runs.assign(5, Builder::Run{});
        builder.cells.push_back(cell);
        WFWRecords records;
        ASSERT_TRUE(records.Read(builder.Build())) << records.ErrorMessage();
        EXPECT_EQ(records.Cells()[0].runs.size(), row.runs);
    }
}

TEST_F(WFWFileTest, PicturesBecomeAttachmentsAtTheirPositions) {
    Builder builder;
    // Positions count the pictures already inserted: the first goes in after a, and position 3 in
    // the lengthened text then falls between b and c, not c and d. Position 200 lies beyond the
    // text and ends up at its end.
    builder.cells.push_back(
        {.id = 1, .text = "abcdef", .pictures = {{"\x89PNG one", 1}, {"two", 3}, {"three", 200}}});
    ASSERT_TRUE(Read(builder.Build())) << error;
    auto rich = platform::ReadRtfd(NodeText(document->Root()).GetRTFD());
    ASSERT_TRUE(rich);
    std::string const mark(platform::AttributedString::kAttachmentCharacter);
    EXPECT_EQ(rich->Text(), "a" + mark + "b" + mark + "cdef" + mark);
    auto attachments = rich->Attachments();
    ASSERT_EQ(attachments.size(), 3u);
    EXPECT_EQ(attachments[0]->contents, "\x89PNG one");
    EXPECT_EQ(attachments[1]->contents, "two");
    EXPECT_EQ(attachments[2]->contents, "three");
}

// Damaged documents are refused whole with a message, whatever part of them is wrong.
TEST_F(WFWFileTest, DamagedDocumentsAreRefusedAndLeaveTheDocumentAlone) {
    // Builds a fresh document with every kind of record for each case, so that one case's damage
    // does not carry over into the next.
    auto sound = [] {
        Builder builder;
        builder.cells = {{.id = 1, .text = "root text", .runs = {{.start = 0}}, .pictures = {{"pict", 2}}},
                         {.id = 2, .name = "child"}};
        builder.parents = {{1, 2}};
        builder.links = {{.type = "t", .source = 1, .destination = 2, .guard = "g"}};
        return builder.Build();
    };
    std::uint32_t const cell0 = Builder::CellOffset(0);
    struct Case {
        char const* what;
        std::function<void(std::string&)> damage;
        char const* message;
    };
    // Each row changes one field and names a piece of the message it must cause. In the header, 10
    // and 14 hold the note and link counts, 44 the size of the parent records, 60 the start of the
    // links and 86 the size of a note record. A name length of 64 is one more than the 63 bytes a
    // record has room for, and 20 bytes are less than one 24-byte parent record.
    Case const cases[] = {
        {"short header", [](std::string& b) { b.resize(40); }, "too short"},
        {"version 0", [](std::string& b) { Builder::Put16(b, 0, 0); }, "version 0"},
        {"version 256", [](std::string& b) { Builder::Put16(b, 0, 256); }, "version 256"},
        {"more notes than bytes", [](std::string& b) { Builder::Put16(b, 10, 900); }, "note records"},
        {"small note records", [](std::string& b) { Builder::Put16(b, 86, 100); }, "too small"},
        {"long name", [=](std::string& b) { b[cell0 + 12] = 64; }, "name"},
        {"text beyond the end", [=](std::string& b) { Builder::Put32(b, cell0 + 80, 0x7FFFFFFF); }, "text"},
        {"text offset wraps", [=](std::string& b) { Builder::Put32(b, cell0 + 76, 0xFFFFFFFF); }, "text"},
        {"styles beyond the end", [=](std::string& b) { Builder::Put32(b, cell0 + 88, 0xFFFFFFF0); },
         "style"},
        {"picture table beyond", [=](std::string& b) { Builder::Put32(b, cell0 + 104, 18 * 1000); },
         "picture table"},
        {"picture beyond the end", [=](std::string& b) { Builder::Put32(b, cell0 + 92, 0xFFFFFF00); },
         "picture"},
        {"parents beyond the end", [](std::string& b) { Builder::Put32(b, 44, 24 * 1000); }, "parent"},
        {"parent record cut short", [](std::string& b) { Builder::Put32(b, 44, 20); }, "parent"},
        {"more links than bytes", [](std::string& b) { Builder::Put16(b, 14, 2); }, "link"},
        {"link start beyond", [](std::string& b) { Builder::Put32(b, 60, 0xFFFFFFFF); }, "link"},
        {"cut in the last guard", [](std::string& b) { b.pop_back(); }, "link"},
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.what);
        std::string bytes = sound();
        row.damage(bytes);
        document = std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
        // The identity is taken before the read, so the check after it shows that the refused
        // bytes did not replace or renumber the root.
        std::uint32_t const rootID = document->Root()->GetWeftwanderID();
        EXPECT_FALSE(Read(bytes));
        EXPECT_NE(error.find(row.message), std::string::npos) << error;
        EXPECT_EQ(document->CellCount(), 1);
        EXPECT_EQ(document->Root()->GetWeftwanderID(), rootID);
    }
    // The same document undamaged must read, which shows that each refusal above came from its
    // damage.
    document = std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
    EXPECT_TRUE(Read(sound())) << error;
}

// A picture's position and size within its record, being signed, must not be negative.
TEST_F(WFWFileTest, NegativePicturePlacesAreRefused) {
    Builder builder;
    builder.cells.push_back({.id = 1, .text = "x", .pictures = {{"pict", 0}}});
    std::string bytes = builder.Build();
    // The header gives the start of the text section and the note record the table's offset within
    // it, so their sum is the table's place in the file. Its first field is the size of the
    // picture's data, and 0xFFFFFFFF reads as -1 when signed.
    std::uint32_t const table =
        Builder::Get32(bytes, 24) + Builder::Get32(bytes, Builder::CellOffset(0) + 100);
    Builder::Put32(bytes, table, 0xFFFFFFFF);
    EXPECT_FALSE(Read(bytes));
    EXPECT_NE(error.find("negative"), std::string::npos) << error;
}

// Records that point many notes at the same bytes would make far more text than the file holds.
TEST_F(WFWFileTest, NotesSharingTheirBytesAreRefused) {
    Builder builder;
    // Each note adds 64 bytes of text and a 2-byte run count, so the text section holds 300 * 66 =
    // 19800 bytes.
    builder.cells.assign(300, Builder::Cell{.text = std::string(64, 'x')});
    std::string bytes = builder.Build();
    for (std::size_t i = 0; i < builder.cells.size(); ++i) {
        Builder::Put32(bytes, Builder::CellOffset(i) + 76, 0);
        // Each claim of 12800 bytes from offset 0 fits in the section by itself. Only the sum, 300
        // * 12800 = 3840000, is too much, so the reader has to keep a total across notes.
        Builder::Put32(bytes, Builder::CellOffset(i) + 80, 64 * 200);
    }
    EXPECT_FALSE(Read(bytes));
    EXPECT_NE(error.find("more bytes than the file holds"), std::string::npos) << error;
}

// Cut anywhere, a document with every kind of record is refused, never read past its end.
TEST_F(WFWFileTest, EveryTruncationIsRefused) {
    Builder builder;
    builder.cells = {
        {.id = 1, .name = "root", .text = "styled", .runs = {{.start = 1}}, .pictures = {{"p", 1}}},
        {.id = 2, .text = "t"}};
    builder.parents = {{1, 2}};
    // The type is padded to an even size and the guard is not, so both forms are cut. With no
    // padding at the end, even the loss of one byte takes a character of the guard.
    builder.links = {{.type = "ab", .source = 1, .destination = 2, .guard = "odd"}};
    std::string const bytes = builder.Build();
    WFWRecords whole;
    // The whole document must read first, or the refusals below would prove nothing.
    ASSERT_TRUE(whole.Read(bytes)) << whole.ErrorMessage();
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        WFWRecords records;
        // A copy of exactly that size, so that reading past it is caught.
        std::string const cut = bytes.substr(0, size);
        EXPECT_FALSE(records.Read(cut)) << size;
        EXPECT_FALSE(records.ErrorMessage().empty()) << size;
    }
}

}  // namespace
}  // namespace weft
