/*
 * Shows a note's ISBN in its forms with authors, publisher and cover, and fills in missing authors
 * and publisher from a book data server. update shows what the note holds and then starts both
 * lookups through the delegates; showISBNInfo and showBookCover take the results. showISBNInfo
 * stores what it read and calls update again, so the note and ISBN last asked about are kept to
 * stop the same request from repeating. The links to book sites share the normalized ISBN and the
 * server settings.
 */
#include "inspectors/info/KlxBookInfoController.h"

#include "actions/undo/UndoableAttributeBundle.h"
#include "exchange/web/BookData.h"
#include "formats/settings/Prefs.h"
#include "foundation/data/ISBN.h"
#include "model/collections/NodeVector.h"
#include "model/document/Hypertext.h"
#include "model/nodes/NodeFacade.h"
#include "platform/Log.h"

namespace weft {

namespace {

std::string Setting(char const* key) {
    // Slashes at the end are dropped, however many, because the paths appended later begin with
    // one of their own.
    std::string value = Prefs::Get().GetString(key);
    while (!value.empty() && value.back() == '/') value.pop_back();
    return value;
}

}  // namespace

KlxBookInfoController::KlxBookInfoController(InfoController& controller)
    : KlxInfoPanelController(controller),
      isbnDelegate_(std::make_shared<ISBNDBDelegate>(this)),
      bookCoverDelegate_(std::make_shared<BookCoverDelegate>(this)) {}

KlxBookInfoController::~KlxBookInfoController() {
    // The delegates are shared objects that may outlive the panel, so both are told before it
    // goes.
    isbnDelegate_->controllerIsClosing();
    bookCoverDelegate_->controllerIsClosing();
}

void KlxBookInfoController::willBeRemoved() {
    isbnDelegate_->controllerIsClosing();
    bookCoverDelegate_->controllerIsClosing();
    // Shown again, the panel asks afresh, with delegates of its own.
    isbnDelegate_ = std::make_shared<ISBNDBDelegate>(this);
    bookCoverDelegate_ = std::make_shared<BookCoverDelegate>(this);
    // Without this needsISBNLookup would recognize the same note and ISBN, and a panel shown again
    // would send no request.
    askedNote_ = NoteHandle();
    askedISBN_.clear();
}

void KlxBookInfoController::update() {
    Node* note = node();
    if (note == nullptr) return;
    std::string isbn = NodeFacade(note).GetString("ISBN");
    // A note without an ISBN clears the fields and the cover, so nothing of the book shown before
    // remains, and starts no lookup.
    if (isbn.empty()) {
        notABook();
        return;
    }
    showISBN(isbn);
    lookupISBN();
    lookupCover();
}

void KlxBookInfoController::notABook() {
    isbnField.text.clear();
    isbn10Field.text.clear();
    isbn13Field.text.clear();
    authorField.text.clear();
    publisherField.text.clear();
    if (coverView_ != nullptr) coverView_->clearCover();
    refreshView();
}

void KlxBookInfoController::showISBN(std::string const& text) {
    NodeFacade facade(node());
    ISBN isbn(text);
    isbnField.text = text;
    isbn10Field.text = isbn.Isbn10();
    isbn13Field.text = isbn.Isbn13();
    authorField.text = facade.GetString("Authors");
    publisherField.text = facade.GetString("Publisher");
    refreshView();
}

void KlxBookInfoController::changedISBN() {
    Node* note = node();
    if (note == nullptr) return;
    // Undo is prepared while the note still has its old ISBN; after the write the old value would
    // be gone.
    UndoableAttribute::UndoFor(NodeVector{note}, undoManager(), "ISBN", "Change ISBN");
    NodeFacade(note).Set("ISBN", isbnField.text);
    update();
}

std::string KlxBookInfoController::normalizedISBN() const {
    Node* note = node();
    // Lookups and links use the ten-digit form. When it is empty the URLs built here are empty
    // too, and visit opens nothing.
    return note != nullptr ? ISBN(NodeFacade(note).GetString("ISBN")).Isbn10() : std::string();
}

bool KlxBookInfoController::needsISBNLookup() const {
    Node* note = node();
    std::string isbn = normalizedISBN();
    if (isbn.empty()) return false;
    NodeFacade facade(note);
    // One missing value is enough to ask: a note with Authors but no Publisher is still looked up.
    if (!facade.GetString("Authors").empty() && !facade.GetString("Publisher").empty()) return false;
    return !(askedNote_.Get() == note && askedISBN_ == isbn);
}

std::string KlxBookInfoController::isbnURL() const {
    std::string server = Setting("BookDataServer");
    std::string key = Setting("BookDataKey");
    std::string isbn = normalizedISBN();
    // The server, the key and the ISBN are all required. Server S, key K and ISBN 0123456789 give
    // S/api/v2/xml/K/book/0123456789.
    if (server.empty() || key.empty() || isbn.empty()) return {};
    return server + "/api/v2/xml/" + key + "/book/" + isbn;
}

std::string KlxBookInfoController::coverURL() const {
    std::string server = Setting("BookCoverServer");
    std::string isbn = normalizedISBN();
    if (server.empty() || isbn.empty()) return {};
    return server + "/images/P/" + isbn + ".01.LZZZZZZZ.jpg";
}

void KlxBookInfoController::lookupISBN() {
    Hypertext* document = hypertext();
    if (document == nullptr || !needsISBNLookup()) return;
    // Recorded before the request starts, because the reply leads back here through update and
    // must find the question already asked.
    askedNote_ = NoteHandle(node());
    askedISBN_ = normalizedISBN();
    isbnDelegate_->start(*document, isbnURL());
}

void KlxBookInfoController::lookupCover() {
    if (Hypertext* document = hypertext()) bookCoverDelegate_->start(*document, coverURL());
}

void KlxBookInfoController::showISBNInfo(std::string const& reply) {
    Node* note = node();
    if (note == nullptr) return;
    BookData book = BookData::Read(reply);
    NodeFacade facade(note);
    // Only empty attributes are filled, so what the user entered stays: if Authors is set and the
    // reply has both values, just Publisher is written.
    if (book.authors && facade.GetString("Authors").empty()) {
        facade.Set("Authors", *book.authors);
        platform::Log(platform::LogLevel::Info, "Authors: " + *book.authors);
    }
    if (book.publisher && facade.GetString("Publisher").empty()) facade.Set("Publisher", *book.publisher);
    // Shows the new values. If the reply lacked one, the recorded note and ISBN keep this from
    // asking again.
    update();
}

void KlxBookInfoController::showBookCover(std::string const& data) {
    if (coverView_ != nullptr) coverView_->showCover(data);
}

std::string KlxBookInfoController::siteURL(char const* setting, std::string const& path) const {
    std::string server = Setting(setting);
    // The callers build their paths before the ISBN is checked; a path made with an empty one is
    // discarded here.
    if (server.empty() || normalizedISBN().empty()) return {};
    return server + path;
}

std::string KlxBookInfoController::amazonURL() const {
    std::string isbn = normalizedISBN();
    return siteURL("AmazonServer",
                   "/gp/product/" + isbn +
                       "/ref=as_li_qf_sp_asin_il_tl?ie=UTF8&camp=1789&creative=9325&creativeASIN=" + isbn +
                       "&linkCode=as2&tag=" + Setting("AmazonAssociateTag"));
}

std::string KlxBookInfoController::goodreadsURL() const {
    return siteURL("GoodreadsServer", "/book/isbn/" + normalizedISBN());
}

std::string KlxBookInfoController::libraryThingURL() const {
    return siteURL("LibraryThingServer", "/isbn/" + normalizedISBN());
}

std::string KlxBookInfoController::worldCatURL() const {
    return siteURL("WorldCatServer", "/isbn/" + normalizedISBN());
}

void KlxBookInfoController::visit(std::string const& url) const {
    if (!url.empty() && browser_ != nullptr) browser_->open(url);
}

}  // namespace weft
