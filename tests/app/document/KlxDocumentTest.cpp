/*
 * Takes the document through its life with real files in a temporary folder: telling kinds apart,
 * reading, naming, saving, the edited mark, menus and exports. The fixture installs the services
 * and points the program's folders at that folder; a test writes a file, reads it, and looks at
 * the hypertext or at the bytes saved. Reports of background work come through the main loop, so
 * those tests pump it with a deadline. BackgroundSaveTest adds thousands of notes so that edits on
 * the main thread overlap with the save queue making the text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/document/KlxDocument.h"
#include "exchange/web/KlxInternet.h"
#include "export/ExportPanels.h"
#include "export/HTMLExporter.h"
#include "export/OutlineExporter.h"
#include "export/SingleNoteExporter.h"
#include "formats/document/Veska.h"
#include "formats/settings/Prefs.h"
#include "foundation/richtext/Rtf.h"
#include "model/agents/StampList.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/Props.h"
#include "model/changes/Changeable.h"
#include "model/document/DocumentServices.h"
#include "model/document/HypertextFacade.h"
#include "model/document/HypertextSearch.h"
#include "model/document/MacroList.h"
#include "model/links/Link.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeDeleter.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodeText.h"
#include "model/reading/HTPath.h"
#include "platform/MainQueue.h"
#include "platform/OperationQueue.h"
#include "platform/UndoManager.h"
#include "platform/WorkQueue.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/formats/legacy/LegacyDocumentBuilder.h"
#include "tests/model/web/LoopbackServer.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

// A root holding three notes.
std::string ThreeNotes() {
    std::string items;
    // The ids go into the names, Note 11 to Note 13, so a map keyed by name keeps the three apart.
    for (unsigned id : {11u, 12u, 13u})
        items += "<item ID=\"" + std::to_string(id) + "\" Creator=\"me\" ><attribute name=\"Name\" >Note " +
                 std::to_string(id) + "</attribute></item>\n";
    return "<kelpforge version=\"2\" revision=\"9\" >\n<item ID=\"10\" Creator=\"me\" >\n" + items +
           "</item>\n</kelpforge>\n";
}

std::string Contents(std::filesystem::path const& path) {
    // Binary, because callers compare whole files byte for byte. A file that cannot be opened
    // reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KlxDocumentTest : public ::testing::Test {
protected:
    KlxDocumentTest() {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        // Both variables are overwritten here. Their former values were already copied by the
        // member initializers, which run before this body.
        setenv("WEFTWANDER_BUNDLE_FOLDER", folder_.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", folder_.c_str(), 1);
    }
    ~KlxDocumentTest() override {
        setenv("WEFTWANDER_BUNDLE_FOLDER", oldBundle_.c_str(), 1);
        setenv("WEFTWANDER_SUPPORT_FOLDER", oldSupport_.c_str(), 1);
        DocumentServices::Install(nullptr);
    }

    static std::shared_ptr<KlxDocument> Make() {
        return KlxDocument::Make(std::make_shared<test::FakeKeyring>());
    }

    std::string Write(std::string const& name, std::string const& bytes) {
        std::filesystem::path path = folder_ / name;
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete when its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    static int Children(Hypertext const* hypertext) { return hypertext->Root()->ChildCount(); }

    // Read before the constructor's body changes the variables. Both must be set when the fixture
    // is made, since a string cannot be built from a null pointer.
    std::string oldBundle_ = std::getenv("WEFTWANDER_BUNDLE_FOLDER");
    std::string oldSupport_ = std::getenv("WEFTWANDER_SUPPORT_FOLDER");
    std::filesystem::path folder_ = test::TemporaryFolder();
};

// The marker's place is counted in UTF-16 units: a character outside the basic plane counts two.
TEST(KlxDocumentKindTest, BytesAreXmlOnlyWhenValidTextHasTheMarkerEarlyEnough) {
    std::string const marker = "<kelpforge/>";
    std::string const emoji = "\xF0\x9F\x98\x80";
    // The marker may start at unit 1024 at the latest. The emoji takes four bytes but two UTF-16
    // units, so 1022 spaces and the emoji put the marker at 1024, while 1023 spaces put it at
    // 1025. A lone FF byte is not valid UTF-8, which rules the text out even with the marker right
    // behind it.
    struct Case {
        std::string bytes;
        bool xml;
    } const cases[] = {
        {marker, true},
        {std::string(1024, ' ') + marker, true},
        {std::string(1025, ' ') + marker, false},
        {std::string(1022, ' ') + emoji + marker, true},
        {std::string(1023, ' ') + emoji + marker, false},
        {"\xFF" + marker, false},
        {"", false},
        {"<other/>", false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(KlxDocument::couldBeXML(c.bytes), c.xml) << c.bytes.size() << " bytes";
}

TEST_F(KlxDocumentTest, AFileOfTheProgramsKindIsReadAsXmlWhenItCouldBe) {
    auto document = Make();
    KlxReadError error;
    ASSERT_TRUE(document->readFromURL(Write("Notes.klx", ThreeNotes()), kWeftwanderDocument, &error))
        << error.message;
    EXPECT_EQ(Children(document->getHypertext()), 3);
    // The hypertext knows its document by now, and it is the very document that read it.
    EXPECT_EQ(document->getHypertext()->GetDocument().get(), document.get());
}

// The notes' words wait until a window of the document has drawn, and a hypertext read after
// that, as a revert reads one, takes them at once.
TEST_F(KlxDocumentTest, TheNotesWordsAreTakenOnceAWindowHasDrawn) {
    auto document = Make();
    std::string const path = Write("Notes.klx", ThreeNotes());
    // Waits for the index queue before counting, otherwise the number would depend on how far the
    // queue had come.
    auto owing = [&document] {
        Hypertext* hypertext = document->getHypertext();
        hypertext->IndexQueue().WaitUntilAllFinished();
        return HypertextFacade(hypertext).Count([](Node* note) { return note->OwesWords(); });
    };
    ASSERT_TRUE(document->readFromURL(path, kWeftwanderDocument, nullptr));
    // At least the three notes of the file; the count runs over the whole hypertext, so the root
    // may owe its words too.
    EXPECT_GE(owing(), 3);
    document->windowHasDrawn();
    EXPECT_EQ(owing(), 0);
    // Nothing says again that a window has drawn. The document remembers it across reads, so the
    // new hypertext owes nothing once its queue is empty.
    ASSERT_TRUE(document->readFromURL(path, kWeftwanderDocument, nullptr));
    EXPECT_EQ(owing(), 0);
}

TEST_F(KlxDocumentTest, OpeningADocumentAsksForTheNewestVersion) {
    // The answer ends in a newline, as a text file would, and must still be taken as version
    // 9.8.7.
    test::LoopbackServer server{{{"/Weftwander/config/version", {200, "text/plain", "9.8.7\n"}}}};
    KlxInternet::AllowLoopbackHttp(true);
    Prefs::Get().SetString("VersionServer", server.URL(""));
    // An older version to start from, so the change to 9.8.7 can only come from the server's
    // answer.
    Prefs::Get().SetLastVersionSeen(Version(1, 0, 0));
    auto document = Make();
    KlxReadError error;
    ASSERT_TRUE(document->readFromURL(Write("Notes.klx", ThreeNotes()), kWeftwanderDocument, &error));
    EXPECT_TRUE(test::PumpMainLoopUntil([] { return Prefs::Get().LastVersionSeen() == Version(9, 8, 7); },
                                        std::chrono::seconds(10)));
    EXPECT_EQ(server.Requests().size(), 1u);
    // The preferences and the permission for plain HTTP are shared by the whole process, so they
    // are cleared for the tests that follow.
    Prefs::Get().SetString("VersionServer", "");
    Prefs::Get().SetLastVersionSeen(Version());
    KlxInternet::AllowLoopbackHttp(false);
}

TEST_F(KlxDocumentTest, LegacyBytesReadThroughTheLegacyReader) {
    test::LegacyDocumentBuilder builder;
    builder.cells.push_back({.id = 7001, .name = "Old"});
    builder.cells.push_back({.id = 7002, .name = "Child"});
    // The pair puts cell 7002 under cell 7001, so Old becomes the root and Child its one child.
    builder.parents.push_back({7001, 7002});
    auto document = Make();
    KlxReadError error;
    // The same kind is passed as for the XML file in an earlier test. The bytes decide which
    // reader is used.
    ASSERT_TRUE(document->readFromURL(Write("Old.wfw", builder.Build()), kWeftwanderDocument, &error))
        << error.message;
    EXPECT_EQ(document->getHypertext()->Root()->Name(), "Old");
    EXPECT_EQ(Children(document->getHypertext()), 1);
}

TEST_F(KlxDocumentTest, TheFileNameGivesTheDocumentAndRootNames) {
    auto document = Make();
    ASSERT_TRUE(document->readFromURL(Write("Journal.v2.klx", ThreeNotes()), kKelpforgeDocument, nullptr));
    // Reading cuts the file name at its first dot, while setting a display name takes off just the
    // last extension: Journal here, Journal.v2 below.
    EXPECT_EQ(document->docname(), "Journal");
    EXPECT_EQ(document->getHypertext()->Root()->Name(), "Journal");
    document->setDisplayName("Journal.v2.klx");
    EXPECT_EQ(document->getHypertext()->Root()->Name(), "Journal.v2");
}

// A failed read, first or again, leaves the document as it was and says why, with the line.
TEST_F(KlxDocumentTest, AMalformedFileOpensNothingAndGivesTheReadersMessage) {
    std::string const broken =
        Write("Broken.klx", "<kelpforge version=\"2\" >\n<item ID=\"1\" >\n</kelpforge>");
    auto document = Make();
    KlxReadError error;
    EXPECT_FALSE(document->readFromURL(broken, kKelpforgeDocument, &error));
    EXPECT_NE(error.message.find("line:3"), std::string::npos) << error.message;
    EXPECT_EQ(document->getHypertext(), nullptr);
    EXPECT_TRUE(document->fileURL().empty());

    ASSERT_TRUE(document->readFromURL(Write("Good.klx", ThreeNotes()), kKelpforgeDocument, nullptr));
    Hypertext* read = document->getHypertext();
    // Reads the broken file into a document that is already open. No error is asked for, so a null
    // pointer has to be accepted on the failing path as well.
    EXPECT_FALSE(document->readFromURL(broken, kKelpforgeDocument, nullptr));
    // The same pointer as before: the hypertext in use was neither replaced nor rebuilt.
    EXPECT_EQ(document->getHypertext(), read);
    EXPECT_EQ(document->docname(), "Good");
    EXPECT_EQ(Children(read), 3);
}

TEST(KlxDocumentKindTest, OutlinesAndPackagesAreKnownByTheirNames) {
    // A package is recognised with a trailing slash and from the project file inside it. The same
    // project file outside a package is not: Novel.scrivx alone falls back to the program's own
    // kind.
    struct Case {
        char const* path;
        std::string_view kind;
    } const cases[] = {
        {"/a/Plan.opml", kOPMLDocument},          {"/a/Novel.scriv", kScrivenerDocument},
        {"/a/Novel.scriv/", kScrivenerDocument},  {"/a/Novel.scriv/Novel.scrivx", kScrivenerDocument},
        {"/a/Novel.scrivx", kWeftwanderDocument}, {"/a/Plan.klx", kKelpforgeDocument},
    };
    for (Case const& c : cases) EXPECT_EQ(KlxDocument::typeForContentsOfURL(c.path), c.kind) << c.path;
}

// Another program's outline or project becomes notes in a new untitled document, its root
// keeping its own name; what the reader refuses opens nothing and gives the reader's message.
TEST_F(KlxDocumentTest, OutlinesAndPackagesOpenUntitledAndARefusedOneGivesTheReadersMessage) {
    std::filesystem::create_directory(folder_ / "Empty.scriv");
    // An empty message means that the file has to open. Otherwise it is a piece of the text the
    // reader must give.
    struct Case {
        std::string path;
        std::vector<std::string> children;
        std::string message;
    } const cases[] = {
        {test::TestData("documents/outline.opml").string(), {"Weft", "Wander"}, ""},
        {test::TestData("documents/Novel.scriv").string(), {"Draft", "Research"}, ""},
        {test::TestData("documents/Novel.scriv/Novel.scrivx").string(), {"Draft", "Research"}, ""},
        {Write("Broken.opml", "<opml><body><outline text=\"a\">"), {}, "line"},
        {(folder_ / "Empty.scriv").string(), {}, "The package holds no project file."},
    };
    for (Case const& c : cases) {
        auto document = Make();
        KlxReadError error;
        bool const read = document->readFromURL(c.path, KlxDocument::typeForContentsOfURL(c.path), &error);
        ASSERT_EQ(read, c.message.empty()) << c.path << ": " << error.message;
        if (!read) {
            EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
            EXPECT_EQ(document->getHypertext(), nullptr);
            continue;
        }
        std::vector<std::string> children;
        for (Node* note = document->getHypertext()->Root()->Son(); note != nullptr; note = note->Brother())
            children.push_back(note->Name());
        EXPECT_EQ(children, c.children) << c.path;
        // No file is remembered, so a save has to ask for a name and cannot write over the other
        // program's file.
        EXPECT_EQ(document->fileURL(), "") << c.path;
        EXPECT_TRUE(document->needsNewName());
        // Files of the program's own kinds give the root the document's name. Here the root keeps
        // the one the reader gave it.
        EXPECT_NE(document->getHypertext()->Root()->Name(), document->docname());
    }
}

// The legacy file is never overwritten: the document is saved as XML under a new name.
TEST_F(KlxDocumentTest, ALegacyDocumentAsksForANewNameAndIsSavedAsXmlThere) {
    test::LegacyDocumentBuilder builder;
    builder.cells.push_back({.id = 7001, .name = "Old"});
    builder.cells.push_back({.id = 7002, .name = "Child"});
    builder.parents.push_back({7001, 7002});
    std::string const bytes = builder.Build();
    std::string const legacy = Write("Old.wfw", bytes);
    auto document = Make();
    ASSERT_TRUE(document->readFromURL(legacy, kWeftwanderDocument, nullptr));

    // The document was read from a file, yet a plain save must refuse to write there.
    EXPECT_EQ(document->save(nullptr), KlxDocument::SaveResult::NeedsName);
    std::string const renamed = (folder_ / "Old.klx").string();
    ASSERT_TRUE(document->saveAs(renamed, nullptr));
    EXPECT_EQ(Contents(legacy), bytes);
    // Once saved under the new name, the document belongs to that file, and the same call writes
    // it without asking.
    EXPECT_EQ(document->save(nullptr), KlxDocument::SaveResult::Saved);

    auto again = Make();
    ASSERT_TRUE(again->readFromURL(renamed, kKelpforgeDocument, nullptr));
    EXPECT_EQ(Children(again->getHypertext()), 1);
    EXPECT_EQ(again->getHypertext()->Root()->Son()->Name(), "Child");
}

TEST_F(KlxDocumentTest, AnUntitledDocumentAsksForANameToSave) {
    auto document = Make();
    document->initializeHypertext();
    EXPECT_EQ(document->save(nullptr), KlxDocument::SaveResult::NeedsName);
}

// The file is replaced only once the new one is whole: a failed save keeps it and the edits.
TEST_F(KlxDocumentTest, AFailedSaveReportsItAndKeepsTheOldFileAndTheEdits) {
    std::string const path = Write("Keep.klx", ThreeNotes());
    auto document = Make();
    ASSERT_TRUE(document->readFromURL(path, kKelpforgeDocument, nullptr));
    // An edit that the failed save must neither lose nor mark as saved; the last line looks for it
    // in the file.
    NodeMaker(document->getHypertext()).Make("Fourth", document->getHypertext()->Root(), nullptr);
    ASSERT_TRUE(document->isDocumentEdited());
    // A folder where the new file would go cannot be replaced by it.
    std::filesystem::path const folder = folder_ / "Taken.klx";
    std::filesystem::create_directory(folder);
    // The file inside lets the test see that the folder was not emptied or replaced along the way.
    std::ofstream(folder / "inside") << "kept";

    KlxReadError error;
    EXPECT_FALSE(document->saveAs(folder.string(), &error));
    EXPECT_FALSE(error.message.empty());
    EXPECT_EQ(Contents(folder / "inside"), "kept");
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(document->fileURL(), path);
    // Looks for a partly written file left behind. The folder itself does not match, as its name
    // has no dot in front of Taken.
    for (auto const& entry : std::filesystem::directory_iterator(folder_))
        EXPECT_EQ(entry.path().filename().string().find(".Taken"), std::string::npos) << entry.path();

    // The document still belongs to its first file, so after the failure a plain save works there.
    ASSERT_EQ(document->save(&error), KlxDocument::SaveResult::Saved) << error.message;
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_NE(Contents(path).find("Fourth"), std::string::npos);
}

TEST_F(KlxDocumentTest, ARootOnlyDocumentIsNeverEdited) {
    auto document = Make();
    document->initializeHypertext();
    document->SetModified(true);
    // Being modified is not enough: a document with nothing but its root has no content to ask the
    // user about. Autosaving still sees the change, and one note more makes the document count as
    // edited.
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_TRUE(document->hasUnautosavedChanges());
    NodeMaker(document->getHypertext()).Make("One", document->getHypertext()->Root(), nullptr);
    EXPECT_TRUE(document->isDocumentEdited());
}

TEST_F(KlxDocumentTest, AClosingDocumentHasNoQueueAndIsNotEdited) {
    auto document = Make();
    document->initializeHypertext();
    NodeMaker(document->getHypertext()).Make("One", document->getHypertext()->Root(), nullptr);
    ASSERT_NE(document->WorkQueue(), nullptr);
    ASSERT_TRUE(document->isDocumentEdited());
    document->closed();
    EXPECT_TRUE(document->Closing());
    // Callers must expect a null queue once the document has closed, even though it and its
    // hypertext may still be held.
    EXPECT_EQ(document->WorkQueue(), nullptr);
    EXPECT_FALSE(document->isDocumentEdited());
    // Closing clears both answers although the added note was never saved, so neither a question
    // nor an autosave follows.
    EXPECT_FALSE(document->hasUnautosavedChanges());
}

TEST_F(KlxDocumentTest, EveryItemIsDisabledWithoutAHypertext) {
    auto document = Make();
    // No hypertext has been made or read here, so even closing and opening a tab have to be
    // refused.
    for (char const* action : {"undo:", "redo:", "performClose:", "closeDocument:", "inspect:", "newTab:"})
        EXPECT_FALSE(document->validateMenuItem(action, "Item").enabled) << action;
}

TEST_F(KlxDocumentTest, TheCloseItemNamesTheDocumentAndUndoFollowsTheManager) {
    auto document = Make();
    ASSERT_TRUE(document->readFromURL(Write("Journal.klx", ThreeNotes()), kKelpforgeDocument, nullptr));
    auto close = document->validateMenuItem("performClose:", "Close");
    EXPECT_TRUE(close.enabled);
    // The item takes the document's name without its extension.
    EXPECT_EQ(close.title, "Close Journal");
    EXPECT_FALSE(document->validateMenuItem("undo:", "Undo").enabled);
    // An empty action is enough: the menu item depends on whether the manager has something to
    // undo, not on what it would do.
    document->undoManager()->Register([] {});
    EXPECT_TRUE(document->validateMenuItem("undo:", "Undo").enabled);
    EXPECT_FALSE(document->validateMenuItem("redo:", "Redo").enabled);
}

// The windows a file records are opened and written back when it is saved.
TEST_F(KlxDocumentTest, RecordedWindowsAreCountedAndKeptAcrossASave) {
    auto document = Make();
    document->initializeHypertext();
    // A new document has no recorded windows and asks for one.
    EXPECT_EQ(document->windowCount(), 1);

    std::string withWindows = ThreeNotes();
    // Goes in front of the last closing tag, so the windows section ends up inside the document
    // element and after the notes.
    withWindows.insert(withWindows.rfind("</kelpforge>"),
                       "<windows><window ruler=\"true\" /><window /><window /></windows>\n");
    ASSERT_TRUE(document->readFromURL(Write("Three.klx", withWindows), kKelpforgeDocument, nullptr));
    // One for each window element. Just the first asks for a ruler, and that is enough for the
    // document to request it.
    EXPECT_EQ(document->windowCount(), 3);
    EXPECT_TRUE(document->requestedRuler());

    std::string const copy = (folder_ / "Copy.klx").string();
    ASSERT_TRUE(document->saveAs(copy, nullptr));
    auto again = Make();
    ASSERT_TRUE(again->readFromURL(copy, kKelpforgeDocument, nullptr));
    EXPECT_EQ(again->windowCount(), 3);
}

// The searches a file kept are the document's recent searches, and saving writes the list as
// it is then.
TEST_F(KlxDocumentTest, RecentSearchesComeFromTheFileAndSavingWritesTheListOfNow) {
    std::string withSearches = ThreeNotes();
    withSearches.insert(withSearches.rfind("</kelpforge>"), "<searches><search>cat</search>\n</searches>\n");
    auto document = Make();
    ASSERT_TRUE(document->readFromURL(Write("Three.klx", withSearches), kKelpforgeDocument, nullptr));
    HypertextSearch const search(document->getHypertext());
    EXPECT_EQ(search.RecentSearches(), std::vector<std::string>{"cat"});

    // Changed after the file was read, so a save that merely copied the section it had read would
    // write cat alone.
    search.RecentSearches({"dog", "cat"});
    std::string const copy = (folder_ / "Copy.klx").string();
    ASSERT_TRUE(document->saveAs(copy, nullptr));
    auto again = Make();
    ASSERT_TRUE(again->readFromURL(copy, kKelpforgeDocument, nullptr));
    EXPECT_EQ(HypertextSearch(again->getHypertext()).RecentSearches(),
              (std::vector<std::string>{"dog", "cat"}));
}

// Edits come from the work queue too; the mark is told on the main thread, once per turn.
TEST_F(KlxDocumentTest, TheEditedMarkFollowsTurnsOfTheModifiedStateOnTheMainThread) {
    auto document = Make();
    document->initializeHypertext();
    std::vector<bool> marks;
    document->setEditedMarkHandler([&marks](bool edited) {
        EXPECT_TRUE(platform::IsMainThread());
        marks.push_back(edited);
    });
    document->WorkQueue()->Sync([&document] {
        // Repeats the same state three times within one block. The mark turns once, so the handler
        // must hear of it a single time.
        for (int i = 0; i < 3; ++i) document->SetModified(true);
    });
    ASSERT_TRUE(test::PumpMainLoopUntil([&marks] { return !marks.empty(); }, std::chrono::seconds(5)));
    // Saving is the second turn, from edited back to clean, and it too reaches the handler through
    // the main loop.
    ASSERT_TRUE(document->saveAs((folder_ / "Marked.klx").string(), nullptr));
    ASSERT_TRUE(test::PumpMainLoopUntil([&marks] { return marks.size() == 2; }, std::chrono::seconds(5)));
    EXPECT_EQ(marks, (std::vector<bool>{true, false}));
}

// Autosaving waits for edits to stop: however many come from the work queue in one turn of the
// main loop, it hears of them once, on the main thread.
TEST_F(KlxDocumentTest, EditsReachTheAutosaveHandlerOncePerTurnOnTheMainThread) {
    auto document = Make();
    document->initializeHypertext();
    int told = 0;
    document->setAutosaveHandler([&told] {
        EXPECT_TRUE(platform::IsMainThread());
        ++told;
    });
    for (int turn = 1; turn <= 2; ++turn) {
        // Sync keeps the main thread waiting while the hundred changes are made, so they all fall
        // into one turn of the main loop.
        document->WorkQueue()->Sync([&document] {
            for (int i = 0; i < 100; ++i) document->SetModified(true);
        });
        ASSERT_TRUE(test::PumpMainLoopUntil([&] { return told == turn; }, std::chrono::seconds(5)));
    }
    // Going back to unmodified is not an edit. The pump runs its full 50 milliseconds and must
    // find the count still at two.
    document->SetModified(false);
    EXPECT_FALSE(test::PumpMainLoopUntil([&] { return told > 2; }, std::chrono::milliseconds(50)));
}

// The file is read while the main loop runs; the document is handed over on the main thread.
TEST_F(KlxDocumentTest, AFileOpenedInTheBackgroundArrivesOnTheMainThread) {
    // One file that opens and two that do not. A failure has to arrive as well, as a null document
    // with a message, or the opener would wait forever.
    struct Case {
        std::string name, bytes, kind;
        bool opens;
    } const cases[] = {
        {"Journal.v2.klx", ThreeNotes(), std::string(kWeftwanderDocument), true},
        {"Broken.klx", "<kelpforge>\n<item>", std::string(kKelpforgeDocument), false},
        {"Outline.opml", "<opml><body>", std::string(kOPMLDocument), false},
    };
    for (Case const& c : cases) {
        std::string const path = Write(c.name, c.bytes);
        bool arrived = false;
        std::shared_ptr<KlxDocument> opened;
        KlxReadError error;
        KlxDocument::OpenInBackground(path, c.kind, std::make_shared<test::FakeKeyring>(),
                                      [&](std::shared_ptr<KlxDocument> document, KlxReadError why) {
                                          EXPECT_TRUE(platform::IsMainThread());
                                          arrived = true;
                                          opened = std::move(document);
                                          error = std::move(why);
                                      });
        ASSERT_TRUE(test::PumpMainLoopUntil([&arrived] { return arrived; }, std::chrono::seconds(10)))
            << c.name;
        ASSERT_EQ(opened != nullptr, c.opens) << c.name;
        if (!c.opens) {
            EXPECT_FALSE(error.message.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(opened->fileURL(), path);
        EXPECT_EQ(opened->docname(), "Journal");
        EXPECT_EQ(opened->getHypertext()->Root()->ChildCount(), 3);
        EXPECT_EQ(opened->getHypertext()->GetDocument(), opened);
        // The file was read as kWeftwanderDocument, and such a document asks for a new name
        // although it knows its file. The failed-save test reads with kKelpforgeDocument and saves
        // in place.
        EXPECT_EQ(opened->save(nullptr), KlxDocument::SaveResult::NeedsName);
    }
}

// An edit made while the text is being written is not marked as saved.
TEST_F(KlxDocumentTest, ABackgroundSaveWritesTheTextAndKeepsLaterEditsEdited) {
    auto document = Make();
    document->initializeHypertext();
    Node* root = document->getHypertext()->Root();
    NodeMaker(document->getHypertext()).Make("First", root, nullptr);
    std::string const path = (folder_ / "Later.klx").string();
    int saves = 0;
    // Serves both saves that must succeed; the number tells the pump which of them has reported.
    auto count = [&saves](bool saved, KlxReadError const& error) {
        EXPECT_TRUE(saved) << error.message;
        ++saves;
    };
    document->saveInBackground(path, count);
    // The text is made on the save queue: the new note may be in it or not.
    NodeMaker(document->getHypertext()).Make("Second", root, nullptr);
    ASSERT_TRUE(test::PumpMainLoopUntil([&saves] { return saves == 1; }, std::chrono::seconds(10)));
    // Whether or not the second note made it into the text, it came after the save was asked for,
    // so the document must stay edited.
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(document->fileURL(), path);
    EXPECT_NE(Contents(path).find("First"), std::string::npos);

    document->saveInBackground(path, count);
    ASSERT_TRUE(test::PumpMainLoopUntil([&saves] { return saves == 2; }, std::chrono::seconds(10)));
    // Nothing was changed during this save, so its report may clear the mark.
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_NE(Contents(path).find("Second"), std::string::npos);

    // A folder in the way: the failure is reported and the document keeps its file.
    std::filesystem::create_directory(folder_ / "Folder.klx");
    NodeMaker(document->getHypertext()).Make("Third", root, nullptr);
    bool failed = false;
    // The flag is set just when the save failed and a message came with it, so a failure without a
    // reason runs into the deadline.
    document->saveInBackground(
        (folder_ / "Folder.klx").string(),
        [&failed](bool saved, KlxReadError const& error) { failed = !saved && !error.message.empty(); });
    ASSERT_TRUE(test::PumpMainLoopUntil([&failed] { return failed; }, std::chrono::seconds(10)));
    // The path of a failed save is not taken over, and the third note still counts as unsaved.
    EXPECT_EQ(document->fileURL(), path);
    EXPECT_TRUE(document->isDocumentEdited());
}

// A document with a section of every kind the writer takes on the main thread or makes on the
// save queue, and enough notes for their text to take a while.
class BackgroundSaveTest : public KlxDocumentTest {
protected:
    // Enough notes for making the text to take longer than a few turns of the main loop, which the
    // tests that edit meanwhile rely on.
    static constexpr int kNotes = 3000;

    std::shared_ptr<KlxDocument> MakeWhole() {
        std::string withRequests = ThreeNotes();
        withRequests.insert(withRequests.rfind("</kelpforge>"),
                            "<windows><window ruler=\"true\" /></windows>\n"
                            "<searches><search>cat</search>\n</searches>\n");
        auto made = Make();
        // A function that returns a value cannot use the asserting form, so a failed read is
        // reported here and the building goes on.
        EXPECT_TRUE(made->readFromURL(Write("Whole.klx", withRequests), kKelpforgeDocument, nullptr));
        Hypertext* hypertext = made->getHypertext();
        Node* root = hypertext->Root();
        NodeMaker maker(hypertext);
        for (int i = 0; i < kNotes; ++i) {
            Node* note = maker.Make("Many " + std::to_string(i), root, nullptr);
            // The ampersand has to be escaped in the file and come back as itself.
            NodeText(note).SetText("The text of note " + std::to_string(i) + " & more");
        }
        // Rich text, a prototype and a link hang on the first note, so the notes section holds
        // these forms as well as plain text.
        Node* first = root->Son();
        NodeText(first).SetRTF("{\\rtf1 rich}");
        first->SetPrototype(first->Brother());
        hypertext->CreateLink(LinkRecord(first, first->Brother()));
        // A user attribute, a stamp and a macro each bring a section of their own into the file.
        hypertext->AttributeStorage()
            ->CreateBasicAttribute("Mood", "User", true, Attribute::kString)
            ->SetDescription("how it feels");
        hypertext->GetStamps()->Add(Stamp("Done", "$Checked=true"));
        hypertext->GetMacros()->Add("greet", "Hello $1");
        return made;
    }

    // Saves in the background and waits for the report.
    bool SaveInBackground(std::string const& path) {
        // Empty until the report comes, which keeps a failed save apart from one that has not
        // ended. A timeout is returned as a failure.
        std::optional<bool> saved;
        document->saveInBackground(path, [&saved](bool done, KlxReadError const&) { saved = done; });
        EXPECT_TRUE(
            test::PumpMainLoopUntil([&saved] { return saved.has_value(); }, std::chrono::seconds(30)));
        return saved.value_or(false);
    }

    // The notes of a saved file, read back, by name, each with its text.
    std::map<std::string, std::string> NotesOf(std::string const& path) {
        auto again = Make();
        EXPECT_TRUE(again->readFromURL(path, kKelpforgeDocument, nullptr)) << path;
        std::map<std::string, std::string> notes;
        // Takes the root's direct children. Two notes of the same name would fold into one entry,
        // so tests that count notes rely on distinct names.
        for (Node* note = again->getHypertext()->Root()->Son(); note != nullptr; note = note->Brother())
            notes[note->Name()] = NodeText(note).GetText();
        return notes;
    }

    // Built by a member initializer, which can use the base fixture: its folder is made and the
    // services are installed before the members of this class.
    std::shared_ptr<KlxDocument> document = MakeWhole();
};

// The main thread takes what only it may read; the file is the one a save on the main thread
// writes, byte for byte.
TEST_F(BackgroundSaveTest, TheFileIsTheOneASaveOnTheMainThreadWrites) {
    std::string const here = (folder_ / "Here.klx").string();
    std::string const behind = (folder_ / "Behind.klx").string();
    ASSERT_TRUE(document->saveAs(here, nullptr));
    // The first save cleared the mark. Setting it again gives the background save something to
    // clear.
    document->SetModified(true);
    ASSERT_TRUE(SaveInBackground(behind));
    EXPECT_FALSE(document->isDocumentEdited());
    std::string const written = Contents(here);
    // Each piece belongs to a different section. Without this check, two files that both lack a
    // section would still compare equal.
    for (char const* part : {"Mood", "how it feels", "Done", "greet", "<window ", "<search>cat", "rich"})
        EXPECT_NE(written.find(part), std::string::npos) << part;
    // Compared as a plain truth value, so that a difference does not print two whole documents.
    EXPECT_TRUE(Contents(behind) == written);
}

// While the save queue makes the text, the main thread renames notes, rewrites a text, deletes
// notes and makes one. Each edit is in the file or keeps the document edited, and no note in the
// file is torn: its text is one whole version.
TEST_F(BackgroundSaveTest, AnEditMadeWhileTheTextIsMadeIsInTheFileOrKeepsTheDocumentEdited) {
    Hypertext* hypertext = document->getHypertext();
    // The second child. The renames go to the first and the deletion to the third, so this note
    // keeps its name and can be found in the file.
    Node* watched = hypertext->Root()->Son()->Brother();
    std::string const path = (folder_ / "Edited.klx").string();
    std::optional<bool> saved;
    document->saveInBackground(path, [&saved](bool done, KlxReadError const&) { saved = done; });
    for (int edit = 0; !saved; ++edit) {
        // Each version is 4000 times one letter, so a text put together from two versions would
        // hold both letters.
        NodeText(watched).SetText(std::string(4000, edit % 2 == 0 ? 'a' : 'b'));
        NodeName(hypertext->Root()->Son()).SetName("Renamed " + std::to_string(edit));
        if (edit == 1) NodeDeleter(hypertext->Root()->Son()->Brother()->Brother()).Delete();
        if (edit == 2) NodeMaker(hypertext).Make("Made meanwhile", hypertext->Root(), nullptr);
        // A bound on the loop, so a report that never comes fails the test instead of hanging it.
        ASSERT_TRUE(edit < 100'000) << "the save never ended";
        // Pumps for a millisecond between edits. The report arrives in one of these turns and ends
        // the loop.
        test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(*saved);
    EXPECT_TRUE(document->isDocumentEdited());
    auto const notes = NotesOf(path);
    // There were 3003 notes, one may have been deleted and one added, so the number in the file
    // depends on timing and gets a lower bound only.
    EXPECT_GE(notes.size(), static_cast<std::size_t>(kNotes));
    std::string const text = notes.at(watched->Name());
    // Holds when the first letter is the only one in the text. An empty text is accepted as well.
    EXPECT_TRUE(text.empty() || text.find_first_not_of(text.front()) == std::string::npos)
        << text.substr(0, 80);

    // No edit happens during this save, so the file must now equal the text made directly on this
    // thread.
    ASSERT_TRUE(SaveInBackground(path));
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_TRUE(Contents(path) == document->dataOfType());
}

// The save queue holds the model, not the document: a document closed and let go, or given
// another hypertext, while its text is made leaves the save, and the one queued behind it, to
// finish whole.
TEST_F(BackgroundSaveTest, ADocumentClosedOrGivenAnotherHypertextMeanwhileLeavesTheSavesWhole) {
    struct Case {
        char const* name;
        // Takes the pointer by reference so that a case can let go of the document and not just
        // close it.
        std::function<void(std::shared_ptr<KlxDocument>&)> meanwhile;
    } const cases[] = {
        {"closed",
         [](auto& document) {
             document->closed();
             // Drops the test's own reference while both saves may still be waiting or running.
             document.reset();
         }},
        {"replaced",
         [](auto& document) {
             // The assertion leaves this lambda alone; the checks after it run in either case.
             ASSERT_TRUE(document->readFromData(ThreeNotes(), kKelpforgeDocument, nullptr));
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto held = MakeWhole();
        std::string const path = (folder_ / (std::string(c.name) + ".klx")).string();
        std::vector<bool> saved;
        auto report = [&saved](bool done, KlxReadError const&) {
            EXPECT_TRUE(platform::IsMainThread());
            saved.push_back(done);
        };
        held->saveInBackground(path, report);
        // Goes to the same path behind the first save, so one of the two is likely still waiting
        // when the document changes.
        held->saveInBackground(path, report);
        c.meanwhile(held);
        ASSERT_TRUE(
            test::PumpMainLoopUntil([&saved] { return saved.size() == 2; }, std::chrono::seconds(30)));
        EXPECT_EQ(saved, (std::vector<bool>{true, true}));
        // The 3000 notes made and the three read from the file. In the replaced case the new
        // hypertext has three notes, so 3003 shows that the saves wrote the one they were asked
        // for.
        EXPECT_EQ(NotesOf(path).size(), static_cast<std::size_t>(kNotes + 3));
    }
}

// The notes' text is made off the main thread: with another thread holding the tree still,
// asking for a background save returns, and the save ends once the tree is let go.
TEST_F(BackgroundSaveTest, TheNotesTextIsNotMadeOnTheMainThread) {
    // Two gates set the order: held opens once the other thread has the tree, asked once the
    // request for the save has returned.
    test::Gate held;
    test::Gate asked;
    bool askedInTime = false;
    std::thread holder([&] {
        // Holds the tree's lock until this block ends. A save that made the text on the main
        // thread would be stuck behind it.
        std::unique_lock tree(document->getHypertext()->Structure());
        held.Open();
        // Only so that a save made here fails instead of waiting forever.
        askedInTime = asked.WaitFor(std::chrono::seconds(20));
    });
    held.Wait();
    std::optional<bool> saved;
    document->saveInBackground((folder_ / "Held.klx").string(),
                               [&saved](bool done, KlxReadError const&) { saved = done; });
    // Reached at once when the save works on its own queue. Otherwise the holder gives up after 20
    // seconds and askedInTime stays false.
    asked.Open();
    // The flag is a plain bool written by the other thread, so it may be read only after the join.
    holder.join();
    EXPECT_TRUE(askedInTime);
    // The lock went with the thread, so the waiting save can now finish.
    ASSERT_TRUE(test::PumpMainLoopUntil([&saved] { return saved.has_value(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(*saved);
}

// While the save queue makes the text, the main thread edits a link's texts and its range,
// each between two versions: every text and the range in the file are one version whole.
TEST_F(BackgroundSaveTest, ALinkEditedWhileTheTextIsMadeComesOutWhole) {
    using Setter = void (Link::*)(std::string const&);
    // Pairs the name an attribute has in the file with the setter that changes it, so one loop can
    // edit and another can check the six texts.
    struct Text {
        char const* attribute;
        Setter set;
    } const texts[] = {{"name", &Link::SetName}, {"title", &Link::SetTitle},   {"guard", &Link::SetGuard},
                       {"URL", &Link::SetURL},   {"target", &Link::SetTarget}, {"class", &Link::SetCSSClass}};
    // Each version repeats one letter 300 times, so a mixture of the two matches neither.
    std::string const versions[] = {std::string(300, 'a'), std::string(300, 'b')};
    Node* first = document->getHypertext()->Root()->Son();
    Link* link = document->getHypertext()->CreateLink(LinkRecord(first, first->Brother()));
    ASSERT_NE(link, nullptr);
    // Set before the save starts, so text made ahead of the first edit already holds a whole
    // version.
    for (Text const& text : texts) (link->*text.set)(versions[0]);
    std::string const path = (folder_ / "Linked.klx").string();
    std::optional<bool> saved;
    document->saveInBackground(path, [&saved](bool done, KlxReadError const&) { saved = done; });
    for (int edit = 0; !saved; ++edit) {
        for (Text const& text : texts) (link->*text.set)(versions[edit % 2]);
        // Even edits give start 0 with length 1, odd ones start 1 with length 2. A file with start
        // 0 and length 2 would have read half of an edit.
        link->BeTextLink(edit % 2, 1 + edit % 2, 0, 0);
        test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(*saved);
    std::string const written = Contents(path);
    for (Text const& text : texts) {
        // The search includes the quotes on both sides, so a shortened or spliced value does not
        // match.
        bool const whole =
            written.find(std::string(text.attribute) + "=\"" + versions[0] + "\"") != std::string::npos ||
            written.find(std::string(text.attribute) + "=\"" + versions[1] + "\"") != std::string::npos;
        EXPECT_TRUE(whole) << text.attribute;
    }
    bool const range = written.find(R"(sstart="0" slen="1")") != std::string::npos ||
                       written.find(R"(sstart="1" slen="2")") != std::string::npos;
    EXPECT_TRUE(range);
}

// A view hears of an edit made while the save queue makes the text at once, as at any other
// time: the save holds back no notice.
TEST_F(BackgroundSaveTest, AViewHearsOfAnEditMadeWhileTheTextIsMadeAtOnce) {
    struct Listener : Changeable {
        bool IgnoringChanges() const override { return false; }
        void RefreshText() override {}
        void RefreshLayout() override {}
        void Update() override {}
        void WillDelete(Node const*) override {}
        void DocumentHasChanged() override {}
        bool IsUpdateNeeded(Node const*, std::uint64_t) override {
            // Counts the questions and answers no, so the renames lead to no refresh that could
            // blur the count.
            ++asked;
            return false;
        }
        bool IsLayoutNeeded(Node const*, std::uint64_t) override { return false; }
        bool IsTextUpdateNeeded(Node const*, std::uint64_t) override { return false; }
        int asked = 0;
    };
    auto listener = std::make_shared<Listener>();
    document->AddView(listener);
    Node* watched = document->getHypertext()->Root()->Son();
    std::optional<bool> saved;
    document->saveInBackground((folder_ / "Heard.klx").string(),
                               [&saved](bool done, KlxReadError const&) { saved = done; });
    for (int edit = 0; !saved; ++edit) {
        int const asked = listener->asked;
        NodeName(watched).SetName("Renamed " + std::to_string(edit));
        // Nothing is pumped between the rename and this check, so the view must have been asked
        // before SetName returned.
        EXPECT_GT(listener->asked, asked) << "edit " << edit;
        test::PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(*saved);
}

// Chooses the folder the test names, at once.
class FolderPanels : public ExportPanels {
public:
    explicit FolderPanels(std::string folder) : folder_(std::move(folder)) {}
    // Answers before returning, so no dialog and no turn of the main loop lies between the
    // question and the choice.
    void ChooseFolder(Request const&, Answer answer) override { answer(SFile(folder_)); }
    void ChooseFile(Request const& request, Answer answer) override {
        // Keeps the name the exporter proposes and changes the folder only, which lets a test
        // predict the path of the file.
        answer(SFile(folder_ + "/" + request.proposedName));
    }
    void AskOptions(bool, OptionsAnswer answer) override { answer(nullptr); }

private:
    std::string folder_;
};

// Remembers being stopped.
class IdleExporter : public DocumentExporter {
public:
    Node const* IsExporting(Node const*) override { return nullptr; }
    void Export(bool) override {}
    bool HasBeenStopped() const override { return stopped; }
    // Records the request and nothing else; canExport below turns on what HasBeenStopped then
    // answers.
    void Stop() override { stopped = true; }
    void UseProgressBar(std::shared_ptr<StampProgress>) override {}
    bool stopped = false;
};

TEST_F(KlxDocumentTest, TheDocumentMakesItsExportersAndRunsTheSiteOnItsWorkQueue) {
    auto document = Make();
    document->initializeHypertext();
    Hypertext* hypertext = document->getHypertext();
    NodeMaker(hypertext).Make("Page", hypertext->Root(), nullptr);
    ExportingDocument* exports = document->exportingDocument();
    ASSERT_NE(exports, nullptr);
    // The kind asked for must give the matching class, so the cast yields null if the document
    // makes another exporter.
    EXPECT_NE(std::dynamic_pointer_cast<SingleNoteExporter>(exports->makeExporter(ExporterKind::kSingleNote)),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<OutlineExporter>(exports->makeExporter(ExporterKind::kOutline)),
              nullptr);

    std::filesystem::path const site = folder_ / "site";
    std::filesystem::create_directories(site);
    KlxDocument::InstallExportPanels(std::make_shared<FolderPanels>(site.string()));
    std::shared_ptr<DocumentExporter> exporter = exports->makeExporter(ExporterKind::kHTML);
    HypertextFacade const facade(hypertext);
    facade.ExportWith(exporter);
    // Choosing through the facade has to reach the document itself: both must hold the same
    // exporter object before the export starts.
    EXPECT_EQ(exports->exporter(), exporter);
    facade.Export(true);
    // Waits for two things, as the page can be on disk while the export is still at work. Only
    // after that may the panels be removed.
    EXPECT_TRUE(test::PumpMainLoopUntil(
        [&] { return std::filesystem::exists(site / "Page.html") && facade.CanExport(); },
        std::chrono::seconds(10)));
    KlxDocument::InstallExportPanels(nullptr);

    auto idle = std::make_shared<IdleExporter>();
    facade.ExportWith(idle);
    // An exporter that has not been stopped blocks another export, even though this one does
    // nothing.
    EXPECT_FALSE(exports->canExport());
    // Cancelling reaches the exporter through Stop, and being stopped is what frees the document
    // to export again.
    document->cancelOperation();
    EXPECT_TRUE(idle->stopped);
    EXPECT_TRUE(exports->canExport());

    ASSERT_NE(document->builtInTemplates(), nullptr);
    // The template is an ordinary note of this hypertext, so looking it up by its path has to find
    // the same node.
    Node* page = document->builtInTemplates()->ForPage();
    EXPECT_EQ(page, HTPath::Get(hypertext->Root(), "/Templates/HTML page"));
}

// The attribute browser's Export saves the table it was given as RTF where the panels choose.
TEST_F(KlxDocumentTest, ABrowsersTableIsSavedAsRtfThroughTheDocumentsPanels) {
    auto document = Make();
    document->initializeHypertext();
    KlxDocument::InstallExportPanels(std::make_shared<FolderPanels>(folder_.string()));
    // The table is passed with tabs between cells and a newline after each row. The last check
    // wants exactly that text back, so neither may be lost in the RTF.
    KlxDocument::ExportBrowserTable(document->getHypertext(),
                                    platform::AttributedString("Name\tColor\nA\tred\n"));
    // The panels give the folder, and the name data.rtf is the one proposed with the request.
    std::filesystem::path const saved = folder_ / "data.rtf";
    EXPECT_TRUE(
        test::PumpMainLoopUntil([&] { return std::filesystem::exists(saved); }, std::chrono::seconds(10)));
    std::ifstream file(saved);
    std::string const rtf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Empty when the bytes are not readable as RTF, so this is asserted before the text is taken
    // out.
    std::optional<platform::AttributedString> read = platform::ReadRtf(rtf);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Text(), "Name\tColor\nA\tred\n");
    KlxDocument::InstallExportPanels(nullptr);
}

}  // namespace
}  // namespace weft
