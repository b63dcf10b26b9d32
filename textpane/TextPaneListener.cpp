/*
 * Carries edits from the text view back into the note they belong to. Each edit is numbered, and a
 * timer turns a burst of them into one snapshot, which the work queue stores; the link spans found
 * in that snapshot then return to the main thread, where the note's text links are moved or
 * deleted to match. Owed edits can also be stored at once, bypassing the queue. Both routes meet
 * in inscribe, where the edit number, compared under a lock, keeps an older snapshot from
 * replacing a newer one.
 */
#include "textpane/TextPaneListener.h"

#include <shared_mutex>
#include <unordered_set>

#include "controllers/linking/KlxParkingSpaceView.h"
#include "foundation/richtext/Rtfd.h"
#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/links/KlLink.h"
#include "model/links/Link.h"
#include "model/links/LinkRecord.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeText.h"
#include "platform/MainQueue.h"
#include "platform/OperationQueue.h"
#include "textpane/TextPaneController.h"
#include "textpane/TextPaneMap.h"

namespace weft {

TextPaneListener::TextPaneListener(std::weak_ptr<TextPaneController> controller)
    : KlxTextPaneHelper(std::move(controller)),
      clock_(platform::MainClock::Installed()),
      textWork_(std::make_unique<platform::OperationQueue>(1, "org.weftwander.textWork")) {}

TextPaneListener::~TextPaneListener() {
    // A running write-back uses this listener: it ends before anything else goes.
    textWork_.reset();
}

void TextPaneListener::textDidChange() {
    textDidChange(viewing());
}

// The first edit after a write-back sets the timer; the edits that follow ride with it.
void TextPaneListener::textDidChange(Node* note) {
    if (note == nullptr) return;
    NoteHandle handle(note);
    if (!(handle == editedNote_)) editedNote_ = handle;
    // The count runs on when the note changes, so a later edit has the higher number whichever
    // note it belongs to.
    ++editCount_;
    // Three quick edits raise the count by three but schedule one callback, whose snapshot carries
    // the last number.
    if (writeBackDue_) return;
    writeBackDue_ = true;
    clock_->schedule(kWriteBackDelay, [listener = weak_from_this()] {
        if (auto alive = listener.lock()) alive->writeBack();
    });
}

void TextPaneListener::writeBack() {
    // Lowered before anything else, so the next edit sets a new timer even when no snapshot is
    // taken here.
    writeBackDue_ = false;
    std::optional<Snapshot> snapshot = takeSnapshot();
    if (!snapshot) return;
    // A snapshot holds the whole text, not a change, so a waiting one of the same note is
    // superseded by this one.
    textWork_->CancelAll();
    // The job can hold a plain this because the destructor resets textWork_ before the members go.
    textWork_->Add([this, snapshot = std::move(*snapshot)] { inscribe(snapshot); });
}

std::optional<TextPaneListener::Snapshot> TextPaneListener::takeSnapshot() {
    auto view = textView();
    // When the pane has moved on to another note, the view's text is no longer the edited note's
    // and must not be stored there.
    if (!view || !editedNote_ || viewing() != editedNote_.Get() || !needsToInscribe()) return std::nullopt;
    snapshotCount_ = editCount_;
    return Snapshot{editedNote_, editCount_, view->textStorage()};
}

// Reads the view as it stands and stores it under editedNote_, so it has to run while the view
// still holds that note's text.
void TextPaneListener::storeOwedEdits() {
    auto view = textView();
    if (!view || !editedNote_) return;
    {
        // Held just for the comparison, as inscribe takes the same lock. If a queued job stores
        // the same edit in between, inscribe finds the number already covered and returns.
        std::lock_guard order(inscribing_);
        if (inscribedCount_ >= editCount_) return;
    }
    snapshotCount_ = editCount_;
    inscribe(Snapshot{editedNote_, editCount_, view->textStorage()});
}

// The document is marked edited with the store itself, so a save or a close that follows
// sees it.
void TextPaneListener::inscribe(Snapshot const& snapshot) {
    Node* note = snapshot.note.Get();
    if (note == nullptr) return;
    Hypertext* document = note->GetHypertext();
    // Converted before the lock is taken, so nobody waits on inscribing_ for the conversion.
    const std::string rtfd = platform::WriteRtfd(snapshot.text);
    {
        // The batch ends after the lock: delivering it redraws views, and a view that
        // shows another note stores this pane's owed edits first.
        StChanges batch(document);
        std::lock_guard order(inscribing_);
        // If edit 5 is still queued when storeOwedEdits stores edit 7, the job for 5 arrives here
        // later, finds 5 <= 7 and leaves the newer text in place.
        if (snapshot.edit <= inscribedCount_) return;
        std::shared_lock hold(document->Structure());
        // Looked up again under the structure lock, since the note may have been deleted since the
        // first look.
        note = snapshot.note.Get();
        if (note == nullptr) return;
        const NodeText text(note);
        text.SetTextAndRTFD(snapshot.text.Text(), rtfd);
        inscribedCount_ = snapshot.edit;
        NodeFacade(note).DocumentHasChanged();
    }
    std::vector<LinkSpan> spans = linkSpansOf(snapshot.text);
    if (platform::IsMainThread()) {
        updateTextLinks(note, spans);
        return;
    }
    // The handle travels instead of the pointer, because the note may be gone by the time the main
    // thread gets to this.
    platform::RunOnMain(weak_from_this(),
                        [handle = snapshot.note, spans = std::move(spans)](TextPaneListener& listener) {
                            if (Node* edited = handle.Get()) listener.updateTextLinks(edited, spans);
                        });
}

// Neighbouring runs with the same token merge into one span. For "see the map", with "see " plain,
// "the " bold and "map" roman, the last two carrying one link, the result is a single span with
// start 4 and length 7.
std::vector<TextPaneListener::LinkSpan> TextPaneListener::linkSpansOf(
    platform::AttributedString const& text) {
    std::vector<LinkSpan> spans;
    // A link's span is its longest stretch of runs carrying it, whatever else they differ in.
    auto const& runs = text.Runs();
    for (std::size_t i = 0; i < runs.size();) {
        auto const& token = runs[i].attributes.linkToken;
        std::size_t end = i + 1;
        while (end < runs.size() && runs[end].attributes.linkToken == token) ++end;
        if (auto link = std::dynamic_pointer_cast<KlLink const>(token)) {
            // Runs count bytes while link spans count UTF-16 units: an "é" ahead of the link takes
            // two bytes in UTF-8 but moves the start by one.
            const std::size_t start = text.Utf16OffsetOfByte(runs[i].start);
            const std::size_t stop = text.Utf16OffsetOfByte(runs[end - 1].start + runs[end - 1].length);
            spans.push_back({std::move(link), static_cast<int>(start), static_cast<int>(stop - start)});
        }
        i = end;
    }
    return spans;
}

void TextPaneListener::updateTextLinks(Node* note, std::vector<LinkSpan> const& spans) {
    const LinkBundle links = NodeLinks(note).OutboundTextLinks();
    // Starts with every outbound text link and strikes off those the text still carries; what
    // remains has lost its text. With links A, B and C and spans for A and C, B is deleted.
    std::unordered_set<Link const*> notFound(links.begin(), links.end());
    Hypertext* document = note->GetHypertext();
    for (LinkSpan const& span : spans) {
        Link* link = span.link->link();
        if (link == nullptr) continue;
        notFound.erase(link);
        // A token can outlast its link's place in the document; the range is set only on a link
        // the document still has.
        if (document != nullptr && document->HasLink(link))
            span.link->setSourceRange(span.start, span.length);
    }
    std::vector<LinkHandle> gone;
    for (Link* link : links)
        if (notFound.contains(link)) gone.emplace_back(link);
    removeDeletedLinks(gone);
}

// The map hears of the deletion before and after, but not at all when there is nothing to delete.
// Without a map the links are deleted just the same. Each handle is resolved right before its
// delete, so a link already gone is passed over.
void TextPaneListener::removeDeletedLinks(std::vector<LinkHandle> const& links) {
    if (links.empty()) return;
    auto map = mapView();
    if (map) map->willDeleteLinks();
    for (LinkHandle const& handle : links)
        if (Link* link = handle.Get()) link->Delete();
    if (map) map->didDeleteLinks();
}

// With no selection the record keeps the source range its constructor gave it; with no note or
// document the space is emptied.
void TextPaneListener::updateParkingSpace() {
    auto owner = controller();
    auto space = owner ? owner->parkingSpace() : nullptr;
    if (!space) return;
    Node* note = viewing();
    if (note == nullptr || note->GetHypertext() == nullptr) {
        space->hold(nullptr);
        return;
    }
    auto record = std::make_unique<LinkRecord>(note, note->GetHypertext()->Root());
    record->url.clear();
    const KlxTextView::Range selection = owner->textView()->selectionRange();
    if (selection.length != 0) {
        record->sourceStart = static_cast<int>(selection.location);
        record->sourceLength = static_cast<int>(selection.length);
    }
    space->hold(std::move(record));
}

// Holds back the queue alone: storeOwedEdits does not go through it and still stores at once.
void TextPaneListener::suspendWriteBacks() {
    textWork_->Suspend();
}

// A held job that storeOwedEdits has overtaken meanwhile is dropped by the number check in
// inscribe.
void TextPaneListener::resumeWriteBacks() {
    textWork_->Resume();
}

}  // namespace weft
