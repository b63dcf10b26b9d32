/*
 * Decides which of a note's network-fed attributes are due and starts the work for them. Run
 * checks the note once and calls the three updaters; a geocode lookup goes to the document's
 * network queue and comes back through RunOnMain to be applied. UpdateLatestVersion follows the
 * same path for the program's version but is not part of Run. The object may be gone before queued
 * work runs, so the tasks capture copies and handles, never this.
 */
#include "exchange/web/NodeNetworkUpdate.h"

#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>

#include "exchange/readers/Ref.h"
#include "exchange/web/Geocoder.h"
#include "exchange/web/KlxInternet.h"
#include "formats/settings/Prefs.h"
#include "foundation/data/Version.h"
#include "foundation/text/UnicodeString.h"
#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NoteHandle.h"
#include "model/web/NetworkRefresh.h"
#include "platform/MainQueue.h"

namespace weft {

namespace {

constexpr std::size_t kVersionLimit = 1024 * 1024;

// Marks a note's lookup as under way from when it is queued until it has run or been dropped,
// so a note whose work comes round again meanwhile does not queue a second one.
class LookupUnderWay {
public:
    static std::shared_ptr<LookupUnderWay> Claim(Node const* note) {
        std::lock_guard guard(Lock());
        // The insert both tests and claims under one lock, so of two threads asking for the same
        // note just one gets a claim. The pointer serves as a key and is not dereferenced here.
        if (!Notes().insert(note).second) return nullptr;
        return std::shared_ptr<LookupUnderWay>(new LookupUnderWay(note));
    }
    ~LookupUnderWay() {
        std::lock_guard guard(Lock());
        Notes().erase(note_);
    }
    LookupUnderWay(LookupUnderWay const&) = delete;
    LookupUnderWay& operator=(LookupUnderWay const&) = delete;

private:
    explicit LookupUnderWay(Node const* note) : note_(note) {}
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
    static std::set<Node const*>& Notes() {
        static std::set<Node const*> notes;
        return notes;
    }

    Node const* note_;
};

// For " 9.5\n" the first kept index is 1 and the last 3, so 3 - 1 + 1 = 3 characters remain. Text
// of white space alone gives an empty string.
std::string Trimmed(std::string const& text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void Refresh(Node* note, bool force) {
    NodeNetworkUpdate(note, force).Run();
}

}  // namespace

void NodeNetworkUpdate::Run() {
    Node* note = GetNode();
    Hypertext* document = GetHypertext();
    if (Invalid() || document == nullptr || note->IsAlias() || note->IsHidden() ||
        document->IsHiddenNode(note))
        return;
    UpdateGeocode();
    UpdateReferences();
    UpdateAutoFetch();
}

void NodeNetworkUpdate::UpdateGeocode() {
    Node* note = GetNode();
    Hypertext* document = GetHypertext();
    if (Invalid() || document == nullptr) return;
    // Made here, while the note may be read; the task then works from the geocoder's copies.
    auto geocoder = std::make_shared<Geocoder>(note);
    // Tested before claiming, so a note with nothing to send never takes a claim.
    if (!geocoder->NeedsUpdate() || geocoder->ConstructURL().empty()) return;
    auto underWay = LookupUnderWay::Claim(note);
    if (!underWay) return;
    document->NetworkTask(
        [geocoder, underWay, token = document->Token(), handle = NoteHandle(note)]() mutable {
            GeocodeResult result = geocoder->Lookup();
            underWay.reset();
            platform::RunOnMain(token, [handle, result = std::move(result)](Hypertext*& current) {
                // Declared before the lock and so destroyed after it: the structure lock is
                // released before the batch ends.
                StChanges batch(current);
                std::shared_lock hold(current->Structure());
                // ApplyTo accepts the null a handle gives for a vanished note.
                result.ApplyTo(handle.Get());
            });
        });
}

void NodeNetworkUpdate::UpdateAutoFetch() {
    Hypertext* document = GetHypertext();
    if (Invalid() || document == nullptr || !GetBoolean("AutoFetch")) return;
    if (GetString("AutoFetchCommand").empty() && GetString("URL").empty()) return;
    // Forcing skips just the waiting time; AutoFetch and a command or URL are still required.
    // Unforced, a note fetched 299 seconds ago is left alone, one fetched 300 seconds ago is
    // fetched again, and one never fetched is due at once.
    if (!force_) {
        STime last = GetDate("LastFetched");
        if (!last.IsNever() && static_cast<long>(STime::Now() - last) < kFetchInterval) return;
    }
    document->FetchFromNetwork(GetNode());
}

void NodeNetworkUpdate::UpdateReferences() {
    if (Valid()) Ref::Import(GetNode());
}

void NodeNetworkUpdate::UpdateLatestVersion() {
    Hypertext* document = GetHypertext();
    std::string server = Prefs::Get().GetString("VersionServer");
    while (!server.empty() && server.back() == '/') server.pop_back();
    if (document == nullptr || server.empty()) return;
    document->NetworkTask([url = server + kVersionPath, abort = document->Transfers()] {
        KlxInternet internet(abort);
        internet.SetLimit(kVersionLimit);
        std::string reply = internet.Send("GET", url, {}, kVersionTimeout);
        auto response = internet.GetResponse();
        // An error page also arrives as a body, so the status is checked before the text is read
        // as a version.
        if (!response || response->status < 200 || response->status > 299 || !IsUTF8(reply)) return;
        Version latest(Trimmed(reply));
        platform::RunOnMain([latest] {
            Prefs& preferences = Prefs::Get();
            // Compared on the main thread at the moment of writing, so when two checks finish out
            // of order the older version does not replace the newer.
            if (preferences.LastVersionSeen() < latest) preferences.SetLastVersionSeen(latest);
        });
    });
}

void NodeNetworkUpdate::Install() {
    // Registers a plain function, which makes a fresh updater for each refresh.
    NetworkRefresh::Install(&Refresh);
}

}  // namespace weft
