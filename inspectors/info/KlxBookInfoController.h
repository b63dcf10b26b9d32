#pragma once

#include <memory>
#include <string>

#include "exchange/web/BookDelegates.h"
#include "inspectors/InspectorControls.h"
#include "inspectors/info/KlxInfoPanelController.h"
#include "model/nodes/NoteHandle.h"

namespace weft {

// The "book" panel: the note's ISBN in both forms, its Authors and Publisher filled from the
// book-data service at the machine's "BookDataServer" (with the "BookDataKey"), its cover from
// the "BookCoverServer", and four book sites to open. Every address is made from the ISBN-10;
// with a setting empty its request is not made. Main thread only.
class KlxBookInfoController : public KlxInfoPanelController, public BookReceiver {
public:
    // The cover's widget; it shows data that makes an image under its size limits and keeps
    // what it showed otherwise.
    class CoverView {
    public:
        virtual ~CoverView() = default;
        virtual void showCover(std::string const& data) = 0;
        virtual void clearCover() = 0;
    };
    // Opens a web address in the user's browser.
    class Browser {
    public:
        virtual ~Browser() = default;
        virtual void open(std::string const& url) = 0;
    };

    explicit KlxBookInfoController(InfoController& controller);
    ~KlxBookInfoController() override;

    void setCoverView(CoverView* view) { coverView_ = view; }
    void setBrowser(Browser* browser) { browser_ = browser; }

    // An empty ISBN empties the field; any other shows it and asks for the book and its cover.
    void update() override;
    bool isActive() const override { return !normalizedISBN().empty(); }
    void willBeRemoved() override;

    void notABook();
    void showISBN(std::string const& text);
    // The ISBN field's action: an undoable "Change ISBN".
    void changedISBN();

    std::string normalizedISBN() const;
    // Authors or Publisher is empty, and this ISBN of this note was not asked for yet: a reply
    // that leaves one empty asks no more while the panel shows the note.
    bool needsISBNLookup() const;
    std::string isbnURL() const;
    std::string coverURL() const;
    void lookupISBN();
    void lookupCover();
    // Fills Authors and Publisher from the reply, each only while empty, then updates.
    void showISBNInfo(std::string const& reply) override;
    void showBookCover(std::string const& data) override;

    std::string amazonURL() const;
    std::string goodreadsURL() const;
    std::string libraryThingURL() const;
    std::string worldCatURL() const;
    void visitAmazon() { visit(amazonURL()); }
    void visitGoodreads() { visit(goodreadsURL()); }
    void visitLibraryThing() { visit(libraryThingURL()); }
    void visitWorldCat() { visit(worldCatURL()); }

    TextControl isbnField;
    TextControl isbn10Field;
    TextControl isbn13Field;
    TextControl authorField;
    TextControl publisherField;

private:
    // The site's address from the setting naming its host; empty without an ISBN or a host.
    std::string siteURL(char const* setting, std::string const& path) const;
    void visit(std::string const& url) const;

    std::shared_ptr<ISBNDBDelegate> isbnDelegate_;
    std::shared_ptr<BookCoverDelegate> bookCoverDelegate_;
    CoverView* coverView_ = nullptr;
    Browser* browser_ = nullptr;
    NoteHandle askedNote_;
    std::string askedISBN_;
};

}  // namespace weft
