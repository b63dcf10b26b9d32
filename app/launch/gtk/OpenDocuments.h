#pragma once

#include <giomm/file.h>
#include <glibmm/refptr.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/urls/KlxAppleScriptManager.h"

namespace Gtk {
class Application;
}  // namespace Gtk

namespace weft {

class DocumentController;
class DocumentTrust;
class KlxDocument;
class OpenURLDocuments;

// The documents the program has open, through its document controller: each is shown in its
// windows, trusted as its recorded file is, and let go once its last window has gone. Main
// thread only.
class OpenDocuments {
public:
    // The confirmation asks before a link from outside opens a file.
    OpenDocuments(Glib::RefPtr<Gtk::Application> application, std::shared_ptr<DocumentTrust> trust,
                  std::unique_ptr<OpenConfirmation> confirmation);
    ~OpenDocuments();
    OpenDocuments(OpenDocuments const&) = delete;
    OpenDocuments& operator=(OpenDocuments const&) = delete;

    void openUntitled();
    // Reads the file while the main loop runs; one that cannot be read opens nothing and
    // shows the reader's message.
    void open(std::string path);
    // The files the program is asked to open: a link of the program's own schemes goes to its
    // URL handler, which logs its reply; any other file opens.
    void openFiles(std::vector<Glib::RefPtr<Gio::File>> const& files);
    // Opens a new untitled document holding the file's content.
    void openCopy(std::string const& path);
    // Offers, once, what a run that ended without closing its documents left, as soon as the
    // files being opened are open, so that those come first.
    void recoverAfterLaunch();

    std::vector<std::shared_ptr<KlxDocument>> const& documents() const;
    // What the menu's file items run through.
    DocumentController& files() const { return *files_; }
    // Told of each document once its windows show, as the menu bar needs.
    void setShownHandler(std::function<void(std::shared_ptr<KlxDocument> const&)> shown) {
        shown_ = std::move(shown);
    }

private:
    // The files the launch is reading, and whether what a crashed run left is yet to be
    // offered; shared with the reads, which may end after the open documents.
    struct Launch {
        int opening = 0;
        enum class Recovery { kNotAsked, kDue, kDone } recovery = Recovery::kNotAsked;
    };
    static void RecoverWhenOpened(Launch& launch, DocumentController* files);

    Glib::RefPtr<Gtk::Application> application_;
    std::shared_ptr<DocumentTrust> trust_;
    std::function<void(std::shared_ptr<KlxDocument> const&)> shown_;
    std::shared_ptr<DocumentController> files_;
    std::unique_ptr<OpenConfirmation> confirmation_;
    std::unique_ptr<OpenURLDocuments> urlDocuments_;
    KlxAppleScriptManager urls_;
    std::shared_ptr<Launch> launch_ = std::make_shared<Launch>();
};

}  // namespace weft
