/*
 * Matches index entries with notes by key and decides for each entry which side has to change.
 * GetIndex must come before Synchronize: it fills the client's index and, through TakeStock, the
 * maps that Find and DoSynchronize consult. Download, Upload and the deletions do their network
 * work first, then pass a closure to Apply, which runs it on the main thread. The maps and
 * container_ are shared between threads under lock_; where the structure lock is needed too, it is
 * taken first. Apply needs the importer to be owned by a shared_ptr.
 */
#include "exchange/web/SimplenoteImporter.h"

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <sstream>

#include "exchange/web/KlxInternet.h"
#include "formats/settings/Prefs.h"
#include "foundation/data/JsonParser.h"
#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/expressions/SetList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeDeleter.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeText.h"
#include "model/reading/HTPath.h"
#include "platform/MainQueue.h"

namespace weft {

namespace {

constexpr long kNoNote = -99999;
// Positive on purpose: Disposition and Download test only whether the difference is above 0, so a
// note with no recorded exchange counts as changed here.
constexpr long kNeverRecorded = 99999;
// Longer contents without a line break are named by their first sentence or word.
constexpr std::size_t kShortTitle = 80;

std::string Setting(Hypertext* document, char const* key) {
    DocumentSettings const* settings = document != nullptr ? document->GetPreferences() : nullptr;
    return settings != nullptr ? settings->GetString(key) : std::string();
}

std::string Password(Hypertext* document) {
    Prefs* prefs = Prefs::Of(document);
    return prefs != nullptr ? prefs->Password("SimplenotePassword") : std::string();
}

// Whole seconds from the recorded exchange to the note's last change.
long Difference(Node const* note) {
    STime recorded = note->GetDate("SimplenoteModified");
    if (recorded.IsNever()) return kNeverRecorded;
    // Fractions are cut toward zero, so a change 0.9 seconds after the recorded exchange gives 0
    // and causes no upload, while 1.2 seconds gives 1 and does.
    return static_cast<long>(std::trunc(note->GetDate("Modified").SecondsSince(recorded)));
}

double Number(std::string const& text) {
    char const* start = text.c_str();
    char* end = nullptr;
    double number = std::strtod(start, &end);
    // strtod leaves end at start when it finds no number. Infinity and NaN are turned into 0 as
    // well, because the callers convert the result to an integer or a time.
    return end == start || !std::isfinite(number) ? 0 : number;
}

// The later of the service's time and the note's own change: a note is not sent back merely
// because the two clocks differ or because writing the service's copy touched it.
STime Recorded(STime service, STime local) {
    // With service time 1000 and local change 1005 the result is 1005, so Difference is 0
    // afterwards; recording 1000 would give 5 and send the note back. With a local change at 990
    // the result is 1000 and Difference is -10.
    return local.IsNever() || local < service ? service : local;
}

}  // namespace

SimplenoteImporter::SimplenoteImporter(Hypertext* document)
    : SimplenoteImporter(document, Setting(document, "SimplenoteEmail"), Password(document)) {}

// The document must not be null, since its token and transfers are read here. Making the importer
// sends nothing; the first login happens in Authorize or with the first request that needs a
// token.
SimplenoteImporter::SimplenoteImporter(Hypertext* document, std::string email, std::string password)
    : document_(document),
      token_(document->Token()),
      client_(std::make_unique<SimpleNote>(std::move(email), std::move(password))) {
    client_->SetNetwork(std::make_shared<KlxInternet>(document->Transfers()));
}

SimplenoteImporter::~SimplenoteImporter() = default;

void SimplenoteImporter::SetNetwork(std::shared_ptr<KlxInternet> network) {
    client_->SetNetwork(std::move(network));
}

bool SimplenoteImporter::Authorize() {
    // A token still fresh from an earlier login is enough, so this does not always reach the
    // network. It is also false when no service address is set.
    return !client_->GetToken().empty();
}

bool SimplenoteImporter::GetIndex() {
    // The index is fetched before stock is taken, so the maps show the container as it is after
    // the network wait. The result is true even when nothing could be read; GetCount is 0 then.
    client_->GetIndex(SyncedTags());
    TakeStock();
    return true;
}

void SimplenoteImporter::TakeStock() {
    std::shared_lock structure(document_->Structure());
    Node* container = FindContainer();
    std::unordered_map<std::string, NoteHandle> notes;
    for (Node* child = container != nullptr ? container->Son() : nullptr; child != nullptr;
         child = child->Brother()) {
        if (child->IsAlias()) continue;
        std::string key = child->GetString("SimplenoteKey");
        // try_emplace keeps the first note when two children carry the same key, which is also the
        // one FindChildWith would return.
        if (!key.empty()) notes.try_emplace(key, child);
    }
    // Only the container's own notes deleted by the user: one deleted elsewhere, or with the
    // container, stays on the service.
    std::unordered_map<std::string, NoteHandle> deletedHere;
    for (Node* note : document_->GetHiddenNodes()) {
        std::optional<NotePlace> place = note->HiddenPlace();
        if (container == nullptr || !place || place->parent.Get() != container) continue;
        std::string key = note->GetString("SimplenoteKey");
        if (!key.empty()) deletedHere.try_emplace(key, note);
    }
    // The maps are built in locals and moved in here, so lock_ is held briefly and other threads
    // see either the old stock or the new one, never a half-filled map.
    std::lock_guard guard(lock_);
    container_ = NoteHandle(container);
    notes_ = std::move(notes);
    deletedHere_ = std::move(deletedHere);
}

void SimplenoteImporter::Synchronize(int i) {
    IsFinished(false);
    DoSynchronize(i);
    // Finished means that the entry's decision and requests are done. Changes passed to Apply may
    // still be waiting for the main thread, which PendingChanges shows.
    IsFinished(true);
}

void SimplenoteImporter::DoSynchronize(int i) {
    std::string key = client_->Key(i);
    if (Deleted(i)) {
        // The service keeps listing deleted notes; most have no note here any more.
        if (Find(key) == nullptr) return;
        // The note found above may be gone or changed by the time this runs, so the closure
        // carries the key and not the pointer.
        Apply([key](SimplenoteImporter& self) {
            Node* note = self.Find(key);
            if (note == nullptr) return;
            // The service's copy is gone: the note leaves with nothing left to delete there.
            note->Set("SimplenoteKey", "");
            NodeDeleter(note).Hide(true);
        });
        return;
    }
    // The handle is copied out and lock_ released before Find is called. Find locks the same
    // non-recursive mutex, so calling it inside the block would hang.
    NoteHandle deleted;
    {
        std::lock_guard guard(lock_);
        if (auto here = deletedHere_.find(key); here != deletedHere_.end()) deleted = here->second;
    }
    // A shown note may carry the key as well (a copy was deleted, not the note): it stays synced.
    if (deleted && Find(key) == nullptr) {
        DeleteHere(key, deleted);
        return;
    }
    // kDeleted cannot need a case here, as entries deleted on the service have been handled at the
    // top.
    switch (Disposition(i)) {
        case kDownload:
            Download(i);
            break;
        case kUpload:
            Upload(i);
            break;
        default:
            break;
    }
}

int SimplenoteImporter::Disposition(int i) const {
    if (Deleted(i)) return kDeleted;
    std::shared_lock structure(document_->Structure());
    Node* note = ExistingNoteFor(i);
    // A missing note counts as sync number 0, so an entry numbered 1 or higher is downloaded as a
    // new note.
    long local = note != nullptr ? note->GetLong("SimplenoteSync") : 0;
    // The service's change is tested first and wins. With 7 there and 5 here the entry is
    // downloaded even if the note was edited as well; Download then keeps a copy of the local
    // text. With 7 on both sides, a note modified 3 seconds after the recorded exchange is
    // uploaded.
    if (client_->Syncnum(i) > local) return kDownload;
    if (note == nullptr) return kNothing;
    return Difference(note) > 0 ? kUpload : kNothing;
}

long SimplenoteImporter::TimeDifference(int i) const {
    std::shared_lock structure(document_->Structure());
    Node* note = ExistingNoteFor(i);
    return note != nullptr ? Difference(note) : kNoNote;
}

bool SimplenoteImporter::Imports(Node const* note) const {
    if (note == nullptr || !document_->IsTrusted()) return false;
    std::shared_lock structure(document_->Structure());
    Node* container = FindContainer();
    // A note deleted for good has been hidden first: where it stood tells.
    Node* parent = note->Father();
    if (parent == nullptr)
        if (std::optional<NotePlace> place = note->HiddenPlace()) parent = place->parent.Get();
    if (container == nullptr || parent != container) return false;
    if (note->GetString("SimplenoteKey").empty()) return false;
    // With no synced tags set, every keyed note of the container qualifies. Otherwise one shared
    // tag is enough: the setting "work;home" and a note tagged "home;garden" have home in common.
    SetList synced = SyncedTags();
    return synced.empty() || !synced.Intersection(SetList(note->GetString("SimplenoteTags"), ';')).empty();
}

void SimplenoteImporter::Download(int i) {
    std::string key = client_->Key(i);
    std::istringstream in(client_->GetNote(key));
    JsonToken object = JsonParser(in).Parse();
    // An empty, failed or malformed answer ends here, before anything is handed over, so the note
    // keeps its old sync number and is asked for again in a later run.
    if (!object.IsObject()) return;
    Apply([key, i, object = std::move(object)](SimplenoteImporter& self) {
        Node* container = self.Container();
        if (container == nullptr) return;
        // "untitled" serves only as the name: FinishDownload looks for the content member itself
        // and leaves the text alone when there is none.
        std::string content = object.Has("content") ? object.Get("content").Value() : "untitled";
        std::string title = MakeTitle(content);
        Node* note = self.Find(key);
        if (note != nullptr) {
            // Both sides have changed. The copy must be made before SetName and FinishDownload
            // overwrite the name and text it is taken from.
            if (Difference(note) > 0) self.KeepLocalCopy(note);
            note->SetName(title);
        } else {
            note = self.MakeNoteAtEnd(container, title);
        }
        self.FinishDownload(note, i, object);
    });
}

void SimplenoteImporter::Upload(int i) {
    std::string key = client_->Key(i);
    std::string content;
    std::string tags;
    unsigned version = 0;
    STime sent;
    {
        std::shared_lock structure(document_->Structure());
        Node* note = ExistingNoteFor(i);
        if (note == nullptr) return;
        // Text, tags, version and time are read together under the note's lock, so they belong to
        // one state of the note. Both locks end with this block because the request below can
        // block for the whole timeout.
        std::lock_guard values(note->Lock());
        content = NodeText(note).GetText();
        // A note without text is sent with its name as content, so the service does not receive an
        // empty note.
        if (content.empty()) content = note->Name();
        tags = SetList(note->GetString("SimplenoteTags"), ';').ToJson();
        version = static_cast<unsigned>(note->GetLong("SimplenoteVersion"));
        // Taken along with the text and not read again after the answer. Where this time is the
        // one recorded, an edit made a second or more later, while the request was under way,
        // still shows as a difference and is uploaded next time.
        sent = note->GetDate("Modified");
    }
    JsonToken answer = client_->Upload(i, content, version, tags);
    // Without a proper answer the recorded values stay as they were, so the note still counts as
    // changed and a later run sends it again.
    if (!answer.IsObject()) return;
    Apply([key, sent, answer = std::move(answer)](SimplenoteImporter& self) {
        Node* note = self.Find(key);
        if (note == nullptr) return;
        note->Set("SimplenoteSync", answer.Get("syncnum").Value());
        note->Set("SimplenoteVersion", answer.Get("version").Value());
        double modified = Number(answer.Get("modifydate").Value());
        // An answer whose modifydate is absent, unreadable or 0 is dated now; otherwise the
        // exchange would be recorded as 1970.
        STime service = modified != 0 ? STime::FromUnixEpoch(modified) : STime::Now();
        note->SetTime("SimplenoteModified", Recorded(service, sent));
    });
}

std::string SimplenoteImporter::MakeTitle(std::string const& text) {
    // A line feed anywhere wins over a carriage return, and the full stop and blank are tried only
    // above 80 bytes. "Milk\nEggs" gives "Milk", a single line of 60 bytes is kept whole, and a
    // 100-byte line starting "Call first. Then" gives "Call first". A match at position 0 would
    // leave an empty name, so the whole text is used.
    std::size_t at = text.find('\n');
    if (at == std::string::npos) at = text.find('\r');
    if (at == std::string::npos && text.size() > kShortTitle) at = text.find('.');
    if (at == std::string::npos && text.size() > kShortTitle) at = text.find(' ');
    return at != std::string::npos && at > 0 ? text.substr(0, at) : text;
}

// May create a node, so it belongs on the main thread; Download calls it from inside its Apply
// closure. Code that only reads uses FindContainer.
Node* SimplenoteImporter::Container() {
    if (Node* container = FindContainer()) return container;
    Node* container = HTPath(kContainer).Create(document_->Root());
    if (container == nullptr) return nullptr;
    StChanges batch(document_);
    container->SetDouble("Width", 5);
    container->SetDouble("Height", 5);
    std::lock_guard guard(lock_);
    // Find accepts only children of container_. If the new container were not stored, notes
    // downloaded into it could not be found again in this run.
    container_ = NoteHandle(container);
    return container;
}

Node* SimplenoteImporter::FindContainer() const {
    std::shared_lock structure(document_->Structure());
    return HTPath::Get(document_->Root(), kContainer);
}

Node* SimplenoteImporter::ExistingNoteFor(int i) const {
    // The pointer is good only under the structure lock, so a caller that goes on to read the note
    // holds that lock around this call, as Disposition and Upload do.
    return Find(client_->Key(i));
}

// The notes found when the run took stock answer at once; a note that has since left the
// container or changed its key is looked for among the container's children.
Node* SimplenoteImporter::Find(std::string const& key) const {
    std::shared_lock structure(document_->Structure());
    NoteHandle found;
    Node* container = nullptr;
    {
        std::lock_guard guard(lock_);
        auto known = notes_.find(key);
        // A key absent from the map means no note, without a search of the children. A note that
        // gained its key after stock was taken is therefore seen only once TakeStock or
        // FinishDownload enters it.
        if (known == notes_.end()) return nullptr;
        found = known->second;
        container = container_.Get();
    }
    Node* note = found.Get();
    // The map is a snapshot, so the note is checked again: it must still exist, stand in the
    // container and carry this key.
    if (note != nullptr && container != nullptr && note->Father() == container &&
        note->GetString("SimplenoteKey") == key)
        return note;
    return container != nullptr ? FindChildWith(container, "SimplenoteKey", key) : nullptr;
}

void SimplenoteImporter::SetTags(Node* note, JsonToken const& tags) {
    note->Set("SimplenoteTags", tags.AsSet());
}

Node* SimplenoteImporter::FindChildWith(Node* parent, std::string const& name, std::string const& value) {
    if (parent == nullptr) return nullptr;
    for (Node* child = parent->Son(); child != nullptr; child = child->Brother())
        if (!child->IsAlias() && child->GetString(name) == value) return child;
    return nullptr;
}

void SimplenoteImporter::FinishDownload(Node* note, int i, JsonToken const& object) {
    if (note == nullptr) return;
    if (object.Has("content")) NodeText(note).SetText(object.Get("content").Value());
    std::string key = object.Get("key").Value();
    note->Set("SimplenoteKey", key);
    // The numbers arrive as text and are cut to whole ones: "12.0" is stored as 12, and text that
    // is no number as 0.
    note->SetLong("SimplenoteSync",
                  static_cast<std::int64_t>(std::trunc(Number(object.Get("syncnum").Value()))));
    note->SetLong("SimplenoteVersion",
                  static_cast<std::int64_t>(std::trunc(Number(object.Get("version").Value()))));
    SetTags(note, object.Get("tags"));
    note->Set("KeyAttributes", kKeyAttributes);
    // Read after the name, text and tags have been written, so that a Modified time moved by those
    // writes is covered by the recorded one. Recorded earlier, the download itself could look like
    // a local edit and be uploaded.
    note->SetTime("SimplenoteModified", Recorded(client_->Modified(i), note->GetDate("Modified")));
    std::lock_guard guard(lock_);
    // Makes a newly created note known to Find for the rest of the run, and replaces an older
    // handle stored under the same key.
    notes_.insert_or_assign(key, NoteHandle(note));
}

SetList SimplenoteImporter::SyncedTags() const {
    return SetList(Setting(document_, "SimplenoteTag"), ';');
}

void SimplenoteImporter::Apply(std::function<void(SimplenoteImporter&)> change) {
    // Counted on the calling thread before the hand-over, so PendingChanges cannot read 0 while a
    // change is on its way.
    ++*pending_;
    // A shared_ptr runs its deleter even for a null pointer. The count thus drops when the last
    // copy of the closure is destroyed, whether it ran or was discarded, and the deleter's own
    // hold on the counter keeps that valid after the importer is gone.
    std::shared_ptr<void> counted(nullptr, [pending = pending_](void*) { --*pending; });
    // The captured self keeps the importer alive until the change has run. shared_from_this throws
    // when no shared_ptr owns the importer.
    platform::RunOnMain(token_, [self = shared_from_this(), change = std::move(change),
                                 counted = std::move(counted)](Hypertext*&) {
        StChanges batch(self->document_);
        change(*self);
    });
}

Node* SimplenoteImporter::MakeNoteAtEnd(Node* container, std::string const& name) {
    Node* last = container->YoungestSon();
    // Half a unit is left between neighbours: after a last note at 3 with width 2 the new one
    // stands at 5.5. The first note in an empty container stands at 0.
    double x = last != nullptr ? last->GetDouble("Xpos") + last->GetDouble("Width") + 0.5 : 0;
    return NodeMaker(document_).Make(name, container, last, x, 1.0);
}

void SimplenoteImporter::KeepLocalCopy(Node* note) {
    // The note must have a parent, which holds for a note obtained from Find.
    Node* container = note->Father();
    Node* copy = MakeNoteAtEnd(container, note->Name() + " (local copy)");
    if (copy != nullptr) NodeText(copy).SetText(NodeText(note).GetText());
}

void SimplenoteImporter::DeleteHere(std::string const& key, NoteHandle const& note) {
    client_->Delete(key);
    // With its key cleared the hidden note is passed over by the next TakeStock, so its deletion
    // is not requested twice. A note that has been shown again by then keeps its key.
    Apply([note](SimplenoteImporter&) {
        if (Node* hidden = note.Get(); hidden != nullptr && hidden->IsHidden())
            hidden->Set("SimplenoteKey", "");
    });
}

}  // namespace weft
