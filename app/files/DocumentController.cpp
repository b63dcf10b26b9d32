/*
 * Keeps the open documents and carries them through opening, autosaving, saving, reverting,
 * recovery and closing. A document enters through take, which installs its handlers, and leaves
 * through forget, which drops its timer and failure mark before the reference in documents_.
 * Reads, saves and dialogs answer through callbacks; those that need the controller hold it weakly
 * and check it first, since it may be gone by then. Closing runs through canCloseDocument, whose
 * chain of saves and questions ends in one yes or no.
 */
#include "app/files/DocumentController.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "app/document/KlxDocument.h"
#include "app/files/FileDialogs.h"
#include "app/windows/KlxWindowController.h"
#include "foundation/files/SFile.h"
#include "platform/Log.h"

namespace weft {
namespace fs = std::filesystem;
namespace {

std::string Quoted(std::string const& name) {
    return "\u201C" + name + "\u201D";
}

// A saved document is XML: a name of another kind would be read as legacy next time.
std::string WithDocumentExtension(std::string path) {
    // "plan.txt" becomes "plan.txt.klx", while "plan.xml" is kept as it is.
    std::string const extension = fs::path(path).extension().string();
    if (extension != ".klx" && extension != ".xml") path += ".klx";
    return path;
}

bool SameFile(std::string const& one, std::string const& other) {
    std::error_code error;
    // Equivalent compares the files themselves, so two spellings of one path, or a link and its
    // target, match. With the error argument, a path that cannot be looked up gives false instead
    // of throwing.
    return one == other || fs::equivalent(one, other, error);
}

}  // namespace

std::shared_ptr<DocumentController> DocumentController::Make(Services services) {
    // The callbacks lock a weak reference to the controller, which works only while a shared_ptr
    // owns it.
    return std::shared_ptr<DocumentController>(new DocumentController(std::move(services)));
}

DocumentController::DocumentController(Services services)
    : services_(std::move(services)), clock_(platform::MainClock::Installed()) {}

// Others may still hold a document after the controller is gone, so its handlers are cleared here
// and pending timers are cancelled.
DocumentController::~DocumentController() {
    for (auto [document, timer] : timers_) clock_->cancel(timer);
    for (auto const& document : documents_) {
        document->setAutosaveHandler({});
        document->setCloseGuard({});
        document->setLastWindowHandler({});
    }
}

std::vector<std::string> DocumentController::recentDocuments() const {
    return services_.recent->paths();
}

void DocumentController::newDocument() {
    auto document = KlxDocument::Make(services_.keyring);
    document->initializeHypertext();
    take(std::move(document));
}

// Tries three cases in order: a document already open is shown, a read already under way is
// joined, and otherwise a new read starts. The callback gets a null document when the read fails.
void DocumentController::openDocument(std::string const& path,
                                      std::function<void(std::shared_ptr<KlxDocument>)> done) {
    if (!done) done = [](std::shared_ptr<KlxDocument>) {};
    if (KlxDocument* open = documentOf(path)) {
        open->showWindows();
        return done(std::static_pointer_cast<KlxDocument>(open->shared_from_this()));
    }
    // A file being read already: this open waits for that read.
    for (auto& [reading, waiting] : reading_) {
        if (!SameFile(reading, path)) continue;
        waiting.push_back(std::move(done));
        return;
    }
    // The entry is made before the read starts, so that a second open of the same file finds it.
    // Two opens of one file in quick succession thus give one read, and both callbacks get the
    // same document.
    reading_[path].push_back(std::move(done));
    KlxDocument::OpenInBackground(
        path, std::string(KlxDocument::typeForContentsOfURL(path)), services_.keyring,
        [weak = weak(), path](std::shared_ptr<KlxDocument> document, KlxReadError error) {
            auto self = weak.lock();
            if (!self) return;
            // The waiting list is taken out of the map before its callbacks run, so a callback
            // that opens the same path again cannot add to the list being walked.
            auto waiting = self->reading_.extract(path);
            if (document) {
                self->services_.recent->add(path);
                // Taken before the callbacks run, so they find the document already among the open
                // ones.
                self->take(document);
            } else {
                self->services_.dialogs->showError(
                    "The document " + Quoted(fs::path(path).filename().string()) + " could not be opened.",
                    error.localizedDescription());
            }
            if (waiting)
                for (auto const& done : waiting.mapped()) done(document);
        });
}

KlxDocument* DocumentController::documentOf(std::string const& path) const {
    // An untitled document has an empty path and must not match anything.
    for (auto const& open : documents_)
        if (!open->fileURL().empty() && SameFile(open->fileURL(), path)) return open.get();
    return nullptr;
}

// Counts a file that is still being read as open, so that a save cannot choose it in the meantime.
bool DocumentController::isOpen(std::string const& path) const {
    return documentOf(path) != nullptr ||
           std::ranges::any_of(reading_, [&path](auto const& reading) { return SameFile(reading.first, path); });
}

void DocumentController::openDocument() {
    services_.dialogs->chooseFileToOpen([weak = weak()](std::optional<std::string> path) {
        if (auto self = weak.lock(); self && path) self->openDocument(*path);
    });
}

// Reads the file during the call itself, without looking for an open document on the same path and
// without adding to the recent list.
void DocumentController::openCopy(std::string const& path) {
    auto document = KlxDocument::Make(services_.keyring);
    KlxReadError error;
    std::optional<std::string> bytes = SFile(path).ReadData();
    if (!bytes) error.message = "The file could not be opened.";
    if (bytes && document->readFromData(*bytes, KlxDocument::typeForContentsOfURL(path), &error))
        return take(std::move(document));
    services_.dialogs->showError(
        "The document " + Quoted(fs::path(path).filename().string()) + " could not be opened.",
        error.localizedDescription());
}

// True means that at least one copy is being read, not that a document was recovered. Each copy
// that can be read leads to its own question.
bool DocumentController::recoverAutosaved() {
    auto recovered = [weak = weak()](std::shared_ptr<KlxDocument> document, KlxReadError error) {
        if (!document)
            return platform::Log(
                platform::LogLevel::Warning,
                "An autosaved document could not be recovered: " + error.localizedDescription());
        auto self = weak.lock();
        if (!self) return;
        // The document is captured strongly here, because the controller does not hold it until
        // the user agrees to recover it. Its copy is deleted only when the user declines.
        self->services_.dialogs->askToRecover(document->displayName(), [weak, document](bool recover) {
            auto self = weak.lock();
            if (!self) return;
            if (recover) return self->take(document);
            AutosaveStore::Remove(document->autosavedContentsFileURL());
        });
    };
    return services_.autosaves.RecoverAll(services_.keyring, recovered) > 0;
}

// The handlers are stored in the document, so they hold it weakly; a strong reference would form a
// cycle and keep it alive. They are in place before showWindows is called, so the first window
// already has them.
void DocumentController::take(std::shared_ptr<KlxDocument> document) {
    std::weak_ptr<KlxDocument> held = document;
    document->setAutosaveHandler([weak = weak(), held] {
        auto self = weak.lock();
        if (auto document = held.lock(); self && document) self->scheduleAutosave(*document);
    });
    // With two windows open, closing one is allowed at once; closing the one that remains goes
    // through canCloseDocument, and the answer may come later.
    document->setCloseGuard([weak = weak(), held](KlxWindowController&, std::function<void(bool)> answer) {
        auto self = weak.lock();
        auto document = held.lock();
        // Only the last window takes the document with it.
        if (!self || !document || document->windowControllers().size() > 1) return answer(true);
        self->canCloseDocument(*document, std::move(answer));
    });
    document->setOpenDocumentCount([weak = weak()] {
        auto self = weak.lock();
        return self ? self->documents_.size() : std::size_t{0};
    });
    document->setLastWindowHandler([weak = weak(), gone = document.get()] {
        if (auto self = weak.lock()) self->forget(gone);
    });
    documents_.push_back(document);
    if (services_.showWindows) services_.showWindows(*this, *document);
}

// Uses only the address of the document and reads nothing from it. The erase from documents_ comes
// last because it may drop the last reference. Both closeDocument and the last window handler call
// this.
void DocumentController::forget(KlxDocument* document) {
    cancelAutosave(*document);
    failing_.erase(document);
    std::erase_if(documents_, [document](auto const& held) { return held.get() == document; });
}

// Asks the user nothing, so callers must have settled unsaved edits first. The loop walks its own
// copy of the list, since a window that closes may leave the document's list.
void DocumentController::closeWindows(KlxDocument& document) {
    cancelAutosave(document);
    auto const controllers = document.windowControllers();
    for (auto const& controller : controllers) controller->windowWillClose();
}

void DocumentController::discardCopy(KlxDocument& document) {
    document.discardAutosavedCopy();
}

void DocumentController::save(KlxDocument& document, std::function<void(bool)> done) {
    if (document.needsNewName()) return saveAs(document, std::move(done));
    saveTo(document, document.fileURL(), std::move(done));
}

// A cancelled dialog, a refused name and a failed save each give false, so the closing steps can
// tell that the document was not written.
void DocumentController::saveAs(KlxDocument& document, std::function<void(bool)> done) {
    std::string folder;
    if (!document.fileURL().empty()) folder = fs::path(document.fileURL()).parent_path().string();
    services_.dialogs->chooseFileToSave(
        folder, document.displayName() + ".klx",
        [weak = weak(), held = document.weak_from_this(), done](std::optional<std::string> path) {
            auto self = weak.lock();
            auto document = std::static_pointer_cast<KlxDocument>(held.lock());
            if (!self || !document || !path) {
                if (done) done(false);
                return;
            }
            // The extension is added before the test below, which must look at the name that will
            // really be written.
            std::string const chosen = WithDocumentExtension(*path);
            // Two documents on one file would each write over the other.
            if (self->documentOf(chosen) != document.get() && self->isOpen(chosen)) {
                self->services_.dialogs->showError(
                    "The document " + Quoted(document->displayName()) + " could not be saved.",
                    "The file " + Quoted(fs::path(chosen).filename().string()) +
                        " is open in another document. Close that document first, or choose another name.");
                if (done) done(false);
                return;
            }
            self->saveTo(*document, chosen, done);
        });
}

// Reports a failure to the user itself, so callers need only act on the result. The callback runs
// even when the controller or the document has gone.
void DocumentController::saveTo(KlxDocument& document, std::string const& path,
                                std::function<void(bool)> done) {
    document.saveInBackground(
        path, [weak = weak(), held = document.weak_from_this(), path, done](bool saved, KlxReadError error) {
            auto self = weak.lock();
            auto document = std::static_pointer_cast<KlxDocument>(held.lock());
            if (self && document && saved) {
                self->services_.recent->add(path);
                // The autosaved copy goes only after the write has succeeded; until then it may
                // hold the only stored form of the edits.
                self->discardCopy(*document);
            } else if (self && document) {
                self->services_.dialogs->showError(
                    "The document " + Quoted(document->displayName()) + " could not be saved.",
                    error.localizedDescription());
            }
            if (done) done(saved);
        });
}

void DocumentController::revert(KlxDocument& document) {
    if (document.fileURL().empty()) return;
    // A pending autosave could write the edits into the very file that is about to be read back.
    cancelAutosave(document);
    std::string const path = document.fileURL();
    // The file is read into a new document and the old one stays open until that succeeds, so a
    // failed read loses nothing.
    KlxDocument::OpenInBackground(
        path, std::string(KlxDocument::typeForContentsOfURL(path)), services_.keyring,
        [weak = weak(), held = document.weak_from_this(), path](std::shared_ptr<KlxDocument> read,
                                                                KlxReadError error) {
            auto self = weak.lock();
            auto old = std::static_pointer_cast<KlxDocument>(held.lock());
            if (!self) return;
            if (!read) {
                self->services_.dialogs->showError(
                    "The document " + Quoted(fs::path(path).filename().string()) + " could not be reverted.",
                    error.localizedDescription());
                // The timer was cancelled before the read, so edits that still wait for an
                // autosave need a new one.
                if (old && old->hasUnautosavedChanges()) self->scheduleAutosave(*old);
                return;
            }
            if (old) {
                // The old document's edits are being given up, so its copy is dropped and its
                // windows close without a question before the new document is shown.
                self->discardCopy(*old);
                self->closeWindows(*old);
            }
            self->take(std::move(read));
        });
}

// Each call restarts the wait. With a delay of 5 seconds, edits at 0 and 3 seconds lead to one
// autosave at 8 seconds.
void DocumentController::scheduleAutosave(KlxDocument& document) {
    cancelAutosave(document);
    std::chrono::duration<double> const delay = services_.autosaveDelay;
    timers_[&document] =
        clock_->schedule(delay.count(), [weak = weak(), held = document.weak_from_this()] {
            auto self = weak.lock();
            auto document = std::static_pointer_cast<KlxDocument>(held.lock());
            if (!self || !document) return;
            // This timer has fired, so its entry is removed first; otherwise the cancel in
            // autosave would be given a timer already spent.
            self->timers_.erase(document.get());
            self->autosave(*document);
        });
}

void DocumentController::cancelAutosave(KlxDocument& document) {
    auto found = timers_.find(&document);
    if (found == timers_.end()) return;
    clock_->cancel(found->second);
    timers_.erase(found);
}

// A document with a file of its own is saved in place; one that needs a new name goes to a copy in
// the autosave folder. Nothing is written when no edit is waiting.
void DocumentController::autosave(KlxDocument& document) {
    cancelAutosave(document);
    if (!document.isDocumentEdited() || !document.hasUnautosavedChanges()) return;
    auto operation = KlxDocument::SaveOperation::Save;
    std::string path = document.fileURL();
    if (document.needsNewName()) {
        operation = KlxDocument::SaveOperation::AutosaveElsewhere;
        path = document.autosavedContentsFileURL();
        // A copy made earlier is written again, so a new name is asked for only when there is
        // none.
        if (path.empty()) path = services_.autosaves.NewCopyPath();
    }
    auto reported = [weak = weak(), held = document.weak_from_this()](bool saved, KlxReadError error) {
        auto self = weak.lock();
        auto document = std::static_pointer_cast<KlxDocument>(held.lock());
        if (!self || !document) return;
        if (saved) {
            // A success ends the run of failures, so the next failure is shown again.
            self->failing_.erase(document.get());
        } else if (self->failing_.insert(document.get()).second) {
            // Once per run of failures: the next attempt comes with the next edits.
            self->services_.dialogs->showError(
                "The document " + Quoted(document->displayName()) + " could not be autosaved.",
                error.localizedDescription());
        }
    };
    // Goes through the same handler as a failed write, so a missing folder is also shown once per
    // run.
    if (path.empty()) return reported(false, KlxReadError{"The autosave folder could not be made."});
    document.saveInBackground(path, reported, operation);
}

// A window whose document is of another type closes at once. Otherwise the document is asked, and
// the window is held weakly because it may be gone when the answer comes.
void DocumentController::performClose(KlxWindowController& window) {
    auto* document = dynamic_cast<KlxDocument*>(&window.document());
    if (document == nullptr) return window.windowWillClose();
    document->shouldCloseWindowController(window, [held = window.weak_from_this()](bool close) {
        if (auto window = held.lock(); window && close) window->windowWillClose();
    });
}

// Closes the front document, then calls itself for the rest, until the list is empty or one close
// is refused. If the second of three is refused, the first stays closed, the other two stay open
// and the result is false.
void DocumentController::closeAllDocuments(std::function<void(bool all)> done) {
    if (documents_.empty()) return done(true);
    // This shared reference keeps the document alive when the close finishes within the call,
    // since forget drops the one in documents_.
    auto document = documents_.front();
    closeDocument(*document, [weak = weak(), done = std::move(done)](bool closed) {
        auto self = weak.lock();
        if (!self || !closed) return done(false);
        self->closeAllDocuments(done);
    });
}

void DocumentController::closeDocument(KlxDocument& document, std::function<void(bool closed)> done) {
    canCloseDocument(document, [weak = weak(), held = document.weak_from_this(), done](bool close) {
        auto self = weak.lock();
        auto document = std::static_pointer_cast<KlxDocument>(held.lock());
        if (self && document && close) {
            self->closeWindows(*document);
            // Its last window gone, the document is let go at once rather than on the next turn.
            self->forget(document.get());
        }
        done(close);
    });
}

// An unedited document may close at once, an edited one with its own file is saved without a
// question, and one that needs a name leads to a question. The timer is cancelled first so that no
// autosave starts in between.
void DocumentController::canCloseDocument(KlxDocument& document, std::function<void(bool)> answer) {
    cancelAutosave(document);
    // Owed edits are stored before the test below so that they count as edits.
    document.storeOwedEdits();
    if (!document.isDocumentEdited()) {
        discardCopy(document);
        return answer(true);
    }
    if (document.needsNewName()) return askToSave(document, std::move(answer));
    saveToClose(document, CloseSave::InPlace, std::move(answer));
}

// The document may close once saved with no edit made since its text was taken; an edit made
// while it was written is saved once more in place, then the user is asked.
void DocumentController::saveToClose(KlxDocument& document, CloseSave step, std::function<void(bool)> answer) {
    // Traced for an in-place save: saved and unedited closes; saved but edited again leads to one
    // more save; edited even after that, or a failed save, leads to the question. The Again step
    // is what stops an endless round of saves while the user keeps typing.
    auto then = [weak = weak(), held = document.weak_from_this(), step, answer](bool saved) {
        auto self = weak.lock();
        auto document = std::static_pointer_cast<KlxDocument>(held.lock());
        // With the document or controller gone there is nothing left to keep open, so the close
        // may go on.
        if (!self || !document) return answer(true);
        document->storeOwedEdits();
        if (saved && !document->isDocumentEdited()) return answer(true);
        if (saved && step != CloseSave::Again) return self->saveToClose(*document, CloseSave::Again, answer);
        // The user chose where, and the save failed or was given up: the document stays.
        if (!saved && step == CloseSave::AskWhere) return answer(false);
        self->askToSave(*document, answer);
    };
    // Only AskWhere shows the file dialog; InPlace and Again write to the document's current path.
    if (step == CloseSave::AskWhere)
        saveAs(document, std::move(then));
    else
        saveTo(document, document.fileURL(), std::move(then));
}

void DocumentController::askToSave(KlxDocument& document, std::function<void(bool)> answer) {
    services_.dialogs->askToSaveChanges(
        document.displayName(),
        [weak = weak(), held = document.weak_from_this(), answer](FileDialogs::CloseAnswer choice) {
            auto self = weak.lock();
            auto document = std::static_pointer_cast<KlxDocument>(held.lock());
            if (!self || !document) return answer(true);
            switch (choice) {
                case FileDialogs::CloseAnswer::Save:
                    return self->saveToClose(*document, CloseSave::AskWhere, answer);
                case FileDialogs::CloseAnswer::DontSave:
                    // The copy must go too, or the edits the user gave up could be offered for
                    // recovery at a later launch.
                    self->discardCopy(*document);
                    return answer(true);
                case FileDialogs::CloseAnswer::Cancel:
                    // Closing began by cancelling the autosave timer, so a document that stays
                    // open with waiting edits gets a new one.
                    if (document->hasUnautosavedChanges()) self->scheduleAutosave(*document);
                    return answer(false);
            }
        });
}

}  // namespace weft
