#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/files/AutosaveStore.h"
#include "app/menus/FileCommands.h"
#include "platform/MainClock.h"

namespace weft {

class FileDialogs;
class Keyring;
class KlxDocument;
class KlxWindowController;
class RecentFiles;

// The program's open documents and what the user does with their files: new and open,
// save, save as, revert, the question before edits would be lost when a document's last
// window closes (quitting closes every window), recent files, and autosave (an edited
// document with a file of its own is saved there once edits have stopped for a while; one
// without is kept in the autosave folder until saved or discarded, and recovered after a
// crash). The menu's file items reach it as its FileCommands. Main thread only.
class DocumentController : public FileCommands, public std::enable_shared_from_this<DocumentController> {
public:
    struct Services {
        std::shared_ptr<Keyring> keyring;
        std::shared_ptr<FileDialogs> dialogs;
        std::shared_ptr<RecentFiles> recent;
        AutosaveStore autosaves;
        // How long after the last edit a document is autosaved.
        std::chrono::milliseconds autosaveDelay = std::chrono::seconds(5);
        // Makes and shows the windows of a document the controller has taken.
        std::function<void(DocumentController& controller, KlxDocument& document)> showWindows;
    };

    static std::shared_ptr<DocumentController> Make(Services services);
    ~DocumentController() override;
    DocumentController(DocumentController const&) = delete;
    DocumentController& operator=(DocumentController const&) = delete;

    std::vector<std::shared_ptr<KlxDocument>> const& documents() const { return documents_; }
    // The files on the recent list, most recent first.
    std::vector<std::string> recentDocuments() const;

    void newDocument() override;
    // Reads the file on a reader thread, then shows it; a file already open is shown again.
    // A file that cannot be read opens nothing and its reader's message is shown. Done is told
    // with the document, or none.
    void openDocument(std::string const& path, std::function<void(std::shared_ptr<KlxDocument>)> done = {});
    // Opens what the user chooses.
    void openDocument() override;
    // Opens a new untitled document holding the file's notes; one that cannot be read opens
    // nothing and its reader's message is shown.
    void openCopy(std::string const& path);
    // Offers each document whose autosaved copy a program that ended without closing it left:
    // recovered, it reopens untitled and edited; discarded, its copy goes. Either way it is
    // offered once. Answers whether there were any.
    bool recoverAutosaved();

    // Saves where the document was read from, or asks where when it has no file it is written
    // back to. Done says whether it was saved.
    void save(KlxDocument& document, std::function<void(bool saved)> done = {});
    void saveAs(KlxDocument& document, std::function<void(bool saved)> done = {});
    // Reads the document's file again into new windows; on failure the document stays as it
    // was and the reader's message is shown.
    void revert(KlxDocument& document);
    // Writes the document's edits now: in place, or to its autosaved copy.
    void autosave(KlxDocument& document);

    // FileCommands.
    void saveDocument(KlxDocument& document) override { save(document); }
    void saveDocumentAs(KlxDocument& document) override { saveAs(document); }
    void revertDocumentToSaved(KlxDocument& document) override { revert(document); }
    // Closes the window once its document may close, when it is the document's last.
    void performClose(KlxWindowController& window) override;
    // Quitting: closes each document as closeDocument does, one after the other; stops at the
    // first the user keeps open. Done says whether every document closed.
    void closeAllDocuments(std::function<void(bool all)> done) override;

    // The one way a document closes, whatever asked: canCloseDocument, then its windows close
    // all together without a further question and the document is let go. Done says whether
    // it closed.
    void closeDocument(KlxDocument& document, std::function<void(bool closed)> done);
    // Whether the document may close: the text its panes owe is stored first; then a document
    // with edits is saved in place when it has a file of its own, and else the user is asked.
    // It may close only when no edit came after its save.
    void canCloseDocument(KlxDocument& document, std::function<void(bool)> answer);

private:
    explicit DocumentController(Services services);

    std::weak_ptr<DocumentController> weak() { return weak_from_this(); }
    // The document becomes one of the program's: its hooks are set and its windows shown.
    void take(std::shared_ptr<KlxDocument> document);
    void forget(KlxDocument* document);
    // The open document of the file, or none.
    KlxDocument* documentOf(std::string const& path) const;
    // Whether the file is some document's, open or being read.
    bool isOpen(std::string const& path) const;
    // Closes the document's windows without asking.
    void closeWindows(KlxDocument& document);
    void discardCopy(KlxDocument& document);
    void askToSave(KlxDocument& document, std::function<void(bool)> answer);
    // The save before closing: in place without asking, in place again after an edit made
    // while it was written, or where the user chooses once asked.
    enum class CloseSave { InPlace, Again, AskWhere };
    void saveToClose(KlxDocument& document, CloseSave step, std::function<void(bool)> answer);
    void saveTo(KlxDocument& document, std::string const& path, std::function<void(bool)> done);
    void scheduleAutosave(KlxDocument& document);
    void cancelAutosave(KlxDocument& document);

    Services services_;
    std::shared_ptr<platform::MainClock> clock_;
    std::vector<std::shared_ptr<KlxDocument>> documents_;
    // The files being read, with whoever waits for each.
    std::map<std::string, std::vector<std::function<void(std::shared_ptr<KlxDocument>)>>> reading_;
    // The pending autosave of each document that has one.
    std::map<KlxDocument*, platform::MainClock::Timer> timers_;
    // Documents whose autosave failed and was reported, until one succeeds.
    std::set<KlxDocument*> failing_;
};

}  // namespace weft
