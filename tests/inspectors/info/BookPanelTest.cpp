/*
 * Tests the book panel against a loopback web server that plays both the book data service and the
 * cover service. The fixture points the preferences at that server, and Show() puts an ISBN on the
 * note and opens the panel with a fake cover view and browser. Requests run on the document's
 * network queue and their replies reach the note and the fields by way of the main thread, so
 * tests call Settle() before they check. The server's request log shows what was asked for, and
 * the fake records covers and opened pages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "exchange/web/KlxInternet.h"
#include "inspectors/info/KlxBookInfoController.h"
#include "platform/OperationQueue.h"
#include "tests/inspectors/info/InfoFixture.h"
#include "tests/model/web/LoopbackServer.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

using namespace std::chrono_literals;
using Page = test::LoopbackServer::Page;

// The path holds the key and the ten-character ISBN, so it must change together with the key set
// in the fixture and the ISBNs used in the tests.
constexpr char kDataPath[] = "/api/v2/xml/KEY123AB/book/0306406152";
constexpr char kCoverPath[] = "/images/P/0306406152.01.LZZZZZZZ.jpg";

std::string Reply(std::string const& inner) {
    return "<isbndb><data>" + inner + "</data></isbndb>";
}

// Stands in for both the cover view and the browser. Clearing drops the earlier covers, so the
// list holds only what was shown since the last clear.
class FakeCover : public KlxBookInfoController::CoverView, public KlxBookInfoController::Browser {
public:
    void showCover(std::string const& data) override { covers.push_back(data); }
    void clearCover() override { covers.clear(); }
    void open(std::string const& url) override { opened.push_back(url); }
    std::vector<std::string> covers;
    std::vector<std::string> opened;
};

class BookPanel : public test::InfoTest {
protected:
    // The server member is initialised before this body runs, so its URLs are ready to be stored.
    BookPanel() {
        KlxInternet::AllowLoopbackHttp(true);
        Prefs::Get().SetString("BookDataServer", server.URL("/"));
        Prefs::Get().SetString("BookDataKey", "KEY123AB");
        Prefs::Get().SetString("BookCoverServer", server.URL(""));
    }
    // Preferences and the loopback switch are shared by the whole process, so they are reset here
    // for later tests. The associate tag is cleared too, though only one test sets it.
    ~BookPanel() override {
        for (char const* key : {"BookDataServer", "BookDataKey", "BookCoverServer", "AmazonAssociateTag"})
            Prefs::Get().SetString(key, "");
        KlxInternet::AllowLoopbackHttp(false);
    }

    // The panel showing the note, with the fake cover and browser.
    KlxBookInfoController& Show(std::string const& isbn) {
        note->Set("ISBN", isbn);
        KlxBookInfoController& book = Open(note).panels().bookInfoController();
        book.setCoverView(&fake);
        book.setBrowser(&fake);
        // Opening came before the fakes were set, so the panel is updated once more with them in
        // place.
        book.update();
        return book;
    }

    // Two rounds are needed: a reply handled on the main thread updates the panel, which may queue
    // another request. The condition is always false, so each pump runs for its full 50 ms.
    void Settle() {
        document->NetworkQueue().WaitUntilAllFinished();
        test::PumpMainLoopUntil([] { return false; }, 50ms);
        document->NetworkQueue().WaitUntilAllFinished();
        test::PumpMainLoopUntil([] { return false; }, 50ms);
    }

    std::vector<std::string> Asked() const {
        std::vector<std::string> paths;
        for (auto const& request : server.Requests()) paths.push_back(request.path);
        return paths;
    }

    // The data and the delay are declared before the server, whose handler reads them, so they
    // outlive it. They are read at each request, so a test must set them before Show() sends one.
    std::string data = Reply(
        "<author_data><name>Ann Author</name></author_data><publisher_name>Their Press</publisher_name>");
    std::chrono::milliseconds delay{0};
    test::LoopbackServer server{[this](test::LoopbackRequest const& request) {
        // Only the book data waits for the delay; covers are answered at once.
        if (request.path == kDataPath) return Page{200, "text/xml", data, delay};
        if (request.path == kCoverPath) return Page{200, "image/jpeg", "cover bytes"};
        return Page{404, "text/plain", "not here"};
    }};
    FakeCover fake;
};

TEST_F(BookPanel, AnEmptyISBNEmptiesTheFieldsAndAsksNothing) {
    KlxBookInfoController& book = Show("");
    // Text that doesn't come from the note shows that update() empties the field itself.
    book.isbnField.text = "left over";
    book.update();
    Settle();
    EXPECT_EQ(book.isbnField.text, "");
    EXPECT_FALSE(book.isActive());
    EXPECT_TRUE(Asked().empty());
}

TEST_F(BookPanel, AnISBNAsksForTheBookAndItsCoverByItsTenCharacterForm) {
    // Without hyphens this is 9780306406157. Dropping 978 and the last digit leaves 030640615,
    // whose weighted sum (10 down to 2) is 130; the next multiple of 11 is 132, so the new check
    // digit is 2.
    KlxBookInfoController& book = Show("978-0-306-40615-7");
    EXPECT_EQ(book.isbn10Field.text, "0306406152");
    EXPECT_EQ(book.isbn13Field.text, "9780306406157");
    EXPECT_TRUE(book.isActive());
    Settle();
    std::vector<std::string> asked = Asked();
    // The book and the cover may be asked for in either order, so the paths are sorted before they
    // are compared.
    std::sort(asked.begin(), asked.end());
    // The reply's own update asks for the cover once more, but not for the book.
    EXPECT_EQ(asked, (std::vector<std::string>{kDataPath, kCoverPath, kCoverPath}));
    EXPECT_EQ(note->GetString("Authors"), "Ann Author");
    EXPECT_EQ(note->GetString("Publisher"), "Their Press");
    EXPECT_EQ(book.authorField.text, "Ann Author");
    EXPECT_EQ(fake.covers.back(), "cover bytes");
}

TEST_F(BookPanel, AReplyFillsOnlyWhatIsEmpty) {
    // Set before the panel opens, so that the reply's "Their Press" meets a field that is already
    // filled.
    note->Set("Publisher", "Mine");
    KlxBookInfoController& book = Show("0306406152");
    Settle();
    EXPECT_EQ(note->GetString("Authors"), "Ann Author");
    EXPECT_EQ(note->GetString("Publisher"), "Mine");
    EXPECT_EQ(book.publisherField.text, "Mine");
}

TEST_F(BookPanel, AReplyThatLeavesAFieldEmptyAsksNoMore) {
    // No author is given, so Authors stays empty after the reply. That gap must not make the next
    // update() ask again.
    data = Reply("<publisher_name>Their Press</publisher_name>");
    KlxBookInfoController& book = Show("0306406152");
    Settle();
    book.update();
    Settle();
    std::vector<std::string> asked = Asked();
    // Only the book's path is counted, since an update may ask for the cover again.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), std::string(kDataPath)), 1);
    EXPECT_EQ(note->GetString("Publisher"), "Their Press");
    EXPECT_EQ(note->GetString("Authors"), "");
}

TEST_F(BookPanel, AReplyAfterThePanelClosedGoesNowhere) {
    // The delay keeps the reply on its way while the panel is removed; Settle() then waits until
    // it has come in, so a late write to the note would be seen.
    delay = 300ms;
    KlxBookInfoController& book = Show("0306406152");
    book.willBeRemoved();
    Settle();
    EXPECT_EQ(note->GetString("Authors"), "");
    EXPECT_TRUE(fake.covers.empty());
}

TEST_F(BookPanel, NothingIsAskedWithoutTheServicesOrTheirKey) {
    // Each request is stopped in its own way: the book's by a missing key, though its server is
    // still set, and the cover's by a missing server.
    Prefs::Get().SetString("BookDataKey", "");
    Prefs::Get().SetString("BookCoverServer", "");
    Show("0306406152");
    Settle();
    EXPECT_TRUE(Asked().empty());
}

TEST_F(BookPanel, EditingTheISBNIsOneUndoableChange) {
    KlxBookInfoController& book = Show("");
    book.isbnField.text = "0-306-40615-2";
    book.changedISBN();
    // The note keeps the ISBN as typed, hyphens included; only the two derived fields use the bare
    // digits.
    EXPECT_EQ(note->GetString("ISBN"), "0-306-40615-2");
    EXPECT_EQ(book.isbn13Field.text, "9780306406157");
    EXPECT_EQ(undo->UndoActionName(), "Change ISBN");
    undo->Undo();
    EXPECT_EQ(note->GetString("ISBN"), "");
    EXPECT_FALSE(undo->CanUndo());
    // The edit may have started requests, which are let finish before the fixture takes the server
    // down.
    Settle();
}

TEST_F(BookPanel, TheSitesOpenAtTheTenCharacterForm) {
    // The tag must be set before the visit, as it ends up in the link's last parameter.
    Prefs::Get().SetString("AmazonAssociateTag", "weft-20");
    KlxBookInfoController& book = Show("9780306406157");
    book.visitAmazon();
    book.visitGoodreads();
    book.visitLibraryThing();
    book.visitWorldCat();
    // The thirteen-digit ISBN on the note appears in every link as 0306406152, and the list also
    // fixes the order of the visits.
    EXPECT_EQ(
        fake.opened,
        (std::vector<std::string>{
            "https://www.amazon.com/gp/product/0306406152/ref=as_li_qf_sp_asin_il_tl?ie=UTF8&camp=1789"
            "&creative=9325&creativeASIN=0306406152&linkCode=as2&tag=weft-20",
            "https://www.goodreads.com/book/isbn/0306406152", "https://www.librarything.com/isbn/0306406152",
            "https://www.worldcat.org/isbn/0306406152"}));
    Settle();
}

}  // namespace
}  // namespace weft
