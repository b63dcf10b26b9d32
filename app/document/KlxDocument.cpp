/*
 * Reads, holds, saves and closes one document: its hypertext, background work, windows, views and
 * edited state. Reading parses into a separate Parsed value, and Install() replaces the hypertext
 * only when that succeeded. Background reads and saves do their heavy work on another thread and
 * finish through RunOnMain. SetModified() counts edits, and a background save clears the edited
 * state only if the count has not moved. closed() stops the work once no window controller is
 * left, and the destructor closes the work before it lets the hypertext go.
 */
#include "app/document/KlxDocument.h"

#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <climits>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "app/windows/KlxWindowController.h"
#include "browsers/KlxAttributeBrowserController.h"
#include "controllers/KlxMapCoordinator.h"
#include "controllers/RecyclingPool.h"
#include "controllers/commands/CommandPanels.h"
#include "exchange/readers/OPMLReader.h"
#include "exchange/readers/ScrivReader.h"
#include "exchange/web/NodeNetworkUpdate.h"
#include "formats/document/Veska.h"
#include "formats/document/VeskaReader.h"
#include "formats/document/VeskaWriter.h"
#include "formats/legacy/WFWFile.h"
#include "formats/settings/Prefs.h"
#include "foundation/files/FileReplacement.h"
#include "controllers/KlxProgressBarView.h"
#include "export/AttributeBrowserExporter.h"
#include "export/BuiltInTemplates.h"
#include "export/OutlineExporter.h"
#include "export/SingleNoteExporter.h"
#include "export/TextExporter.h"
#include "inspectors/InspectorController.h"
#include "model/changes/Changeable.h"
#include "model/changes/StChanges.h"
#include "model/document/HypertextFacade.h"
#include "model/document/HypertextSearch.h"
#include "model/errors/HypertextError.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"
#include "platform/MainHeap.h"
#include "platform/MainQueue.h"
#include "platform/UndoManager.h"
#include "platform/WorkQueue.h"
#include "textpane/KlxTextWindowController.h"
#include "views/controls/ChangeableWindow.h"
#include "views/errors/KlxErrorViewController.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"

namespace weft {

namespace {

// How far into the text, in UTF-16 units, the root element may start.
constexpr std::int32_t kMarkerReach = 1024;

// The file's name up to its first full stop.
std::string NameBeforeFirstStop(std::string const& path) {
    // "/notes/plan.v2.klx" gives "plan". Without a slash, npos + 1 wraps to 0 and the whole path
    // is the name; a trailing slash gives an empty name, which Install() does not use.
    std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.find('.'));
}

std::string NameBeforeLastStop(std::string const& name) {
    // "plan.v2.klx" gives "plan.v2"; a name without a full stop comes back whole, since substr()
    // takes npos as the rest of the string.
    return name.substr(0, name.rfind('.'));
}

}  // namespace

std::shared_ptr<KlxDocument> KlxDocument::Make(std::shared_ptr<Keyring> keyring) {
    // The document must have a shared_ptr owner from the start: setHypertext(), background saves
    // and the blocks posted to the main loop rely on weak_from_this().
    return std::shared_ptr<KlxDocument>(new KlxDocument(std::move(keyring)));
}

KlxDocument::KlxDocument(std::shared_ptr<Keyring> keyring)
    : keyring_(std::move(keyring)),
      work_(BackgroundWork::Make()),
      saveQueue_(std::make_unique<platform::WorkQueue>("org.weftwander.save")),
      errors_(std::make_shared<KlxErrorViewController>()),
      undoManager_(platform::UndoManager::Make()),
      recyclingPool_(std::make_shared<RecyclingPool>()) {}

KlxDocument::~KlxDocument() {
    closing_ = true;
    // Released without closing (the program quitting): no window may outlive the notes.
    windows_.releaseAll(platform::IsMainThread());
    letInspectorGo();
    if (hypertext_) hypertext_->HoldChanges(999);
    // Nothing queued runs against the hypertext once this returns.
    work_->close();
    // The model hands its document out for a moment to the threads that read it: a save's block
    // may be left holding the last of it, and a queue cannot end inside its own block.
    if (saveQueue_->IsCurrent())
        platform::RunOnMain([queue = std::shared_ptr<platform::WorkQueue>(std::move(saveQueue_))] {});
    // Where the queue was moved into the block above, this finds a null pointer and does nothing.
    saveQueue_.reset();
    {
        std::lock_guard lock(viewsLock_);
        views_.clear();
    }
    errors_.reset();
    // The pooled items are widgets: they go on the main thread.
    if (!platform::IsMainThread()) platform::RunOnMain([pool = std::move(recyclingPool_)] {});
    recyclingPool_.reset();
    if (hypertext_) hypertext_->SetDocument({});
    // On the main thread work_ and hypertext_ end as ordinary members. Elsewhere both move into
    // one block, whose explicit resets fix the order instead of leaving it to the destruction of
    // the captures.
    if (platform::IsMainThread()) return;
    // Views may still be told of the hypertext on the main thread: it goes after them. An edict
    // left holding the document last goes on with the hypertext: the edict queue ends first,
    // waiting for it, since a queue cannot end inside its own operation.
    platform::RunOnMain([work = std::move(work_), last = std::move(hypertext_)]() mutable {
        work.reset();
        last.reset();
    });
}

std::unique_ptr<Veska> KlxDocument::NewHypertext() const {
    auto hypertext = std::make_unique<Veska>(keyring_);
    // The aliasing constructor points at the list inside errors_ but shares ownership of the whole
    // controller, so the list survives errors_.reset() for as long as a copy of this pointer is
    // kept.
    hypertext->SetErrorList(std::shared_ptr<ErrorList>(errors_, &errors_->ErrorList()));
    return hypertext;
}

void KlxDocument::initializeHypertext() {
    // A document that has already been read keeps its hypertext.
    if (!hypertext_) setHypertext(NewHypertext());
}

Hypertext* KlxDocument::getHypertext() const {
    return hypertext_.get();
}

void KlxDocument::setHypertext(std::unique_ptr<Veska> hypertext) {
    if (hypertext.get() == hypertext_.get()) return;
    letInspectorGo();
    // A background save may still share the old hypertext, so replacing the pointer need not
    // destroy it; it is cut off from the document explicitly.
    if (hypertext_) hypertext_->SetDocument({});
    hypertext_ = std::move(hypertext);
    work_->setHypertext(hypertext_.get());
    if (hypertext_) hypertext_->SetDocument(weak_from_this());
}

std::string_view KlxDocument::typeForContentsOfURL(std::string const& path) {
    std::filesystem::path file(path);
    // A package named with its trailing separator is still the package.
    if (!file.has_filename()) file = file.parent_path();
    std::string const extension = file.extension().string();
    if (extension == ".klx" || extension == ".xml") return kKelpforgeDocument;
    if (extension == ".opml") return kOPMLDocument;
    // A file chooser opens files, not folders: a package's project file stands for its package.
    if (extension == ".scriv" || (extension == ".scrivx" && file.parent_path().extension() == ".scriv"))
        return kScrivenerDocument;
    // Extensions are compared case for case, so anything not matched above lands here, a name
    // without an extension included. Parse() then decides by the bytes whether to read XML or the
    // older format.
    return kWeftwanderDocument;
}

bool KlxDocument::isImported(std::string_view kind) {
    return kind == kScrivenerDocument || kind == kOPMLDocument;
}

bool KlxDocument::couldBeXML(std::string_view bytes) {
    if (bytes.empty()) return false;
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t length = 0;
    // The first pass has no buffer and only measures. For non-empty text ICU reports an overflow
    // and still sets the length in UTF-16 units, so that one error is expected; malformed UTF-8
    // gives another error and counts as not XML.
    u_strFromUTF8(nullptr, 0, &length, bytes.data(), static_cast<std::int32_t>(bytes.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    // ICU functions return at once when handed a failed status, so the expected overflow has to be
    // cleared before the real conversion.
    status = U_ZERO_ERROR;
    u_strFromUTF8(text.data(), length, nullptr, bytes.data(), static_cast<std::int32_t>(bytes.size()),
                  &status);
    // The buffer has no room for a terminating zero. ICU reports that as a warning, which
    // U_FAILURE does not count.
    if (U_FAILURE(status)) return false;
    std::size_t at = text.find(u"<kelpforge");
    // A marker at unit 1024 is still accepted and one at 1025 is not. The offset counts UTF-16
    // units, so accented letters before it weigh less than their UTF-8 bytes would.
    return at != std::u16string::npos && at <= static_cast<std::size_t>(kMarkerReach);
}

namespace {

// In large blocks into room made for the whole file: a character at a time, a large document
// took longer to read than to parse.
std::optional<std::string> ReadFile(std::string const& path, KlxReadError* error) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    std::error_code unknown;
    // The size only reserves room. If it cannot be had, the string simply grows as blocks arrive.
    if (auto const size = std::filesystem::file_size(path, unknown); !unknown) bytes.reserve(size);
    std::array<char, 1 << 16> block;
    // The last short block makes read() fail but still leaves its bytes, hence the test of
    // gcount(). A file of 100,000 bytes comes as 65,536 and then 34,464.
    while (in.read(block.data(), block.size()) || in.gcount() > 0)
        bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
    // Reaching the end sets the fail bit as well, so only a failed open or a bad stream counts as
    // an error. An empty file gives an empty string.
    if (!in.is_open() || in.bad()) {
        if (error) error->message = "The file could not be opened.";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

bool KlxDocument::readFromURL(std::string const& path, std::string_view kind, KlxReadError* error) {
    std::string name = NameBeforeFirstStop(path);
    // The new name must be in place before Read(), because Install() names the root after it. The
    // swap keeps the old one in name, to be put back if reading fails; path_ changes only on
    // success.
    std::swap(docname_, name);
    if (!Read([&] { return ParseFile(path, kind, error); })) {
        docname_ = std::move(name);
        return false;
    }
    // What another program wrote is read into a new untitled document.
    if (!isImported(kind)) path_ = path;
    return true;
}

bool KlxDocument::readFromData(std::string_view bytes, std::string_view kind, KlxReadError* error) {
    // docname_ and path_ stay as they are, so Install() names the root of a document that was not
    // imported after the name already held, if there is one.
    return Read([&] { return Parse(bytes, kind, error); });
}

bool KlxDocument::Read(std::function<std::optional<Parsed>()> const& parse) {
    // Nothing queued earlier may still run against the hypertext about to be replaced.
    if (platform::WorkQueue* queue = work_->workQueue()) queue->Sync([] {});
    // Resumed afterwards too: a revert loads no window that would resume them.
    StSuspendAgents suspended(*work_);
    // The parse fills a hypertext of its own, so on failure the document's present one needs no
    // repair.
    std::optional<Parsed> parsed = parse();
    if (!parsed) return false;
    Install(std::move(*parsed));
    return true;
}

// A file read on a thread of its own. What it gives is handed over on the main thread once the
// read has ended and someone has taken it, whichever comes last.
struct KlxDocument::Reading {
    // path and kind are set before the thread starts and only read afterwards, so they need no
    // lock; the results, ended and handOver are exchanged under it.
    std::string path;
    std::string kind;
    std::mutex lock;
    std::condition_variable endedSignal;
    bool ended = false;
    std::shared_ptr<KlxDocument> document;
    std::optional<Parsed> parsed;
    KlxReadError error;
    // Set once taken, until run.
    std::function<void()> handOver;
};

std::vector<std::shared_ptr<KlxDocument::Reading>>& KlxDocument::ReadsAhead() {
    // Reads begun by ReadAhead() and not yet taken. The list has no lock of its own, so its users
    // must share one thread.
    static std::vector<std::shared_ptr<Reading>> reads;
    return reads;
}

void KlxDocument::ReadAhead(std::string const& path, std::shared_ptr<Keyring> keyring) {
    std::string kind(typeForContentsOfURL(path));
    auto& reads = ReadsAhead();
    // A file already being read ahead is not started twice. The search sees kind through a view,
    // so kind may be moved only once the search is over.
    if (FindReadAhead(path, kind) == reads.end())
        reads.push_back(StartReading(path, std::move(kind), std::move(keyring)));
}

void KlxDocument::DropReadsAhead() {
    // Waits for each reading thread to hand in its document. Dropping an entry earlier could leave
    // the thread with the last reference, and the document would then be destroyed there.
    for (auto const& reading : ReadsAhead()) {
        std::unique_lock hold(reading->lock);
        reading->endedSignal.wait(hold, [&reading] { return reading->ended; });
        // Here, on the main thread.
        reading->document.reset();
        reading->parsed.reset();
    }
    ReadsAhead().clear();
}

std::vector<std::shared_ptr<KlxDocument::Reading>>::iterator KlxDocument::FindReadAhead(std::string const& path,
                                                                                       std::string_view kind) {
    // Equal strings match without asking the disk; otherwise equivalent() compares the files
    // themselves, so a link to the same file matches too. With an error code it answers false for
    // a missing file instead of throwing. The kind must agree as well, since the reading was
    // parsed by it.
    return std::ranges::find_if(ReadsAhead(), [&](auto const& reading) {
        std::error_code unknown;
        return reading->kind == kind &&
               (reading->path == path || std::filesystem::equivalent(reading->path, path, unknown));
    });
}

std::shared_ptr<KlxDocument::Reading> KlxDocument::TakeReadAhead(std::string const& path, std::string_view kind) {
    auto& reads = ReadsAhead();
    auto const same = FindReadAhead(path, kind);
    if (same == reads.end()) return nullptr;
    // Copied before the erase, which ends the list's own reference and invalidates the iterator.
    std::shared_ptr<Reading> reading = *same;
    reads.erase(same);
    return reading;
}

void KlxDocument::OpenInBackground(std::string path, std::string kind, std::shared_ptr<Keyring> keyring,
                                   std::function<void(std::shared_ptr<KlxDocument>, KlxReadError)> done) {
    // Worked out first, because kind may be moved into StartReading() below.
    bool const imported = isImported(kind);
    // A matching read ahead is used as it is, finished or not; the keyring given here then goes
    // unused, as the reading began with its own.
    std::shared_ptr<Reading> reading = TakeReadAhead(path, kind);
    if (!reading) reading = StartReading(path, std::move(kind), std::move(keyring));
    Take(
        std::move(reading),
        [path, imported](KlxDocument& document) {
            // Runs just before Install(), which names the root after docname_.
            document.docname_ = NameBeforeFirstStop(path);
            if (!imported) document.path_ = path;
        },
        std::move(done));
}

void KlxDocument::RecoverInBackground(std::string copy, std::shared_ptr<Keyring> keyring,
                                      std::function<void(std::shared_ptr<KlxDocument>, KlxReadError)> done) {
    // Nothing is prepared here, so path_ stays empty and save() answers NeedsName instead of
    // writing over the recovered copy. The root likewise keeps the name the copy holds.
    Take(
        StartReading(copy, std::string(kKelpforgeDocument), std::move(keyring)), [](KlxDocument&) {},
        [copy, done = std::move(done)](std::shared_ptr<KlxDocument> document, KlxReadError error) {
            if (document) {
                document->autosaved_ = copy;
                // Install() has just marked the document unmodified. Marking it edited raises the
                // edit count, so the count is copied to autosavedEdits_ only afterwards;
                // hasUnautosavedChanges() then answers false until the next edit.
                document->SetModified(true);
                // What the copy holds is autosaved already.
                document->autosavedEdits_ = document->editCount();
            }
            done(std::move(document), std::move(error));
        });
}

std::shared_ptr<KlxDocument::Reading> KlxDocument::StartReading(std::string path, std::string kind,
                                                                 std::shared_ptr<Keyring> keyring) {
    auto reading = std::make_shared<Reading>();
    reading->path = std::move(path);
    reading->kind = std::move(kind);
    std::thread([reading, keyring = std::move(keyring)] {
        auto document = Make(keyring);
        KlxReadError error;
        std::optional<Parsed> parsed;
        try {
            parsed = document->ParseFile(reading->path, reading->kind, &error);
        } catch (std::exception const& failure) {
            // parsed stays empty, so the taker gets a null document and this message. An exception
            // leaving the thread's function would end the program.
            error.message = failure.what();
        }
        std::function<void()> handOver;
        {
            // The document is handed over whole: it must never be released on this thread.
            std::lock_guard hold(reading->lock);
            reading->document = std::move(document);
            reading->parsed = std::move(parsed);
            reading->error = std::move(error);
            // Set under the same lock as the results. Either Take() has already left its block,
            // which is then posted from here, or it will find ended set and post the block itself,
            // so the hand-over happens once.
            reading->ended = true;
            handOver = std::move(reading->handOver);
        }
        reading->endedSignal.notify_all();
        // Posted after the lock is released, since the block takes that lock itself.
        if (handOver) platform::RunOnMain(std::move(handOver));
    }).detach();
    return reading;
}

void KlxDocument::Take(std::shared_ptr<Reading> reading, std::function<void(KlxDocument&)> prepare,
                       std::function<void(std::shared_ptr<KlxDocument>, KlxReadError)> done) {
    std::function<void()> handOver = [reading, prepare = std::move(prepare), done = std::move(done)] {
        std::shared_ptr<KlxDocument> document;
        std::optional<Parsed> parsed;
        KlxReadError error;
        {
            std::lock_guard hold(reading->lock);
            // Moved out of the reading, so that the document and its hypertext end on the main
            // thread even if the reading thread still holds the reading for a moment.
            document = std::move(reading->document);
            parsed = std::move(reading->parsed);
            error = reading->error;
        }
        // A failed read still brings its document along; it is released as this block returns, and
        // the taker gets null with the error.
        if (!parsed) return done(nullptr, error);
        prepare(*document);
        document->Install(std::move(*parsed));
        done(document, error);
    };
    {
        std::lock_guard hold(reading->lock);
        if (!reading->ended) {
            // Until the read ends, the reading and this block hold each other; the reading thread
            // breaks that cycle by moving the block out.
            reading->handOver = std::move(handOver);
            return;
        }
    }
    platform::RunOnMain(std::move(handOver));
}

std::optional<KlxDocument::Parsed> KlxDocument::ParseFile(std::string const& path, std::string_view kind,
                                                          KlxReadError* error) const {
    // kKelpforgeDocument is streamed and a Scrivener package is read from its folder. The other
    // kinds are loaded whole, because Parse() looks at the bytes to choose a reader.
    if (kind == kKelpforgeDocument) return ParseXMLFile(path, error);
    if (kind != kScrivenerDocument) {
        std::optional<std::string> bytes = ReadFile(path, error);
        if (!bytes) return std::nullopt;
        return Parse(*bytes, kind, error);
    }
    std::filesystem::path package(path);
    // "Book.scriv/" loses its separator and "Book.scriv/Book.scrivx" its last part, so both reach
    // the reader as the folder "Book.scriv".
    if (!package.has_filename()) package = package.parent_path();
    if (package.extension() == ".scrivx") package = package.parent_path();
    Parsed parsed{NewHypertext(), {}, false, false, true};
    ScrivReader reader(package);
    if (reader.ImportTo(parsed.hypertext.get())) return parsed;
    if (error) error->message = reader.Problem();
    return std::nullopt;
}

std::optional<KlxDocument::Parsed> KlxDocument::Parse(std::string_view bytes, std::string_view kind,
                                                      KlxReadError* error) const {
    // The legacy mark follows the kind, not the bytes: a file opened as kWeftwanderDocument that
    // turns out to hold XML still makes Install() set needsNewName_, so the first save asks for a
    // name.
    Parsed parsed{NewHypertext(), {}, kind == kWeftwanderDocument, false, isImported(kind)};
    // The batch works by a plain pointer. Returning parsed moves only the owning pointer, not the
    // hypertext itself, so the address is still good when the batch ends.
    StChanges batch(parsed.hypertext.get());
    if (kind == kScrivenerDocument) {
        // A package is a folder: it is read from where it lies.
        if (error) error->message = "This kind of document cannot be opened.";
        return std::nullopt;
    }
    if (kind == kOPMLDocument) {
        OPMLReader reader(parsed.hypertext->Root());
        if (reader.Parse(bytes.data(), bytes.size())) return parsed;
        if (error) error->message = reader.ErrorMessage();
        return std::nullopt;
    }
    // Only a kWeftwanderDocument without the marker near its start goes to the older reader. One
    // that has it, and any kKelpforgeDocument given as bytes, goes on to the XML reader.
    if (parsed.legacy && !couldBeXML(bytes)) {
        WFWFile file(parsed.hypertext.get());
        if (file.Read(bytes)) return parsed;
        if (error) error->message = file.ErrorMessage();
        return std::nullopt;
    }
    if (!ReadXML(parsed, error, [bytes](VeskaReader& reader) { return reader.Parse(bytes.data(), bytes.size()); }))
        return std::nullopt;
    return parsed;
}

// A block at a time straight into the parser, as the file is read: a large document is never
// held whole besides its notes.
std::optional<KlxDocument::Parsed> KlxDocument::ParseXMLFile(std::string const& path,
                                                             KlxReadError* error) const {
    std::ifstream in(path, std::ios::binary);
    std::error_code unknown;
    std::uintmax_t const size = std::filesystem::file_size(path, unknown);
    if (!in || unknown) {
        if (error) error->message = "The file could not be opened.";
        return std::nullopt;
    }
    Parsed parsed{NewHypertext(), {}, false, false, false};
    StChanges batch(parsed.hypertext.get());
    // The reader takes its length as an int, so the size is capped at INT_MAX before the cast,
    // which could otherwise come out negative.
    int const length = static_cast<int>(std::min<std::uintmax_t>(size, INT_MAX));
    if (!ReadXML(parsed, error, [&in, length](VeskaReader& reader) { return reader.Parse(in, length); }))
        return std::nullopt;
    return parsed;
}

bool KlxDocument::ReadXML(Parsed& parsed, KlxReadError* error,
                          std::function<bool(VeskaReader&)> const& parse) const {
    VeskaReader reader(parsed.hypertext->Root(), nullptr, true);
    if (!parse(reader)) {
        if (error) error->message = reader.ErrorMessage();
        return false;
    }
    // Taken only after a successful parse. The xml mark is what makes Install() initialise the
    // agents.
    parsed.requests = reader.Requests();
    parsed.xml = true;
    return true;
}

void KlxDocument::Install(Parsed parsed) {
    // An outline or project read from another program keeps the name it brought.
    if (!docname_.empty() && !parsed.imported) NodeName(parsed.hypertext->Root()).SetName(docname_);
    // Must be stored before the recent searches are taken from it below, and before any windows
    // are made, as windowCount() reads it.
    requests_ = std::move(parsed.requests);
    needsNewName_ = parsed.legacy;
    setHypertext(std::move(parsed.hypertext));
    // The recent searches the file kept start the document's list, which saving writes.
    if (requests_.searches) HypertextSearch(hypertext_.get()).RecentSearches(requests_.searches->searches);
    HypertextError(hypertext_.get()).StartupScan();
    updateLatestVersion();
    // Older files and imports leave the xml mark unset, so their agents are not initialised here.
    if (parsed.xml) work_->initializeAgents();
    // Before the first drawing the owed words are left to windowHasDrawn(). A document already on
    // screen, as in a revert, gets no second first drawing, so they are taken now.
    if (drawn_) hypertext_->TakeOwedWords();
    // Comes last, because naming the root and the other steps above may have marked the document
    // as edited.
    SetModified(false);
}

void KlxDocument::updateLatestVersion() {
    if (hypertext_) NodeNetworkUpdate(hypertext_->Root(), false).UpdateLatestVersion();
}

bool KlxDocument::requestedRuler() const {
    // Only the first recorded window decides; with none recorded the answer is no.
    auto const& windows = requests_.windows.windows;
    return !windows.empty() && windows.front().ruler;
}

std::string KlxDocument::dataOfType() const {
    if (!hypertext_) return {};
    std::ostringstream out;
    VeskaWriter(hypertext_.get(), requestsNow()).Write(out);
    return out.str();
}

VeskaRequests KlxDocument::requestsNow() const {
    // Without window controllers the records read from the file are passed on unchanged, so saving
    // before any window is made does not lose them. The searches come from the hypertext either
    // way, so callers check that there is one.
    VeskaRequests now = windows_.controllers().empty() ? requests_ : windowsNow();
    now.searches = SearchesRequest{HypertextSearch(hypertext_.get()).RecentSearches()};
    return now;
}

VeskaRequests KlxDocument::windowsNow() const {
    VeskaRequests now;
    auto const& recorded = requests_.windows.windows;
    auto const& controllers = windows_.controllers();
    for (auto controller = controllers.rbegin(); controller != controllers.rend(); ++controller) {
        // The window's ID is its place among the recorded windows. A window opened later has an ID
        // past their end, finds no record and takes a default origin.
        auto const index = static_cast<std::size_t>((*controller)->windowID());
        WindowRequest const* read = index < recorded.size() ? &recorded[index] : nullptr;
        WindowRequest window;
        // GTK cannot tell where a window is: its origin stays as read.
        SRect const size = (*controller)->windowFrame();
        SRect const bounds = size.IsEmpty() && read != nullptr ? read->bounds : size;
        SPoint const origin = read != nullptr ? read->bounds.TopLeft() : SPoint();
        // Joins the recorded origin to the present size: a record at (40, 30) and a frame of 800
        // by 600 give (40, 30, 840, 630). An empty frame falls back to the recorded size.
        window.bounds = SRect(origin.x, origin.y, origin.x + bounds.Width(), origin.y + bounds.Height());
        window.ruler = (*controller)->rulerIsVisible();
        window.tabs = (*controller)->exportTabs();
        now.windows.windows.push_back(std::move(window));
    }
    auto const& texts = windows_.valet().textWindows();
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
        ChangeableWindow const* shown = (*text)->changeableWindow();
        now.utilityWindows.windows.push_back(
            {shown != nullptr ? shown->frame() : SRect(), (*text)->note()->GetWeftwanderID()});
    }
    now.tabs = TabsRequest{windows_.mainIsKept() ? windows_.main()->exportTabs() : std::vector<TabRequest>{}};
    return now;
}

KlxDocument::SaveResult KlxDocument::save(KlxReadError* error) {
    // Nothing is written in this case. saveAs() with a chosen path clears needsNewName_ once it
    // succeeds, and later saves go straight to that path.
    if (path_.empty() || needsNewName_) return SaveResult::NeedsName;
    return saveAs(path_, error) ? SaveResult::Saved : SaveResult::Failed;
}

bool KlxDocument::saveAs(std::string const& path, KlxReadError* error) {
    if (!hypertext_) return false;
    // Text still held by the windows goes into the hypertext first; otherwise the file would miss
    // the latest typing.
    storeOwedEdits();
    if (!VeskaWriter(hypertext_.get(), requestsNow()).Save(path)) {
        if (error) error->message = "The document could not be saved.";
        return false;
    }
    // Path and flags change only after a successful write, so a failed save leaves the document
    // edited and under its old name.
    path_ = path;
    needsNewName_ = false;
    SetModified(false);
    return true;
}

void KlxDocument::saveInBackground(std::string path, std::function<void(bool saved, KlxReadError error)> done,
                                   SaveOperation operation) {
    // Comes before the count is taken: edits stored here are part of what is written and must not
    // look like later ones.
    storeOwedEdits();
    // The copy is the document's from the start: discarding the document while it is written
    // removes it once written.
    if (operation == SaveOperation::AutosaveElsewhere) autosaved_ = path;
    std::uint64_t const edits = editCount();
    // The notes' text, the bulk of a large document, is made on the save queue; what only the
    // main thread may read is taken here. The queue holds the hypertext, not the document, so
    // that a document closed meanwhile goes as usual.
    std::shared_ptr<VeskaWriter> writer;
    if (hypertext_) {
        writer = std::make_shared<VeskaWriter>(hypertext_.get(), requestsNow());
        writer->TakeSectionsAroundNotes();
    }
    saveQueue_->Async([weak = weak_from_this(), hypertext = hypertext_, writer, path = std::move(path), edits,
                       operation, done = std::move(done)]() mutable {
        bool saved = false;
        if (writer) {
            saved = writer->Save(path);
        } else {
            // Without a hypertext an empty file is still written and committed, so the path exists
            // afterwards.
            FileReplacement file(path);
            saved = file.Write({}) && file.Commit();
        }
        // The hypertext is let go on the main thread, where its views are.
        platform::RunOnMain([weak, hypertext = std::move(hypertext), path, edits, operation, saved, done] {
            auto document = weak.lock();
            KlxReadError error;
            if (!saved) error.message = "The document could not be saved.";
            if (document && saved && operation == SaveOperation::AutosaveElsewhere) {
                // If the copy was discarded or another path chosen meanwhile, this write no longer
                // stands for the document and its count is ignored. An autosave never touches
                // path_ or the edited state.
                if (document->autosaved_ == path) document->autosavedEdits_ = edits;
            } else if (document && saved) {
                document->path_ = path;
                document->needsNewName_ = false;
                document->markSavedAt(edits);
            }
            // Called even when the document has gone meanwhile, so the caller always hears how the
            // write ended.
            done(saved, error);
        });
    });
}

std::string KlxDocument::displayName() const {
    if (!displayName_.empty()) return displayName_;
    if (path_.empty()) return "Untitled";
    // "/notes/plan.v2.klx" shows as "plan.v2", whereas reading that file sets docname_ to "plan".
    return NameBeforeLastStop(path_.substr(path_.find_last_of('/') + 1));
}

void KlxDocument::setDisplayName(std::string name) {
    displayName_ = std::move(name);
    updateDocumentName();
}

void KlxDocument::updateDocumentName() {
    if (!hypertext_ || !hypertext_->IsValid()) return;
    // displayName() has already cut the extension of a path, and this cuts once more:
    // "/notes/plan.v2.klx" is displayed as "plan.v2" and names the root "plan".
    std::string name = NameBeforeLastStop(displayName());
    NodeName root(hypertext_->Root());
    if (root.Name() == name) return;
    root.SetName(name);
    docname_ = name;
}

bool KlxDocument::isDocumentEdited() const {
    if (closing_ || !hypertext_) return false;
    // A new document holding only its root is never worth a prompt; a file emptied of its
    // notes is.
    if (path_.empty() && hypertext_->CellCount() < 2) return false;
    return modified_;
}

bool KlxDocument::hasUnautosavedChanges() const {
    // The document stays modified after an autosave, so the counts decide: autosaved at 7 and
    // still at 7 means there is nothing new to write.
    return !closing_ && modified_ && editCount() != autosavedEdits_;
}

void KlxDocument::storeOwedEdits() {
    for (auto const& controller : windows_.controllers()) controller->storeOwedEdits();
    for (auto const& text : windows_.valet().textWindows()) text->storeOwedEdits();
}

void KlxDocument::discardAutosavedCopy() {
    // Emptying autosaved_ makes a second call do nothing, and a write of the copy that ends later
    // no longer matches it in saveInBackground().
    std::string copy = std::exchange(autosaved_, {});
    if (copy.empty()) return;
    // Behind any write of the copy already queued, so that none brings it back.
    saveQueue_->Async([copy = std::move(copy)] {
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
    });
}

void KlxDocument::makeWindowControllers(KlxViewManager::WindowMaker windows) {
    // windowCount() gives at least 1, so a document without recorded windows still gets one.
    windows_.make(*this, std::move(windows), windowCount());
}

void KlxDocument::showWindows() {
    if (windows_.showAll()) KlxDocumentWindowValet::ReopenTextWindows(*this, *this, requests_.utilityWindows);
}

void KlxDocument::setLastWindowHandler(std::function<void()> handler) {
    lastWindowGone_ = std::move(handler);
}

void KlxDocument::addWindowController(std::shared_ptr<KlxWindowController> controller) {
    windows_.add(std::move(controller));
}

void KlxDocument::setWindowController(KlxWindowController* controller) {
    windows_.setMain(controller);
    // The inspector follows the document whose window became active, and undoes with it.
    std::shared_ptr<InspectorController> inspector = InspectorController::sharedInspector();
    inspector->forHypertext(hypertext_.get());
    inspector->setUndoManager(undoManager_);
    inspector->update();
}

void KlxDocument::CancelEditing() {
    // Off the main thread this does nothing, as the inspector is used on the main thread only.
    if (platform::IsMainThread()) InspectorController::sharedInspector()->cancelEditing();
}

void KlxDocument::letInspectorGo() {
    // A document released off the main thread was never shown, so never inspected.
    if (!platform::IsMainThread()) return;
    std::shared_ptr<InspectorController> inspector = InspectorController::sharedInspector();
    // Another document's hypertext may be in the shared inspector; that one is left alone.
    if (hypertext_ && inspector->hypertext() == hypertext_.get()) inspector->dontInspect();
}

void KlxDocument::closing(KlxWindowController* controller) {
    // Nothing the closing sets off animates.
    StAnimationDuration const immediate(0);
    // A window may be the program's last: the settings made meanwhile reach their file now.
    Prefs::Get().ToPreferencesFile();
    std::shared_ptr<InspectorController> inspector = InspectorController::sharedInspector();
    inspector->dontInspect();
    windows_.remove(controller);
    if (noDocumentsAreOpen()) inspector->prepareToQuit();
    // The undo manager belongs to this document, so the inspector gives it up here; the next
    // window to become active supplies its own through setWindowController().
    inspector->setUndoManager(nullptr);
    inspector->update();
    if (KlxViewManager* manager = windows_.viewManager()) manager->closeSettings();
}

bool KlxDocument::noDocumentsAreOpen() const {
    // The asking document still counts as open, so a count of 1 means it is the last. With no
    // counter set, it is taken to be the last as well.
    return !openDocuments_ || openDocuments_() < 2;
}

void KlxDocument::newWindowFor(ViewState const& state) {
    windows_.newWindowFor(state);
}

void KlxDocument::windowDidLoad() {
    adoptInspector();
    stampValet_.update(hypertext_.get());
    work_->startDispatchers();
    // Asks for the edicts at once, so that they need not wait for a dispatcher's tick.
    work_->updateEdicts();
}

void KlxDocument::windowHasDrawn() {
    // Only the first drawing counts; later calls, from this or another window, return here.
    if (drawn_) return;
    drawn_ = true;
    platform::EndMainHeapRoom();
    if (hypertext_) hypertext_->TakeOwedWords();
}

void KlxDocument::adoptInspector() {
    std::shared_ptr<InspectorController> inspector = InspectorController::sharedInspector();
    inspector->forHypertext(hypertext_.get());
    // AddView() skips a view already listed, so this can run for each window that loads.
    AddView(inspector->changeable());
}

void KlxDocument::StampsHaveChanged() {
    // Captures nothing, so the same function serves a direct call and one posted with a weak
    // reference. A closing document is skipped, because closed() has already given the valet null.
    auto rebuild = [](KlxDocument& document) {
        if (!document.closing_) document.stampValet_.update(document.hypertext_.get());
    };
    // The action language's stamp statements change stamps on the work queue.
    if (platform::IsMainThread())
        rebuild(*this);
    else
        platform::RunOnMain(weak_from_this(), rebuild);
}

std::shared_ptr<SimplenoteStatus> KlxDocument::simplenoteStatusOf(Hypertext* hypertext) {
    // The cast gives null both for a hypertext without a document and for one whose document is of
    // another type.
    auto document = std::dynamic_pointer_cast<KlxDocument>(HypertextFacade(hypertext).GetDocument());
    return document != nullptr ? document->work_->simplenoteState() : nullptr;
}

void KlxDocument::closed() {
    // Closing one of several windows stops here, and so does a second call after the last.
    if (closing_ || !windows_.controllers().empty()) return;
    // Set before the rest, so that what follows finds the document closing: WorkQueue() gives
    // null, isDocumentEdited() answers no and stamp changes are ignored.
    closing_ = true;
    work_->cancelDispatchers();
    windows_.valet().closeAll();
    stampValet_.update(nullptr);
    work_->suspendAgents();
    errors_.reset();
    if (hypertext_) hypertext_->HoldChanges(999);
    // The gone controller is still being destroyed: whoever holds the document lets it go later.
    if (lastWindowGone_)
        platform::RunOnMain(weak_from_this(), [](KlxDocument& document) { document.lastWindowGone_(); });
}

KlxDocument::MenuItemState KlxDocument::validateMenuItem(std::string_view action, std::string title) const {
    // Without a hypertext every item stays disabled, closing included. Otherwise only undo: and
    // redo: depend on the undo manager, and unknown actions are enabled.
    MenuItemState state{false, std::move(title)};
    if (!hypertext_) return state;
    if (action == "undo:") {
        state.enabled = undoManager_->CanUndo();
    } else if (action == "redo:") {
        state.enabled = undoManager_->CanRedo();
    } else if (action == "performClose:" || action == "closeDocument:") {
        state.title = "Close " + displayName();
        state.enabled = true;
    } else {
        state.enabled = true;
    }
    return state;
}

std::vector<std::shared_ptr<Changeable>> KlxDocument::Changeables() const {
    // Returns a copy made under the lock. Callers walk it without holding the lock, so a view may
    // add or remove views while it is being told, and the copy keeps each listed view alive.
    std::lock_guard lock(viewsLock_);
    return views_;
}

bool KlxDocument::hasView(Changeable const* view) const {
    std::lock_guard lock(viewsLock_);
    return std::any_of(views_.begin(), views_.end(),
                       [view](auto const& listed) { return listed.get() == view; });
}

void KlxDocument::AddView(std::shared_ptr<Changeable> view) {
    // hasView() takes viewsLock_ itself, so it is asked before the lock is taken here.
    if (!view || hasView(view.get())) return;
    std::lock_guard lock(viewsLock_);
    views_.push_back(std::move(view));
}

void KlxDocument::RemoveView(Changeable* view) {
    std::lock_guard lock(viewsLock_);
    std::erase_if(views_, [view](auto const& listed) { return listed.get() == view; });
}

void KlxDocument::WillDelete(Node* note) {
    for (auto const& view : Changeables()) view->WillDelete(note);
    // The valet compares the note only with its windows' notes and their containers.
    if (platform::IsMainThread())
        windows_.valet().willDelete(note);
    else
        platform::RunOnMain(weak_from_this(),
                            [note](KlxDocument& document) { document.windows_.valet().willDelete(note); });
}

// The shared_ptr made here has an empty owner: it counts no references and never deletes the
// window. RemoveUtilityWindow() must therefore come before the window is destroyed.
void KlxDocument::AddUtilityWindow(Node* note, UtilityWindow* window) {
    // The window's shell owns it; it leaves the record as it closes.
    windows_.valet().add(std::shared_ptr<UtilityWindow>(std::shared_ptr<void>(), window), note);
}

void KlxDocument::RemoveUtilityWindow(Node* note, UtilityWindow* window) {
    windows_.valet().remove(window, note);
}

void KlxDocument::AddTextWindow(std::shared_ptr<KlxTextWindowController> controller) {
    windows_.addTextWindow(std::move(controller));
}

void KlxDocument::RemoveTextWindow(KlxTextWindowController* controller) {
    windows_.valet().removeTextWindow(controller);
}

namespace {

// A static inside a function is made at first use, so installing does not depend on the order in
// which source files initialise their globals.
KlxDocument::PanelsMaker& InstalledPanels() {
    static KlxDocument::PanelsMaker maker;
    return maker;
}

std::shared_ptr<ExportPanels>& InstalledExportPanels() {
    static std::shared_ptr<ExportPanels> panels;
    return panels;
}

}  // namespace

void KlxDocument::InstallExportPanels(std::shared_ptr<ExportPanels> panels) {
    InstalledExportPanels() = std::move(panels);
    // Tables from the attribute browser are exported through the same panels, so their exporter is
    // registered along with them.
    KlxAttributeBrowserController::InstallExporter(&KlxDocument::ExportBrowserTable);
}

void KlxDocument::ExportBrowserTable(Hypertext* document, platform::AttributedString const& table) {
    std::shared_ptr<DocumentObject> owner = document != nullptr ? document->GetDocument() : nullptr;
    // A hypertext cut off from its document has no one to export with, and the request is dropped.
    if (owner == nullptr) return;
    auto exporter = std::make_shared<AttributeBrowserExporter>(document);
    exporter->SetPanels(InstalledExportPanels());
    exporter->SetResult(table);
    owner->ExportWith(exporter);
    exporter->Export(true);
}

std::shared_ptr<DocumentExporter> KlxDocument::makeExporter(ExporterKind kind) {
    std::shared_ptr<Exporter> made;
    // A new ExporterKind needs a case of its own here, since made is used below without a check.
    switch (kind) {
        case ExporterKind::kSingleNote:
            made = std::make_shared<SingleNoteExporter>(getHypertext());
            break;
        case ExporterKind::kHTML:
            made = std::make_shared<HTMLExporter>(getHypertext());
            break;
        case ExporterKind::kOutline:
            made = std::make_shared<OutlineExporter>(getHypertext());
            break;
        case ExporterKind::kText:
            made = std::make_shared<TextExporter>(getHypertext());
            break;
    }
    made->SetPanels(InstalledExportPanels());
    return made;
}

bool KlxDocument::inspectorIsKey() const {
    return InspectorController::sharedInspector()->isKeyWindow();
}

std::unique_ptr<TemplateMaker> KlxDocument::builtInTemplates() const {
    return std::make_unique<BuiltInTemplates>(getHypertext());
}

void KlxDocument::cancelOperation() {
    if (exporter_ != nullptr) exporter_->Stop();
}

void KlxDocument::willExport(KlxProgressBarView* progress) {
    // The bar must already be owned by a shared_ptr, because shared_from_this() throws otherwise.
    if (exporter_ != nullptr && progress != nullptr) exporter_->UseProgressBar(progress->shared_from_this());
}

void KlxDocument::InstallPanels(PanelsMaker maker) {
    InstalledPanels() = std::move(maker);
}

MapPanels* KlxDocument::panels() const {
    // Made at the first request with this document's undo manager and then kept, so a maker
    // installed later does not replace them. Without a maker the answer is null, and the next call
    // tries again.
    if (panels_ == nullptr && InstalledPanels()) panels_ = InstalledPanels()(undoManager_);
    return panels_.get();
}

SPoint KlxDocument::openTextWindow(Node* note, SPoint const& cascadeFrom) {
    // The note's record in the main window's map is preferred. If the window, coordinator, map or
    // record is missing, the text window opens from the note alone.
    KlxWindowController* main = windows_.main();
    KlxMapCoordinator* window = main != nullptr ? main->coordinator() : nullptr;
    KlxMap* map = window != nullptr ? window->mapView() : nullptr;
    LayoutInfo* record = map != nullptr ? map->InfoFor(note) : nullptr;
    if (record != nullptr)
        record->OpenTextWindow();
    else
        LayoutInfo::OpenTextWindowFor(note, nullptr);
    // The window system places new windows itself.
    return cascadeFrom;
}

int KlxDocument::windowCount() const {
    return std::max(1, static_cast<int>(requests_.windows.windows.size()));
}

void KlxDocument::setEditedMarkHandler(std::function<void(bool)> handler) {
    editedMark_ = std::move(handler);
}

void KlxDocument::setAutosaveHandler(std::function<void()> handler) {
    autosaveHandler_ = std::move(handler);
}

void KlxDocument::setCloseGuard(CloseGuard guard) {
    closeGuard_ = std::move(guard);
}

void KlxDocument::shouldCloseWindowController(KlxWindowController& controller,
                                              std::function<void(bool)> answer) {
    // The reply goes through a callback, so a guard may give it after this function has returned;
    // without a guard it is yes at once.
    if (closeGuard_)
        closeGuard_(controller, std::move(answer));
    else
        answer(true);
}

// The model says so at every change, from any thread: the main loop hears only of turns, and
// of edits once per turn of its loop.
void KlxDocument::SetModified(bool modified) {
    {
        std::lock_guard lock(modifiedLock_);
        // The count only grows: a save clears modified_ but leaves edits_, so counts taken at
        // different times can be compared.
        if (modified) ++edits_;
        modified_ = modified;
    }
    tellModified(modified);
}

std::uint64_t KlxDocument::editCount() const {
    std::lock_guard lock(modifiedLock_);
    return edits_;
}

// One step, so that an edit made on another thread between the question and the answer keeps
// the document edited.
void KlxDocument::markSavedAt(std::uint64_t edits) {
    {
        std::lock_guard lock(modifiedLock_);
        // If the save began at count 12 and an edit during the writing made it 13, the document
        // stays edited. modified_ is cleared only when the counts agree.
        if (edits_ != edits) return;
        modified_ = false;
    }
    tellModified(false);
}

void KlxDocument::tellModified(bool modified) {
    // The first edit posts a block, and those that follow find the flag set and post nothing: 500
    // edits before the loop's next turn call the autosave handler once. A change to unmodified
    // does not reach the exchange.
    if (modified && !editsToTell_.exchange(true))
        platform::RunOnMain(weak_from_this(), [](KlxDocument& document) {
            // Cleared before the handler runs, so an edit made from then on posts a new block
            // instead of being missed.
            document.editsToTell_ = false;
            if (document.autosaveHandler_) document.autosaveHandler_();
        });
    // Only a turn from unedited to edited or back goes further; the exchange finds it and records
    // it in one step, whichever threads report.
    if (markShown_.exchange(modified) == modified) return;
    platform::RunOnMain(weak_from_this(), [](KlxDocument& document) {
        // Reads the mark as it stands when the block runs, not as it was when posted. If it turned
        // on and off again before the loop came round, both blocks report it off.
        if (document.editedMark_) document.editedMark_(document.markShown_);
    });
}

void KlxDocument::UpdateChangeCount() {
    SetModified(true);
}

platform::WorkQueue* KlxDocument::WorkQueue() const {
    // Null once the document is closing, so callers must check before they queue work.
    return closing_ ? nullptr : work_->workQueue();
}

ErrorList* KlxDocument::Errors() const {
    // closed() and the destructor let errors_ go, after which this gives null.
    return errors_ ? &errors_->ErrorList() : nullptr;
}

}  // namespace weft
