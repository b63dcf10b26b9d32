#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/background/BackgroundWork.h"
#include "app/document/KlxReadError.h"
#include "app/windows/KlxDocumentWindows.h"
#include "inspectors/StampMenuValet.h"
#include "app/windows/KlxViewManager.h"
#include "app/windows/WindowDocument.h"
#include "controllers/commands/DocumentExports.h"
#include "formats/document/VeskaRequests.h"
#include "model/document/DocumentObject.h"
#include "textpane/TextWindowRegistry.h"

namespace weft {

class Keyring;
class ExportPanels;
class KlxErrorViewController;
class RecyclingPool;
class SimplenoteStatus;
class Veska;
class VeskaReader;

namespace platform {
class AttributedString;
class UndoManager;
}

// The kinds of file a document is read as and written as.
inline constexpr std::string_view kKelpforgeDocument = "Kelpforge document";
inline constexpr std::string_view kProgramDocument = "org.weftwander";
inline constexpr std::string_view kWeftwanderDocument = "Weftwander document";
inline constexpr std::string_view kScrivenerDocument = "Scrivener document";
inline constexpr std::string_view kOPMLDocument = "OPML";

// One open file: it owns the document's hypertext, reads it, saves it, keeps its edited state,
// its change listeners, its work queue and the undo manager its windows share. Its windows are
// kept by KlxDocumentWindows, which its window calls reach. Used on the main thread, except
// where a member says otherwise. Held by a shared pointer, since the hypertext holds it weakly.
class KlxDocument : public DocumentObject,
                    public WindowDocument,
                    public TextWindowRegistry,
                    public ExportingDocument,
                    public std::enable_shared_from_this<KlxDocument> {
public:
    // What a menu item of the document shows.
    struct MenuItemState {
        bool enabled = false;
        std::string title;
    };

    enum class SaveResult { Saved, NeedsName, Failed };
    // Save writes the document to its file; an autosave elsewhere writes a copy of it and
    // leaves its file and its edited state alone.
    enum class SaveOperation { Save, AutosaveElsewhere };

    static std::shared_ptr<KlxDocument> Make(std::shared_ptr<Keyring> keyring);
    ~KlxDocument() override;
    KlxDocument(KlxDocument const&) = delete;
    KlxDocument& operator=(KlxDocument const&) = delete;

    // A new document's hypertext, when it has none yet.
    void initializeHypertext();
    // Asks, on the document's network queue, for the newest version of the program; the version
    // last seen is raised to it. Run when a document is opened.
    void updateLatestVersion();

    // Reads the file as the kind. An OPML outline or a project package (a folder, or the project
    // file inside it) becomes a new untitled document. A failed read leaves the document as it
    // was and gives the reader's message.
    bool readFromURL(std::string const& path, std::string_view kind, KlxReadError* error);
    bool readFromData(std::string_view bytes, std::string_view kind, KlxReadError* error);
    // Reads the file on a thread of its own while the main loop runs; done is told on the main
    // thread with the document, installed and named, or with none and the reader's message.
    static void OpenInBackground(std::string path, std::string kind, std::shared_ptr<Keyring> keyring,
                                 std::function<void(std::shared_ptr<KlxDocument>, KlxReadError)> done);
    // Starts reading a file the program was started on while the toolkit starts; the first
    // OpenInBackground of that file, as the same kind, takes this read instead of reading it again.
    // Main thread.
    static void ReadAhead(std::string const& path, std::shared_ptr<Keyring> keyring);
    // Waits for the reads ahead that nothing took and lets their documents go; at the end of
    // the program, on the main thread.
    static void DropReadsAhead();
    // As OpenInBackground, for the autosaved copy of a document that was never saved where the
    // user chose: it arrives untitled and edited, keeping the copy as its autosaved contents.
    static void RecoverInBackground(std::string copy, std::shared_ptr<Keyring> keyring,
                                    std::function<void(std::shared_ptr<KlxDocument>, KlxReadError)> done);
    // Whether bytes of the program's own kind hold the XML format rather than the legacy one.
    static bool couldBeXML(std::string_view bytes);
    // The kind a file is read as, by its extension.
    static std::string_view typeForContentsOfURL(std::string const& path);
    // Whether the kind is another program's, read into a new untitled document.
    static bool isImported(std::string_view kind);

    // Saves where the document was read from. A document without a file, or one read from a
    // legacy file, needs a new name: it is saved as XML only through saveAs.
    SaveResult save(KlxReadError* error);
    // Writes the document as XML at the path, which becomes its file. On failure the file
    // there is left as it was.
    bool saveAs(std::string const& path, KlxReadError* error);
    // As saveAs, with the text made and written on the save queue, one save at a time; done is
    // told on the main thread. An edit made meanwhile is in the file or keeps the document
    // edited.
    void saveInBackground(std::string path, std::function<void(bool saved, KlxReadError error)> done,
                          SaveOperation operation = SaveOperation::Save);
    // The document as XML text.
    std::string dataOfType() const;

    Hypertext* getHypertext() const;
    void setHypertext(std::unique_ptr<Veska> hypertext);

    std::string const& docname() const { return docname_; }
    std::string const& fileURL() const { return path_; }
    // Whether Save must first ask where: the document has no file, or its file is one it is
    // never written back to (a legacy file).
    bool needsNewName() const { return path_.empty() || needsNewName_; }
    // The autosaved copy of a document without a file of its own, or empty.
    std::string const& autosavedContentsFileURL() const { return autosaved_; }
    // The name the file shows: the set one, else the file's name without its extension.
    std::string displayName() const;
    void setDisplayName(std::string name);
    void updateDocumentName();

    // The number of windows to open: those the file recorded, at least one.
    int windowCount() const;

    // The window's edited mark follows the document's modified state; the handler is told on
    // the main thread whenever that state turns.
    void setEditedMarkHandler(std::function<void(bool)> handler);
    // Told on the main thread after edits, once per turn of the main loop however many came,
    // so autosaving can wait until they stop.
    void setAutosaveHandler(std::function<void()> handler);
    // Asked before one of the document's windows closes; the answer says whether it may.
    using CloseGuard = std::function<void(KlxWindowController& controller, std::function<void(bool)> answer)>;
    void setCloseGuard(CloseGuard guard);
    // Without a guard every window may close.
    void shouldCloseWindowController(KlxWindowController& controller,
                                     std::function<void(bool)> answer) override;

    bool isDocumentEdited() const;
    bool hasUnautosavedChanges() const;
    // Has every text pane and text window of the document store the text typed into it and
    // not yet written back, so that a save or the question before closing sees it.
    void storeOwedEdits();
    // Removes the autosaved copy, once any write of it already under way has ended.
    void discardAutosavedCopy();
    bool hasView(Changeable const* view) const;
    std::shared_ptr<platform::UndoManager> undoManager() const override { return undoManager_; }
    std::shared_ptr<RecyclingPool> recyclingPool() const override { return recyclingPool_; }

    // One window controller, made by the maker, for each recorded window, at least one; each
    // shows the root's children unless its recorded tabs say otherwise. The windows are not
    // shown.
    void makeWindowControllers(KlxViewManager::WindowMaker windows);
    void showWindows();
    std::vector<std::shared_ptr<KlxWindowController>> const& windowControllers() const {
        return windows_.controllers();
    }
    KlxWindowController* windowController() const { return windows_.main(); }
    KlxWindowController* chooseWindowControllerAfterClosing(KlxWindowController const* controller) const {
        return windows_.chooseAfterClosing(controller);
    }
    // Opens another window on the view state and shows it; nothing before the document's
    // windows are made.
    void newWindowFor(ViewState const& state) override;
    using WindowShower = KlxDocumentWindows::WindowShower;
    void setWindowShower(WindowShower shower) { windows_.setWindowShower(std::move(shower)); }
    using TextWindowBinder = KlxDocumentWindows::TextWindowBinder;
    void setTextWindowBinder(TextWindowBinder binder) { windows_.setTextWindowBinder(std::move(binder)); }
    // How many documents the program has open, this one included; without it, one.
    void setOpenDocumentCount(std::function<std::size_t()> count) { openDocuments_ = std::move(count); }
    // Whether this is the program's last open document.
    bool noDocumentsAreOpen() const;
    // Makes the document's further windows and keeps its settings window; none before its
    // windows are made.
    KlxViewManager* viewManager() const { return windows_.viewManager(); }
    // Told on the main thread, later, once the document's last window has gone.
    void setLastWindowHandler(std::function<void()> handler);

    // The state of a menu item whose command the document answers.
    MenuItemState validateMenuItem(std::string_view action, std::string title) const;

    // DocumentObject
    std::vector<std::shared_ptr<Changeable>> Changeables() const override;
    bool Closing() const override { return closing_; }
    void WillDelete(Node* note) override;
    void SetModified(bool modified) override;
    void UpdateChangeCount() override;
    platform::WorkQueue* WorkQueue() const override;
    ErrorList* Errors() const override;
    void AddView(std::shared_ptr<Changeable> view) override;
    void RemoveView(Changeable* view) override;
    void CancelEditing() override;
    void UpdateAgent(Node* note) override { work_->updateAgent(note); }
    void UpdateRule(Node* note) override { work_->updateRule(note); }
    void SuspendAgents() override { work_->suspendAgents(); }
    void ResumeAgents() override { work_->resumeAgents(); }
    void WillWrite() override { work_->willWrite(); }
    void DidWrite() override { work_->didWrite(); }
    void DoNode(Node* note) override { work_->doNode(note); }
    // Rebuilds the Stamps menu, on the main thread.
    void StampsHaveChanged() override;
    void AddUtilityWindow(Node* note, UtilityWindow* window) override;
    void RemoveUtilityWindow(Node* note, UtilityWindow* window) override;

    // The document's text windows and the windows kept open for its notes.
    KlxDocumentWindowValet const& windowValet() const { return windows_.valet(); }
    // TextWindowRegistry
    void AddTextWindow(std::shared_ptr<KlxTextWindowController> controller) override;
    void RemoveTextWindow(KlxTextWindowController* controller) override;
    // CommandSupply: opens through the current window's record of the note.
    SPoint openTextWindow(Node* note, SPoint const& cascadeFrom) override;
    // CommandSupply: the pop-over panels of the document's views, made on first use by the
    // maker the program installs; none without one.
    MapPanels* panels() const override;
    using PanelsMaker = std::function<std::unique_ptr<MapPanels>(std::weak_ptr<platform::UndoManager>)>;
    static void InstallPanels(PanelsMaker maker);
    // CommandSupply: the document's exports and its built-in template notes.
    ExportingDocument* exportingDocument() const override { return const_cast<KlxDocument*>(this); }
    std::unique_ptr<TemplateMaker> builtInTemplates() const override;
    // Where exporters ask for folders, files and options; without any, every export is
    // cancelled at its first question.
    static void InstallExportPanels(std::shared_ptr<ExportPanels> panels);
    // Saves an attribute browser's table as RTF through those panels; the document holds the
    // exporter while they are up. Installed as the browsers' exporter with the panels.
    static void ExportBrowserTable(Hypertext* document, platform::AttributedString const& table);

    // ExportingDocument, and the document object's exporter
    std::shared_ptr<DocumentExporter> makeExporter(ExporterKind kind) override;
    void ExportWith(std::shared_ptr<DocumentExporter> exporter) override { exporter_ = std::move(exporter); }
    std::shared_ptr<DocumentExporter> exporter() const override { return exporter_; }
    bool canExport() const override { return exporter_ == nullptr || exporter_->HasBeenStopped(); }
    bool inspectorIsKey() const override;

    // The agents, rules, edicts, error checks and note service running behind the document.
    BackgroundWork& background() const { return *work_; }
    // Asked whether it may close, the document stops its dispatchers; when the user declines,
    // they start again.
    void willAskToClose() { work_->cancelDispatchers(); }
    void closeDeclined() { work_->setupDispatchers(); }

    // KlxDocumentInterface
    Hypertext* hypertext() const override { return getHypertext(); }
    WindowsRequest const& recordedWindows() const override { return requests_.windows; }
    bool requestedRuler() const override;
    // Escape stops a running export between notes.
    void cancelOperation() override;
    void willExport(KlxProgressBarView* progress) override;
    KlxErrorViewController* errors() const override { return errors_.get(); }

    // WindowDocument
    void addWindowController(std::shared_ptr<KlxWindowController> controller) override;
    void setWindowController(KlxWindowController* controller) override;
    void windowDidLoad() override;
    // The notes' words a read left owed are taken in the background from then on.
    void windowHasDrawn() override;
    void closing(KlxWindowController* controller) override;
    // A window controller has gone; when it was the last, the document closes.
    void closed() override;
    void updateStampMenu(Hypertext* hypertext) override { stampValet_.update(hypertext); }
    // The note synchronisation status of the document the hypertext belongs to, if any.
    static std::shared_ptr<SimplenoteStatus> simplenoteStatusOf(Hypertext* hypertext);

private:
    explicit KlxDocument(std::shared_ptr<Keyring> keyring);
    // A window of the document has loaded: the inspector shows the document and hears of its
    // changes.
    void adoptInspector();
    // The inspector lets go of the hypertext before it goes.
    void letInspectorGo();
    // A file read into a hypertext not yet the document's.
    struct Parsed {
        std::unique_ptr<Veska> hypertext;
        VeskaRequests requests;
        bool legacy = false;
        // Read as XML: its agents get a first full update.
        bool xml = false;
        // Read from another program's outline or project.
        bool imported = false;
    };

    std::unique_ptr<Veska> NewHypertext() const;
    std::uint64_t editCount() const;
    // Clears the edited state unless an edit came after the count.
    void markSavedAt(std::uint64_t edits);
    // Tells the main loop of edits and of a turn of the edited state.
    void tellModified(bool modified);
    // Touch nothing of the document, so they may run on a reader thread.
    std::optional<Parsed> ParseFile(std::string const& path, std::string_view kind,
                                    KlxReadError* error) const;
    std::optional<Parsed> Parse(std::string_view bytes, std::string_view kind, KlxReadError* error) const;
    // A document of the XML kind, read from its file as it is parsed.
    std::optional<Parsed> ParseXMLFile(std::string const& path, KlxReadError* error) const;
    // Reads the XML format into the parsed hypertext, within its caller's batch of changes; false,
    // with the reader's message, when it fails.
    bool ReadXML(Parsed& parsed, KlxReadError* error, std::function<bool(VeskaReader&)> const& parse) const;
    // Installs what the parse makes, with no earlier work running and the agents held meanwhile.
    bool Read(std::function<std::optional<Parsed>()> const& parse);
    // Makes the read hypertext the document's, named after the file.
    void Install(Parsed parsed);
    // What the file records beside the notes: the windows the document has now and its recent
    // searches.
    VeskaRequests requestsNow() const;
    // The windows' tabs and sizes, their origins as read, the open text windows. A document
    // never shown keeps what it read.
    VeskaRequests windowsNow() const;
    struct Reading;
    // Reads the file on a thread of its own.
    static std::shared_ptr<Reading> StartReading(std::string path, std::string kind,
                                                 std::shared_ptr<Keyring> keyring);
    // On the main thread once the read has ended: the document is prepared for the read
    // hypertext, which is installed, and told to done.
    static void Take(std::shared_ptr<Reading> reading, std::function<void(KlxDocument&)> prepare,
                     std::function<void(std::shared_ptr<KlxDocument>, KlxReadError)> done);
    static std::vector<std::shared_ptr<Reading>>::iterator FindReadAhead(std::string const& path,
                                                                        std::string_view kind);
    // The read ahead of the file as the kind, no longer kept for another; or none.
    static std::shared_ptr<Reading> TakeReadAhead(std::string const& path, std::string_view kind);
    // Main thread only.
    static std::vector<std::shared_ptr<Reading>>& ReadsAhead();

    std::shared_ptr<Keyring> keyring_;
    // Shared with a background save while it writes.
    std::shared_ptr<Veska> hypertext_;
    mutable std::mutex viewsLock_;
    std::vector<std::shared_ptr<Changeable>> views_;
    std::string docname_;
    std::string path_;
    std::string displayName_;
    std::shared_ptr<BackgroundWork> work_;
    std::unique_ptr<platform::WorkQueue> saveQueue_;
    std::atomic<bool> closing_{false};
    // A window of the document has drawn: a hypertext read since takes its words at once.
    bool drawn_ = false;
    // Guards the edited state and the count of edits together; any thread.
    mutable std::mutex modifiedLock_;
    std::atomic<bool> modified_{false};
    // Counts the model's reports of change, so a save knows whether edits came after its text.
    std::uint64_t edits_ = 0;
    // The state last handed to the window's edited mark.
    std::atomic<bool> markShown_{false};
    std::function<void(bool)> editedMark_;
    // Whether a word of edits is already on its way to the main thread.
    std::atomic<bool> editsToTell_{false};
    std::function<void()> autosaveHandler_;
    CloseGuard closeGuard_;
    // The edit count the last autosaved copy holds.
    std::uint64_t autosavedEdits_ = 0;
    std::string autosaved_;
    // Read from a legacy file, or as the program's own kind: never written back there.
    bool needsNewName_ = false;
    VeskaRequests requests_;
    std::shared_ptr<KlxErrorViewController> errors_;
    std::shared_ptr<platform::UndoManager> undoManager_;
    std::shared_ptr<RecyclingPool> recyclingPool_;
    mutable std::unique_ptr<MapPanels> panels_;
    std::shared_ptr<DocumentExporter> exporter_;
    KlxDocumentWindows windows_;
    std::function<void()> lastWindowGone_;
    std::function<std::size_t()> openDocuments_;
    StampMenuValet stampValet_;
};

}  // namespace weft
