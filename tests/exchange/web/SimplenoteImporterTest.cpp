/*
 * Checks how the importer brings a document's container of notes and the service's index into
 * line, and how deleting a note reaches the service. For each index entry the importer compares
 * the syncnums: a higher one on the service downloads, an equal one uploads if the note changed
 * since the recorded exchange. Most tests prepare both sides, call Run from the fixture and
 * inspect the notes and the requests received. The deletion tests work apart from Run, through a
 * hook that can also be installed for all documents.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "exchange/web/SimplenoteDeletion.h"
#include "exchange/web/SimplenoteImporter.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"
#include "platform/OperationQueue.h"
#include "tests/exchange/web/SimplenoteFixture.h"

namespace weft {
namespace {

using Engine = test::SimplenoteTest;

// A note changed on both sides takes the service's copy, and its local name and text are kept
// in a new note without a key rather than lost.
TEST_F(Engine, AHigherSyncnumDownloadsOverALocalEditThatSurvivesInALocalCopy) {
    // The doubled backslash puts a JSON escape into the content, which arrives as a real line
    // break. The text therefore has two lines, and the first becomes the name.
    service.Add({"k", "Service\\nbody", 5, 2, "1700000100", "false", R"(["a","b"])"});
    Node* note = Synced("Mine", "k", 3, 10);
    NodeText(note).SetText("my edit");
    // Restores the date after SetText: 10 seconds past the recorded exchange, which marks the note
    // as edited locally.
    note->SetTime("Modified", STime::FromUnixEpoch(1700000010));
    Run();
    EXPECT_EQ(note->Name(), "Service");
    EXPECT_EQ(NodeText(note).GetText(), "Service\nbody");
    EXPECT_EQ(note->GetLong("SimplenoteSync"), 5);
    EXPECT_EQ(note->GetLong("SimplenoteVersion"), 2);
    EXPECT_EQ(note->GetString("SimplenoteTags"), "a;b");
    EXPECT_EQ(note->GetString("KeyAttributes"), SimplenoteImporter::kKeyAttributes);
    Node* copy = Child(Container(), "Mine (local copy)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(NodeText(copy).GetText(), "my edit");
    EXPECT_EQ(copy->GetString("SimplenoteKey"), "");
    // The local edit alone would call for an upload, but the service's 5 against the note's 3
    // decides for the download.
    EXPECT_EQ(service.Count("POST", "/api2/data/"), 0u);
}

TEST_F(Engine, AnEqualSyncnumUploadsOnlyANoteChangedSinceTheLastExchange) {
    service.Add({"later", "", 4});
    service.Add({"same", "", 4});
    service.Add({"never", "", 4});
    Synced("Later", "later", 4, 1);
    Synced("Same", "same", 4, 0);
    Synced("Never", "never", 4, 0, STime::Never());
    // This engine only loads the index and is asked for its decisions; without Synchronize it
    // sends no note, so the counts below belong to Run.
    auto engine = std::make_shared<SimplenoteImporter>(document.get());
    engine->Authorize();
    engine->GetIndex();
    EXPECT_EQ(engine->Disposition(0), SimplenoteImporter::kUpload);
    // The difference is the note's own change date less the recorded one, here one second, and
    // that is enough for an upload.
    EXPECT_EQ(engine->TimeDifference(0), 1);
    EXPECT_EQ(engine->Disposition(1), SimplenoteImporter::kNothing);
    EXPECT_EQ(engine->Disposition(2), SimplenoteImporter::kUpload);
    // With no recorded exchange there is nothing to subtract, so a large fixed value makes the
    // note count as changed.
    EXPECT_EQ(engine->TimeDifference(2), 99999);
    Run();
    EXPECT_EQ(service.To("POST", "/api2/data/later").size(), 1u);
    EXPECT_EQ(service.To("POST", "/api2/data/same").size(), 0u);
    EXPECT_EQ(service.To("POST", "/api2/data/never").size(), 1u);
    // The syncnum from the service's answer is stored in the note. If it stayed at 4, the next run
    // would take the service's 5 for a change made elsewhere and download it.
    EXPECT_EQ(Child(Container(), "Later")->GetLong("SimplenoteSync"), 5);
}

TEST_F(Engine, UnknownKeysBecomeNotesRightOfTheLastChild) {
    service.Add({"first", "First"});
    service.Add({"second", "Second"});
    Run();
    Node* first = Child(Container(), "First");
    Node* second = Child(Container(), "Second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Container()->GetDouble("Width"), 5);
    EXPECT_EQ(first->GetDouble("Xpos"), 0);
    EXPECT_EQ(first->GetDouble("Ypos"), 1.0);
    // A new note goes to the right of the previous child with a gap of 0.5; the first one starts
    // at 0.
    EXPECT_EQ(second->GetDouble("Xpos"), first->GetDouble("Width") + 0.5);
    EXPECT_EQ(second->GetString("SimplenoteKey"), "second");
}

// Writing the service's copy changes the note, which must not send it straight back.
TEST_F(Engine, ADownloadedNoteIsNotUploadedByTheNextRun) {
    service.Add({"k", "Fresh"});
    Run();
    Run();
    EXPECT_EQ(service.Count("POST", "/api2/data/"), 0u);
    // Moves the change date well past the recorded exchange, so the third run has a real edit to
    // upload.
    Child(Container(), "Fresh")->SetTime("Modified", STime::Now().AddSeconds(5));
    Run();
    EXPECT_EQ(service.Count("POST", "/api2/data/"), 1u);
}

TEST_F(Engine, AnEntryDeletedOnTheServiceHidesItsNote) {
    // The deleted mark is given once as true and once as 1, and both must be understood. Only the
    // first entry has a note in the document.
    service.Add({"gone", "", 1, 1, "0", "true"});
    service.Add({"absent", "", 1, 1, "0", "1"});
    Node* note = Synced("Gone", "gone", 1);
    Run();
    EXPECT_TRUE(note->IsHidden());
    EXPECT_EQ(note->GetString("SimplenoteKey"), "");
    // An empty container shows two things: the hidden note is no longer among its children, and
    // the unknown deleted entry did not create one.
    EXPECT_EQ(Container()->Son(), nullptr);
}

TEST(NoteTitles, TheFirstLineOrSentenceNamesTheNote) {
    std::string const words(120, 'w');
    struct Case {
        std::string content;
        std::string title;
    } const cases[] = {
        {"Shopping list\nmilk", "Shopping list"},
        {"Carriage\rreturn", "Carriage"},
        {"\nLeading break", "\nLeading break"},
        {"Short. Not cut", "Short. Not cut"},
        {"First sentence. " + words, "First sentence"},
        {"First " + words, "First"},
        {words, words},
    };
    // Text up to a line feed or carriage return is the title, unless that break comes first.
    // Without a break a short text is kept whole, while a long one is cut at the end of its first
    // sentence or, failing that, at its space. A long single word has no place to cut and stays
    // whole.
    for (Case const& c : cases) EXPECT_EQ(SimplenoteImporter::MakeTitle(c.content), c.title) << c.content;
}

TEST_F(Engine, AServiceNoteWithoutContentIsUntitledAndEmpty) {
    Note empty{"k"};
    // The entry is in the index but its data carries no content at all, which must not stop the
    // note from being made.
    empty.hasContent = false;
    service.Add(empty);
    Run();
    Node* note = Child(Container(), "untitled");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(NodeText(note).GetText(), "");
}

TEST_F(Engine, AnUnparsableUpdateAnswerChangesNothingAndTheNextRunRetries) {
    service.Add({"k", "", 4});
    Node* note = Synced("Mine", "k", 4, 30);
    service.updateAnswer = "<html>try later</html>";
    Run();
    // Neither the syncnum nor the recorded time may move after a failed answer. The note then
    // still looks edited by 30 seconds at an equal syncnum, which is what makes the next run
    // upload it again.
    EXPECT_EQ(note->GetLong("SimplenoteSync"), 4);
    EXPECT_EQ(note->GetDate("SimplenoteModified").SecondsSince1970(), 1700000000);
    // With the override emptied the service gives its usual answer, so the second upload succeeds
    // and raises the syncnum to 5.
    service.updateAnswer.clear();
    Run();
    EXPECT_EQ(service.To("POST", "/api2/data/k").size(), 2u);
    EXPECT_EQ(note->GetLong("SimplenoteSync"), 5);
}

// Deleting a note for good deletes the service's copy only for a synced note of the
// container, never makes the container, and needs the user's trust.
TEST_F(Engine, TheDeletionHookDeletesSyncedNotesOfTheContainerOnly) {
    SimplenoteDeletion hook(document.get());
    Node* elsewhere = Node::Create("Elsewhere", document->Root());
    elsewhere->Set("SimplenoteKey", "e");
    EXPECT_FALSE(hook.Imports(elsewhere));
    // Asking about a note outside must not create the container as a side effect.
    EXPECT_EQ(Container(), nullptr);
    Node* synced = Synced("Synced", "k", 1);
    Node* keyless = Node::Create("Keyless", Container());
    EXPECT_TRUE(hook.Imports(synced));
    EXPECT_FALSE(hook.Imports(keyless));
    document->SetTrusted(false);
    EXPECT_FALSE(hook.Imports(synced));
    // Delete checks the trust itself and does not rely on Imports having been asked first.
    hook.Delete("k");
    EXPECT_TRUE(service.Server().Requests().empty());
    document->SetTrusted(true);
    hook.Delete("k");
    EXPECT_EQ(service.To("GET", "/api/delete").size(), 1u);
}

}  // namespace
}  // namespace weft

namespace weft {
namespace {

// Installed, the service is what a document calls when a synced note is deleted for good.
TEST_F(Engine, ADocumentDeletesTheServiceCopyOfASyncedNoteDeletedForGood) {
    SimplenoteDeletion::Install();
    auto synced = std::make_unique<Veska>(std::make_shared<test::FakeKeyring>());
    synced->GetPrefs().SetBoolean("CheckSimplenote", true);
    synced->GetPrefs().SetString("SimplenoteEmail", service.email);
    synced->GetPrefs().SetPassword("SimplenotePassword", service.password);
    Node* container = HTPath(SimplenoteImporter::kContainer).Create(synced->Root());
    Node* note = Node::Create("Synced", container);
    note->Set("SimplenoteKey", "k");
    // Destroying the note directly is what sets off the hook; neither an importer nor a run is
    // involved.
    delete note;
    // The request is sent from the document's network queue, so it must finish before the
    // service's requests are counted.
    synced->NetworkQueue().WaitUntilAllFinished();
    // The installed service is global and would otherwise act on notes deleted by later tests.
    NoteService::Install(nullptr);
    auto deletes = service.To("GET", "/api/delete");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(test::FormPairs(deletes[0].query)["key"], "k");
}

}  // namespace
}  // namespace weft
