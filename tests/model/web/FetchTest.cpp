/*
 * Runs web fetches end to end: a note gets a URL, the document fetches it from an in-process
 * loopback server, and the tests read the note's text, its last-fetched date and the error list.
 * The network queue does the transfer, while the tests pump the main loop to let the outcome reach
 * the note. Tests that expect text or an error go through the fixture's Fetch; those that expect
 * neither drain the queue and pump for a fixed time. The last two tests call the page limit and
 * the HTML check directly, without a document.
 */
#include <gtest/gtest.h>

#include "foundation/richtext/Rtfd.h"
#include "model/nodes/NodeText.h"
#include "model/web/HTMLText.h"
#include "model/web/URLFetch.h"
#include "platform/OperationQueue.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/model/web/LoopbackServer.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

using namespace std::chrono_literals;
using Page = test::LoopbackServer::Page;

class Fetching : public test::DocumentTest {
protected:
    Fetching() { note = Node::Create("Fetched", document->Root()); }

    // Fetches the address into the note and waits for the text or an error.
    void Fetch(std::string const& url) {
        // Counted first so that errors from an earlier fetch in the same test don't end this wait.
        // Text that is already there does end it at once, so a test must clear the note's text
        // before fetching again.
        std::size_t errors = owner->errors->Entries().size();
        note->Set("URL", url);
        document->FetchFromNetwork(note);
        test::PumpMainLoopUntil(
            [&] { return !note->GetString("Text").empty() || owner->errors->Entries().size() > errors; },
            10s);
    }

    // The split literal in /plain.txt keeps its "e" out of the hex escape before it, which would
    // otherwise take it as another digit.
    test::LoopbackServer server{{
        {"/page.html",
         {200, "text/html; charset=utf-8",
          "<!DOCTYPE html><html><head><title>Title</title><style>p{}</style></head>"
          "<body><p>Hello <b>world</b> &amp; more</p><p>Caf&#233;</p></body></html>"}},
        {"/plain.txt",
         {200, "text/plain; charset=utf-8",
          "Gr\xC3\xBC\xC3\x9F"
          "e"}},
        {"/binary", {200, "application/octet-stream", "\xFF\xFE\x01"}},
        {"/latin1.html", {200, "text/html; charset=ISO-8859-1", "<p>Caf\xE9</p>"}},
        {"/meta.html",
         {200, "text/html", "<html><head><meta charset=\"windows-1252\"></head><p>\x93Hi\x94</p></html>"}},
        {"/undeclared.html", {200, "text/html", "<p>Cr\xE8me</p>"}},
        {"/slow", {200, "text/plain", "late", 1500ms}},
    }};
    Node* note;
};

TEST_F(Fetching, AnHTMLPageSetsThePagesTextWithItsRichForm) {
    Fetch(server.URL("/page.html"));
    // The title and the style sheet leave no text, the two paragraphs are joined by one newline,
    // and &#233; becomes the two UTF-8 bytes C3 A9.
    EXPECT_EQ(note->GetString("Text"), "Hello world & more\nCaf\xC3\xA9");
    auto rich = platform::ReadRtfd(NodeText(note).GetRTFD());
    ASSERT_TRUE(rich.has_value());
    EXPECT_EQ(rich->Text(), note->GetString("Text"));
    EXPECT_TRUE(rich->AttributesAt(rich->Text().find("world")).bold);
    EXPECT_FALSE(rich->AttributesAt(0).bold);
    EXPECT_FALSE(note->GetDate("LastFetched").IsNever());
    EXPECT_TRUE(owner->errors->Entries().empty());
}

// A page in another character set is read in it, so the note's text stays UTF-8.
TEST_F(Fetching, AnHTMLPageIsReadInItsCharacterSet) {
    struct Case {
        char const* path;
        char const* text;
    };
    // The three rows find the character set in the header, in the meta tag, and nowhere. In the
    // second, windows-1252 byte 93 becomes U+201C, the bytes E2 80 9C. In the third, a lone E8 is
    // not valid UTF-8 and is still read as è.
    for (Case const& row :
         {Case{"/latin1.html", "Caf\xC3\xA9"}, Case{"/meta.html", "\xE2\x80\x9CHi\xE2\x80\x9D"},
          Case{"/undeclared.html", "Cr\xC3\xA8me"}}) {
        note->Set("Text", "");
        Fetch(server.URL(row.path));
        EXPECT_EQ(note->GetString("Text"), row.text) << row.path;
    }
}

TEST_F(Fetching, AUTF8TextPageSetsPlainText) {
    Fetch(server.URL("/plain.txt"));
    EXPECT_EQ(note->GetString("Text"),
              "Gr\xC3\xBC\xC3\x9F"
              "e");
}

TEST_F(Fetching, AnAnswerThatIsNeitherLeavesTheTextAlone) {
    // With text already in the note, Fetch would return before the answer came, so this test waits
    // by hand.
    note->Set("Text", "kept");
    note->Set("URL", server.URL("/binary"));
    document->FetchFromNetwork(note);
    document->NetworkQueue().WaitUntilAllFinished();
    // The condition is never true, so this pumps for the full 100 ms and gives a late change time
    // to show up before the checks.
    test::PumpMainLoopUntil([] { return false; }, 100ms);
    EXPECT_EQ(note->GetString("Text"), "kept");
    EXPECT_TRUE(owner->errors->Entries().empty());
}

TEST_F(Fetching, AFileAddressIsRefused) {
    Fetch("file:///etc/hostname");
    ASSERT_EQ(owner->errors->Entries().size(), 1u);
    EXPECT_EQ(owner->errors->Entries()[0].note, note);
    EXPECT_EQ(owner->errors->Entries()[0].url, "file:///etc/hostname");
    EXPECT_EQ(note->GetString("Text"), "");
}

TEST_F(Fetching, MissingPagesAndSlowServersRecordAnError) {
    // The server's 404 carries a body, "not here", which must not end up in the note: the last
    // check finds the text still empty.
    Fetch(server.URL("/missing"));
    EXPECT_EQ(owner->errors->Entries().size(), 1u);

    // The page is held for 1500 ms, so finishing within 1200 ms shows that the 0.3 second timeout
    // ended the fetch and not the server's answer.
    document->SetFetchTimeout(0.3);
    auto started = std::chrono::steady_clock::now();
    Fetch(server.URL("/slow"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1200ms);
    EXPECT_EQ(owner->errors->Entries().size(), 2u);
    EXPECT_EQ(note->GetString("Text"), "");
}

TEST_F(Fetching, ANoteWithNeitherAddressNorCommandIsNotFetched) {
    // Called directly because neither text nor an error is due, and Fetch would pump for its whole
    // ten seconds.
    document->FetchFromNetwork(note);
    EXPECT_TRUE(note->GetDate("LastFetched").IsNever());
}

TEST_F(Fetching, AnUntrustedDocumentFetchesNothing) {
    document->SetTrusted(false);
    note->Set("URL", server.URL("/page.html"));
    document->FetchFromNetwork(note);
    document->NetworkQueue().WaitUntilAllFinished();
    test::PumpMainLoopUntil([] { return false; }, 100ms);
    // A date still unset shows that the fetch was turned down, not merely that its answer was
    // dropped.
    EXPECT_TRUE(note->GetDate("LastFetched").IsNever());
    EXPECT_EQ(note->GetString("Text"), "");
}

TEST_F(Fetching, AnswersForANoteDeletedMeanwhileAreDropped) {
    note->Set("URL", server.URL("/page.html"));
    document->FetchFromNetwork(note);
    // The main loop has not been pumped since the fetch began, so the note is gone before the test
    // gives an answer any chance to be delivered.
    delete note;
    document->NetworkQueue().WaitUntilAllFinished();
    test::PumpMainLoopUntil([] { return false; }, 100ms);
    EXPECT_TRUE(owner->errors->Entries().empty());
}

TEST_F(Fetching, ADocumentClosedDuringAFetchDropsTheAnswer) {
    note->Set("URL", server.URL("/slow"));
    document->FetchFromNetwork(note);
    document.reset();  // waits for the running fetch; its answer finds no document
    test::PumpMainLoopUntil([] { return false; }, 100ms);
    EXPECT_TRUE(owner->errors->Entries().empty());
}

TEST_F(Fetching, ClosingADocumentEndsItsRunningFetchAtOnce) {
    test::StallingServer stalling;
    note->Set("URL", stalling.URL());
    document->FetchFromNetwork(note);
    // Waiting until the server holds the request makes sure the document closes in the middle of a
    // transfer, not before it has started.
    ASSERT_TRUE(stalling.Stalled().WaitFor(30s));
    document.reset();  // would wait for the held answer if the transfer were not aborted
    EXPECT_FALSE(stalling.Answered());
}

TEST(URLFetch, AnswersLargerThanTheLimitAreRefused) {
    test::LoopbackServer server{{{"/big", {200, "text/plain", std::string(5000, 'x')}}}};
    // The same 5000-byte body passes a limit of 10000 and fails one of 1000, so only the limit can
    // be the cause.
    EXPECT_TRUE(FetchURL(server.URL("/big"), 5, 10000).ok);
    FetchedPage page = FetchURL(server.URL("/big"), 5, 1000);
    EXPECT_FALSE(page.ok);
    EXPECT_FALSE(page.error.empty());
}

// Without a type the start of the body decides, leading spaces skipped; a declared text/plain wins
// even over a body that opens with an html tag.
TEST(HTMLText, PagesAreToldByTypeOrStart) {
    EXPECT_TRUE(LooksLikeHTML("", "  <!DOCTYPE HTML><html>"));
    EXPECT_FALSE(LooksLikeHTML("text/plain", "<html>"));
}

}  // namespace
}  // namespace weft
