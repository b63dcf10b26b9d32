#pragma once

#include <glibmm/refptr.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Gtk {
class Application;
}  // namespace Gtk

namespace weft {

class DocumentController;
class DocumentTrust;
class KlxDocument;

// The documents the program has open, through its document controller: each is shown in its
// windows, trusted as its recorded file is, and let go once its last window has gone. Main
// thread only.
class OpenDocuments {
public:
    OpenDocuments(Glib::RefPtr<Gtk::Application> application, std::shared_ptr<DocumentTrust> trust);
    ~OpenDocuments();
    OpenDocuments(OpenDocuments const&) = delete;
    OpenDocuments& operator=(OpenDocuments const&) = delete;

    void openUntitled();
    // Reads the file while the main loop runs; one that cannot be read opens nothing and
    // shows the reader's message.
    void open(std::string path);
    // Opens a new untitled document holding the file's content.
    void openCopy(std::string const& path);

    std::vector<std::shared_ptr<KlxDocument>> const& documents() const;
    // What the menu's file items run through.
    DocumentController& files() const { return *files_; }
    // Told of each document once its windows show, as the menu bar needs.
    void setShownHandler(std::function<void(std::shared_ptr<KlxDocument> const&)> shown) {
        shown_ = std::move(shown);
    }

private:
    Glib::RefPtr<Gtk::Application> application_;
    std::shared_ptr<DocumentTrust> trust_;
    std::function<void(std::shared_ptr<KlxDocument> const&)> shown_;
    std::shared_ptr<DocumentController> files_;
};

}  // namespace weft
