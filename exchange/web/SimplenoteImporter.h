#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "exchange/web/SimpleNote.h"
#include "model/nodes/NoteHandle.h"

namespace weft {

class Hypertext;
class JsonToken;
class KlxInternet;
class Node;
class SetList;

// Keeps the container "/Simplenote" of a document in step with the note service, entry by
// entry of the service's index: a note changed there is downloaded, a note changed here is
// uploaded, a note deleted there is hidden here and a synced note deleted here is deleted
// there.
//
// Threads. Authorize and GetIndex run on the document's work queue, Synchronize on the
// status's operation queue; each reads notes under a shared hold of the structure lock and
// sends its requests with no lock held. What changes notes is handed to the main thread and
// applied there in a change batch, the note found again by its key (gone: dropped);
// PendingChanges counts what is on its way.
class SimplenoteImporter : public std::enable_shared_from_this<SimplenoteImporter> {
public:
    // What an index entry asks for.
    enum Disposition { kNothing = 0, kDeleted = 1, kUpload = 2, kDownload = 3 };

    static constexpr char kContainer[] = "/Simplenote";
    static constexpr char kKeyAttributes[] =
        "SimplenoteKey;SimplenoteModified;SimplenoteSync;SimplenoteVersion;SimplenoteTags";

    // The account of the document's settings; the password comes from the keyring.
    explicit SimplenoteImporter(Hypertext* document);
    SimplenoteImporter(Hypertext* document, std::string email, std::string password);
    virtual ~SimplenoteImporter();
    SimplenoteImporter(SimplenoteImporter const&) = delete;
    SimplenoteImporter& operator=(SimplenoteImporter const&) = delete;

    virtual void SetNetwork(std::shared_ptr<KlxInternet> network);
    // Whether a login gives a token.
    virtual bool Authorize();
    // Reads the index, filtered by the synced tags, and notes the container's notes by key
    // and the synced notes deleted here.
    virtual bool GetIndex();
    // Notes the container's notes by key and the synced notes hidden here, for the index read.
    virtual void TakeStock();
    virtual int GetCount() const { return client_->GetCount(); }
    // DoSynchronize with the finished flag cleared meanwhile.
    virtual void Synchronize(int i);
    virtual void DoSynchronize(int i);
    virtual int Disposition(int i) const;
    // Whole seconds from the note's recorded SimplenoteModified to its Modified: -99999
    // without a note, 99999 when nothing was recorded.
    virtual long TimeDifference(int i) const;
    // Whether deleting the note must delete its service copy: a child of the container (or
    // one that stood there when it was hidden) with a key, carrying a synced tag when there are any. Never
    // makes the container.
    virtual bool Imports(Node const* note) const;
    // Fetches the entry's note; the main thread then writes it into its note, or a new one.
    virtual void Download(int i);
    // Sends the entry's note; the main thread then records the service's answer.
    virtual void Upload(int i);
    virtual bool IsFinished() const { return finished_; }
    virtual void IsFinished(bool finished) { finished_ = finished; }
    // The first line of the content, or for a long text without line breaks its text before
    // the first full stop or blank.
    static std::string MakeTitle(std::string const& text);
    // Made when missing, 5 by 5.
    virtual Node* Container();
    // The container's note with the entry's key, or null.
    virtual Node* ExistingNoteFor(int i) const;
    virtual bool Deleted(int i) const { return client_->Deleted(i); }
    static void SetTags(Node* note, JsonToken const& tags);
    // The first child, not an alias, whose attribute reads as the value.
    static Node* FindChildWith(Node* parent, std::string const& name, std::string const& value);
    // Writes the service's note into the note (on the main thread).
    virtual void FinishDownload(Node* note, int i, JsonToken const& object);
    // The document's "SimplenoteTag" setting.
    virtual SetList SyncedTags() const;

    SimpleNote& Client() { return *client_; }
    // Note changes handed to the main thread and not yet applied (or dropped).
    int PendingChanges() const { return *pending_; }

private:
    // Hands the change to the main thread, counted until it has run or been dropped.
    void Apply(std::function<void(SimplenoteImporter&)> change);
    // The container without making it; null when it is missing or hidden.
    Node* FindContainer() const;
    // A new note after the container's last child, right of it at y 1.
    Node* MakeNoteAtEnd(Node* container, std::string const& name);
    // The container's note with the key, or null.
    Node* Find(std::string const& key) const;
    // Keeps the note's local name and text in a new keyless note before the service's copy
    // replaces them.
    void KeepLocalCopy(Node* note);
    // Deletes the service's copy of a note hidden here and lets the note forget its key.
    void DeleteHere(std::string const& key, NoteHandle const& note);

    Hypertext* document_;
    std::weak_ptr<Hypertext*> token_;
    std::unique_ptr<SimpleNote> client_;
    std::atomic<bool> finished_{true};
    std::shared_ptr<std::atomic<int>> pending_ = std::make_shared<std::atomic<int>>(0);
    // The container and its notes by key as GetIndex found them, and the synced notes hidden
    // here; downloads add the notes they make.
    mutable std::mutex lock_;
    NoteHandle container_;
    std::unordered_map<std::string, NoteHandle> notes_;
    std::unordered_map<std::string, NoteHandle> deletedHere_;
};

}  // namespace weft
