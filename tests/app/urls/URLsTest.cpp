/*
 * Checks how notes and views are written as kelpforge URLs, and how such URLs are parsed and
 * carried out. The writing and parsing tests compare strings made from a document read out of
 * memory. The handling tests give a KlxAppleScriptManager fake documents and a fake controller
 * around that same real hypertext, so tab, scroll and show requests land in a log while the
 * selection changes for real. The fakes call back before they return, so results can be checked
 * straight after each event. Services, link makers and the action language are installed
 * program-wide, so whatever installs one also clears it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/document/KlxDocument.h"
#include "app/urls/KlxAppleScriptManager.h"
#include "app/urls/KlxAppleScriptURL.h"
#include "app/urls/KlxUICommand.h"
#include "app/urls/KlxURLMaker.h"
#include "language/Language.h"
#include "model/attributes/NoteBoundAttributes.h"
#include "model/collections/NodeFinder.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextSelection.h"
#include "model/expressions/Action.h"
#include "model/nodes/Node.h"
#include "model/reading/HTPath.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/support/TestSupport.h"
#include "views/framework/ViewState.h"

namespace weft {
namespace {

// Children are placed inside the element after its name, so nested calls build a tree from the
// inside out. The name goes in as it is, without escaping, so it must hold no XML markup.
std::string Item(unsigned id, std::string const& name, std::string const& children = {}) {
    return "<item ID=\"" + std::to_string(id) + "\" Creator=\"me\" ><attribute name=\"Name\" >" + name +
           "</attribute>" + children + "</item>\n";
}

// Journal: /Notes/Ideas holds note 42; 7, 9 and 12 lie below the root, as does "2024 plans"
// with its child "x", beside a note whose identity is 2024.
std::string Journal(std::string const& name) {
    std::string const notes = Item(2, "Notes", Item(3, "Ideas", Item(42, "Thought"))) + Item(7, "Seven") +
                              Item(9, "Nine") + Item(12, "Twelve") + Item(5, "2024 plans", Item(6, "x")) +
                              Item(2024, "Year");
    // The given name goes on the root item, ID 1. The document is read from memory and has no file
    // name, so this is the name its URLs carry.
    return "<kelpforge version=\"2\" revision=\"9\" >\n" + Item(1, name, notes) + "</kelpforge>\n";
}

// An open document whose requests are recorded.
class FakeURLDocument : public URLDocument {
public:
    explicit FakeURLDocument(Hypertext* hypertext) : hypertext_(hypertext) {}
    Hypertext* hypertext() const override { return hypertext_; }
    void showWindows() override { log.push_back("show"); }
    void openTab(std::string const& view, Node* note) override {
        // The note must not be null here, unlike in scrollTo, which logs a null note as "none".
        // The tests compare these strings literally, as in "tab outline Notes".
        log.push_back("tab " + view + " " + note->Name());
    }
    void scrollTo(Node* note) override {
        log.push_back("scroll " + (note ? note->Name() : std::string("none")));
    }
    std::vector<std::string> log;

private:
    // Borrowed from the KlxDocument of the fixture, which has to outlive this object's use.
    Hypertext* hypertext_;
};

class FakeController : public URLDocuments, public OpenConfirmation {
public:
    std::vector<std::shared_ptr<URLDocument>> documents() const override { return open; }
    std::vector<std::string> recentDocuments() const override { return recent; }
    // The path is noted first, then the callback runs before this returns. It receives an empty
    // pointer unless a test has set whenOpened.
    void openDocument(std::string const& path,
                      std::function<void(std::shared_ptr<URLDocument>)> opened) override {
        opening.push_back(path);
        opened(whenOpened);
    }
    void inspect(std::string const& pane, Hypertext*) override { inspected.push_back(pane); }
    // Records the path before answering, so asked also counts the requests that were turned down.
    void confirm(std::string const& path, std::function<void(bool)> answer) override {
        asked.push_back(path);
        answer(agree);
    }

    // The order matters: a URL that names no document is served by the first entry.
    std::vector<std::shared_ptr<URLDocument>> open;
    std::vector<std::string> recent;
    std::shared_ptr<URLDocument> whenOpened;
    bool agree = false;
    std::vector<std::string> opening, inspected, asked;
};

class URLs : public ::testing::Test {
protected:
    // The document member is made before this body runs, but its content is read only once the
    // services are installed.
    URLs() {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        EXPECT_TRUE(document->readFromData(Journal("Journal"), kKelpforgeDocument, nullptr));
    }
    // Lets go of the document while the services are still installed.
    ~URLs() override {
        document.reset();
        DocumentServices::Install(nullptr);
    }

    Hypertext* hypertext() const { return document->getHypertext(); }
    Node* Note(std::uint32_t id) const { return NodeFinder(hypertext()).Find(id); }
    // Keeps the order of the selection, which the tests compare as well as its content.
    std::vector<std::string> Selected() const {
        std::vector<std::string> names;
        for (Node* note : HypertextSelection(hypertext()).SelectedNodes()) names.push_back(note->Name());
        return names;
    }

    std::shared_ptr<KlxDocument> document = KlxDocument::Make(std::make_shared<test::FakeKeyring>());
};

// Note 42 gives the path of its container, /Notes/Ideas, while note 7 lies directly below the root
// and gives no path at all. A view state on the root does write "/". Each selected identity is
// followed by a semicolon, so 7 and 9 give "7;9;" and an empty selection leaves "select=" with
// nothing after it.
TEST_F(URLs, ANoteOrAViewIsWrittenAsItsDocumentContainerViewAndSelection) {
    KlxURLMaker maker;
    EXPECT_EQ(maker.forNote(Note(42)), "kelpforge://Journal/Notes/Ideas?view=outline+select=42;");
    EXPECT_EQ(maker.forNote(Note(7)), "kelpforge://Journal?view=outline+select=7;");
    ViewState state;
    state.setParent(hypertext()->Root());
    state.beMap();
    NodeVector both(Note(7));
    both.push_back(Note(9));
    state.setSelection(both);
    EXPECT_EQ(maker.forViewState(state), "kelpforge://Journal/?view=map+select=7;9;");
    state.setSelection(NodeVector{});
    EXPECT_EQ(maker.forViewState(state), "kelpforge://Journal/?view=map+select=");
}

TEST_F(URLs, ADocumentNameWithASpaceRoundTripsPercentEncoded) {
    // Reading again replaces the fixture's content, so the root now bears a name with a space.
    ASSERT_TRUE(document->readFromData(Journal("My Journal"), kKelpforgeDocument, nullptr));
    std::string const url = KlxURLMaker().forNote(Note(42));
    EXPECT_EQ(url, "kelpforge://My%20Journal/Notes/Ideas?view=outline+select=42;");
    // The parser undoes the encoding in docname() and hands on the query as it was written.
    KlxAppleScriptURL const read(url);
    EXPECT_EQ(read.docname(), "My Journal");
    EXPECT_EQ(read.path(), "/Notes/Ideas");
    EXPECT_EQ(read.query(), "view=outline+select=42;");
}

// The attribute is computed through the installed maker: without one it reads as empty. A view
// state with no parent has no container to name and gives an empty link.
TEST_F(URLs, TheNoteURLAttributeReadsTheInstalledMakersLink) {
    EXPECT_EQ(Note(42)->GetString("NoteURL"), "");
    KlxURLMaker::Install();
    EXPECT_EQ(Note(42)->GetString("NoteURL"), "kelpforge://Journal/Notes/Ideas?view=outline+select=42;");
    EXPECT_EQ(URLMaker::Installed()->forViewState(ViewState()), "");
    // Both registrations outlast the test, and the first expectation above holds only while no
    // maker is installed.
    NoteURLAttribute::SetMaker(nullptr);
    URLMaker::Install(nullptr);
}

TEST(UICommand, TermsSetTheLastSelectionViewAndPaneAndAreAllListed) {
    struct Case {
        std::string query;
        std::vector<std::string> commands;
        std::string command, selection, view, pane;
    };
    // Terms are split at "+" and a name from its value at "=". In "zoom=2+select=1;+select=3;" the
    // later select wins, leaving "3;", yet all three names are listed. In "view=map=treemap+" the
    // value ends at the second "=", and the trailing "+" adds an empty term, which makes command()
    // empty too.
    Case const cases[] = {
        {"select=12;/Notes/Ideas;+view=outline",
         {"select", "view"},
         "view",
         "12;/Notes/Ideas;",
         "outline",
         ""},
        {"inspect=stamps", {"inspect"}, "inspect", "", "", "stamps"},
        {"outline", {"outline"}, "outline", "", "", ""},
        {"zoom=2+select=1;+select=3;", {"zoom", "select", "select"}, "select", "3;", "", ""},
        {"view=map=treemap+", {"view", ""}, "", "", "map", ""},
        {"select=My%20Note", {"select"}, "select", "My Note", "", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.query);
        KlxUICommand const command(c.query);
        EXPECT_EQ(command.commands(), c.commands);
        EXPECT_EQ(command.command(), c.command);
        EXPECT_EQ(command.selection(), c.selection);
        EXPECT_EQ(command.view(), c.view);
        EXPECT_EQ(command.pane(), c.pane);
    }
}

TEST_F(URLs, ASelectionElementIsAnIdentityOnlyWhenItIsAllDigits) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
    };
    // "2024 plans/x" starts with digits but is followed as a path to x, while "2024" alone finds
    // the note with that identity. In "99999;7;;" the unknown identity and the empty pieces drop
    // out, leaving Seven.
    Case const cases[] = {
        {"12;/Notes/Ideas;", {"Twelve", "Ideas"}},
        {"2024 plans/x", {"x"}},
        {"2024", {"Year"}},
        {"99999;7;;", {"Seven"}},
        {"", {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> names;
        for (Node* note : KlxAppleScriptManager::nodesFromString(c.text, hypertext()))
            names.push_back(note->Name());
        EXPECT_EQ(names, c.names);
    }
    EXPECT_TRUE(KlxAppleScriptManager::nodesFromString("12", nullptr).empty());
}

// Adds a manager and an open fake document to the fixture. The base constructor has read the
// journal by the time hypertext() is called for the fake.
class Handler : public URLs {
protected:
    Handler() { controller.open.push_back(journal); }

    std::shared_ptr<FakeURLDocument> journal = std::make_shared<FakeURLDocument>(hypertext());
    FakeController controller;
    // The one controller serves as both the source of documents and the one who confirms. It is
    // declared first so that it exists when the manager is made.
    KlxAppleScriptManager manager{controller, controller};
};

// The tab opens before the scrolling, and the window is shown last. The scroll goes to Twelve, the
// first note of the selection, although it does not lie in the container Notes.
TEST_F(Handler, AURLOpensATabOnItsContainerAndSelectsItsNotes) {
    auto reply = manager.handleGetURLEvent("kelpforge://Journal/Notes?select=12;/Notes/Ideas;+view=outline");
    EXPECT_EQ(reply.errorNumber, 200);
    EXPECT_EQ(reply.directObject, "OK");
    EXPECT_EQ(journal->log, (std::vector<std::string>{"tab outline Notes", "scroll Twelve", "show"}));
    EXPECT_EQ(Selected(), (std::vector<std::string>{"Twelve", "Ideas"}));
    EXPECT_EQ(manager.document(), journal);
}

TEST_F(Handler, NotesSelectedThroughALinkAreVisitedWithoutRunningTheirVisitActions) {
    // With the language installed and the hypertext trusted the action is able to run, as the last
    // expectation proves. Otherwise an unset Checked would say nothing about links.
    InstallLanguage();
    hypertext()->SetTrusted(true);
    for (std::uint32_t id : {7u, 9u, 12u}) Note(id)->Set("OnVisit", "$Checked=true");
    EXPECT_TRUE(manager.handleGetURLEvent("kelpforge://Journal?select=7;9;12;").ok());
    EXPECT_EQ(Selected(), (std::vector<std::string>{"Seven", "Nine", "Twelve"}));
    for (std::uint32_t id : {7u, 9u, 12u}) {
        EXPECT_EQ(Note(id)->GetLong("Visits"), 1) << id;
        EXPECT_FALSE(Note(id)->GetBoolean("Checked")) << id;
    }
    // The reader's own selection runs them (a note selected already counts no visit).
    HypertextSelection(hypertext()).Select(NodeVector(Note(42)));
    HypertextSelection(hypertext()).Select(NodeVector(Note(7)));
    EXPECT_TRUE(Note(7)->GetBoolean("Checked"));
    // The installed action language would otherwise stay in force for later tests.
    Action::Install(nullptr);
}

// The URL has neither a view nor a selection, so no tab is opened and Nine stays selected; the
// window is still shown.
TEST_F(Handler, InspectingOpensTheInspectorsPaneAndKeepsTheSelection) {
    HypertextSelection(hypertext()).Select(NodeVector(Note(9)));
    EXPECT_TRUE(manager.handleGetURLEvent("kelpforge://Journal?inspect=stamps").ok());
    EXPECT_EQ(controller.inspected, (std::vector<std::string>{"stamps"}));
    EXPECT_EQ(Selected(), (std::vector<std::string>{"Nine"}));
    EXPECT_EQ(journal->log, (std::vector<std::string>{"show"}));
}

TEST_F(Handler, WithNoDocumentNamedTheFirstOpenOneServesAndATextThatIsNoURLToo) {
    EXPECT_TRUE(manager.handleGetURLEvent("kelpforge:///Notes?view=map").ok());
    EXPECT_TRUE(manager.handleGetURLEvent("not a url at all").ok());
    // The first URL gives the tab and one "show"; the plain text gives just the second "show".
    EXPECT_EQ(journal->log, (std::vector<std::string>{"tab map Notes", "show", "show"}));
    // With no document open and no recent files, even a URL that names its document fails.
    controller.open.clear();
    EXPECT_FALSE(manager.handleGetURLEvent("kelpforge://Journal?view=map").ok());
}

TEST_F(Handler, OpenkelpforgeOpensADocumentFileInTheHomeFolderOnlyOnceTheUserAgrees) {
    std::filesystem::path const home = test::TemporaryFolder();
    std::filesystem::create_directories(home / "Documents");
    std::ofstream(home / "Documents" / "Journal.xml") << Journal("Journal");
    std::ofstream(home / "Documents" / "run.sh") << "echo";
    // Copied into a string, since the pointer from getenv may stop being valid once setenv changes
    // the variable.
    std::string const oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // The "~" in the URLs below now stands for the temporary folder.
    setenv("HOME", home.c_str(), 1);
    std::string const path = (home / "Documents" / "Journal.xml").string();

    // A refusal still counts as a handled event: the reply is ok although nothing was opened.
    EXPECT_TRUE(manager.handleGetURLEvent("openkelpforge:///~/Documents/Journal.xml").ok());
    EXPECT_EQ(controller.asked, std::vector<std::string>{path});
    EXPECT_TRUE(controller.opening.empty());
    controller.agree = true;
    manager.handleGetURLEvent("openkelpforge:///~/Documents/Journal.xml");
    EXPECT_EQ(controller.opening, std::vector<std::string>{path});
    // Not a document, or not there: nothing is asked or opened.
    manager.handleGetURLEvent("openkelpforge:///~/Documents/run.sh");
    manager.handleGetURLEvent("openkelpforge:///~/Documents/Gone.klx");
    manager.handleGetURLEvent("openkelpforge://");
    // The two requests for Journal.xml were asked about, and one was agreed to.
    EXPECT_EQ(controller.asked.size(), 2u);
    EXPECT_EQ(controller.opening.size(), 1u);
    setenv("HOME", oldHome.c_str(), 1);
}

// The name in the URL picks Other.klx out of the recent files, passing over Unrelated.klx. The
// reply is not ok in either round, even when the user agrees and the document is opened, given its
// tab and shown. The open journal does not step in for the document that was named.
TEST_F(Handler, ADocumentThatIsNotOpenComesFromTheRecentFilesOnceTheUserAgrees) {
    std::filesystem::path const folder = test::TemporaryFolder();
    std::string const other = (folder / "Other.klx").string();
    std::ofstream(other) << Journal("Other");
    controller.recent = {(folder / "Unrelated.klx").string(), other};
    auto opened = std::make_shared<FakeURLDocument>(hypertext());
    controller.whenOpened = opened;

    EXPECT_FALSE(manager.handleGetURLEvent("kelpforge://Other/Notes?view=chart").ok());
    EXPECT_EQ(controller.asked, std::vector<std::string>{other});
    EXPECT_TRUE(opened->log.empty());
    controller.agree = true;
    EXPECT_FALSE(manager.handleGetURLEvent("kelpforge://Other/Notes?view=chart").ok());
    EXPECT_EQ(controller.opening, std::vector<std::string>{other});
    EXPECT_EQ(opened->log, (std::vector<std::string>{"tab chart Notes", "show"}));
    EXPECT_EQ(manager.document(), opened);
    EXPECT_TRUE(journal->log.empty());
}

}  // namespace
}  // namespace weft
