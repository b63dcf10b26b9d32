#pragma once

#include <giomm/application.h>
#include <glibmm/refptr.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Gtk {
class Application;
class MessageDialog;
}  // namespace Gtk

namespace weft {

class DocumentTrust;
class Keyring;
class KlxDocument;
struct KLxReadError;

// The documents the program has open, each shown in its windows and let go once its last
// window has gone. Main thread only.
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
    // Shows the document's windows and keeps it until its last window has gone.
    void show(std::shared_ptr<KlxDocument> document);

    std::vector<std::shared_ptr<KlxDocument>> const& documents() const { return documents_; }
    // Told of each document once its windows show, as the menu bar needs.
    void setShownHandler(std::function<void(std::shared_ptr<KlxDocument> const&)> shown) {
        shown_ = std::move(shown);
    }

private:
    void report(std::string const& path, KLxReadError const& error);

    Glib::RefPtr<Gtk::Application> application_;
    std::shared_ptr<DocumentTrust> trust_;
    std::shared_ptr<Keyring> keyring_;
    std::vector<std::shared_ptr<KlxDocument>> documents_;
    std::vector<std::shared_ptr<Gtk::MessageDialog>> dialogs_;
    std::function<void(std::shared_ptr<KlxDocument> const&)> shown_;
};

}  // namespace weft
